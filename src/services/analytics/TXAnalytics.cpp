/*
 * Carries events from the static calls to the services listed in the singleton. Initialise has to
 * come first: it works out the platform bit, restarts the matching services and starts the one
 * routine that drives them. An event then passes the hook, the switches and the filter before it
 * reaches the services in list order. Hooks and services may change the list or destroy the
 * singleton while they run, so the code walks copies that own their services and checks a weak
 * reference before it touches its own members again.
 */
#include "src/services/analytics/TXAnalytics.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/ScratchList.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "src/foundation/CoroutineRunner.h"

namespace Quorbit {

namespace {

// Singletons made in code or loaded at start-up, held for the run (the asset store keeps none).
std::vector<std::shared_ptr<TXAnalytics>>& Kept() {
  static std::vector<std::shared_ptr<TXAnalytics>> kept;
  return kept;
}

// The mask with 63 keeps the shift inside the 64-bit word, since a shift by 64 or more is
// undefined. Platform 11 gives 2048; platform 70 wraps to bit 6 and gives 64, the same bit as
// platform 6.
std::int64_t PlatformBit(engine::RuntimePlatform platform) {
  return static_cast<std::int64_t>(std::uint64_t{1} << (static_cast<std::uint64_t>(platform) & 63u));
}

}  // namespace

TXAnalytics::~TXAnalytics() = default;

// ---- static forwarding ----

void TXAnalytics::Initialise(bool isStaging, std::optional<std::string> buildId) {
  if (TXAnalytics* self = Instance()) self->_Initialise(isStaging, buildId);
}

void TXAnalytics::Send(AnalyticsData data, AnalyticsEventGroup eventGroup, std::int32_t eventFilter) {
  if (TXAnalytics* self = Instance()) self->_Send(data, eventGroup, eventFilter);
}

void TXAnalytics::OnPlayerLoaded(std::optional<std::string> playerId) {
  if (TXAnalytics* self = Instance()) self->userVantuId = std::move(playerId);
}

std::optional<std::string> TXAnalytics::UserId() {
  const TXAnalytics* self = Instance();
  return self ? self->_UserId() : std::nullopt;
}

std::string TXAnalytics::NonVantuId() { return "no_vantu" + engine::Application::deviceUniqueIdentifier(); }

void TXAnalytics::SetSendHook(SendHookDelegate hook) {
  if (TXAnalytics* self = Instance()) self->sendHook = std::move(hook);
}

// Call this after Initialise. The base Reset that runs there puts DoNotTrack back to 0, and before
// it platformMask is still 0, so only services without a platform restriction would match.
void TXAnalytics::SetDoNotTrack(std::int32_t age) {
  TXAnalytics* self = Instance();
  if (!self) return;
  for (const auto& d : self->analyticsServices.items)
    if (d.service && self->ServesThisPlatform(d)) d.service->DoNotTrack = age;
}

bool TXAnalytics::EventsEnabled() {
  const TXAnalytics* self = Instance();
  return self && self->eventsEnabled;
}

void TXAnalytics::SetEventsEnabled(bool value) {
  if (TXAnalytics* self = Instance()) self->eventsEnabled = value;
}

bool TXAnalytics::IsInitialised() {
  const TXAnalytics* self = Instance();
  return self && self->initialised_;
}
bool TXAnalytics::IsStaging() {
  const TXAnalytics* self = Instance();
  return self && self->isStaging_;
}
// Returns a reference, so the text without a singleton must be a static. The other reference
// points into the singleton and must not outlive it.
const std::string& TXAnalytics::BuildId() {
  static const std::string kNone;
  const TXAnalytics* self = Instance();
  return self ? self->buildId_ : kNone;
}

void TXAnalytics::Keep(std::shared_ptr<TXAnalytics> analytics) {
  if (analytics) Kept().push_back(std::move(analytics));
}

void TXAnalytics::ResetForTests() {
  // Moved out first: a destructor that reads the singleton finds none half-gone.
  auto kept = std::move(Kept());
  Kept().clear();
  kept.clear();
}

// ---- instance parts ----

bool TXAnalytics::ServesThisPlatform(const AnalyticsServiceDescriptor& descriptor) const {
  return descriptor.PlatformMask == 0 || (descriptor.PlatformMask & platformMask) != 0;
}

void TXAnalytics::_Initialise(bool isStaging, const std::optional<std::string>& buildId) {
  // The callback holds a reference that can be tested rather than a bare this, so a warning that
  // arrives after the singleton has gone does nothing. Storing the token again on a later
  // Initialise replaces the earlier one.
  lowMemoryToken_ = engine::Application::lowMemory().Subscribe([ref = engine::Ref<TXAnalytics>(this)] {
    if (TXAnalytics* self = ref.Get()) self->DidReceiveMemoryWarning();
  });
  platformMask = PlatformBit(engine::Application::platform());
  const std::string build = buildId.value_or(std::string());
  // A copy: a service's Init cannot change the list under the walk.
  const auto items = analyticsServices.items;
  for (const auto& d : items) {
    if (!d.service || !ServesThisPlatform(d)) continue;
    // Reset comes before Init so that a repeated Initialise starts from cleared state. Enabled is
    // set last because the base Reset turns it off.
    d.service->Reset();
    d.service->Init(isStaging, build);
    d.service->Enabled = true;
  }
  isStaging_ = isStaging;
  buildId_ = build;
  // A second Initialise re-initialises the services but must not drive them twice a frame.
  if (!initialised_) CoroutineRunner::Run(FrameRoutine(engine::Ref<TXAnalytics>(this)));
  initialised_ = true;
}

engine::Routine TXAnalytics::FrameRoutine(engine::Ref<TXAnalytics> self) {
  for (;;) {
    co_yield engine::WaitForEndOfFrame{};
    TXAnalytics* analytics = self.Get();
    if (!analytics) co_return;  // the asset went away: nothing left to drive
    // The services as they stood, held: a service's Process may change the list. The list is
    // lent and kept for the next frame, which then allocates nothing.
    engine::ScratchList<std::shared_ptr<AnalyticsService>> services;
    for (const auto& d : analytics->analyticsServices.items) services->push_back(d.service);
    // The singleton is not touched again once the services run, so a Process that destroys it does
    // no harm to this walk. The reference is tested afresh on the next frame.
    for (const auto& service : *services)
      if (service && service->Initialised) service->Process(engine::Time::unscaledDeltaTime());
  }
}

// An empty player id counts as none and falls back to the device-based id, so the result here
// always holds a value.
std::optional<std::string> TXAnalytics::_UserId() const {
  if (userVantuId && !userVantuId->empty()) return userVantuId;
  return NonVantuId();
}

std::vector<std::shared_ptr<AnalyticsService>> TXAnalytics::Targets(std::int32_t eventFilter) const {
  std::vector<std::shared_ptr<AnalyticsService>> out;
  for (const auto& d : analyticsServices.items) {
    if (!d.service || !ServesThisPlatform(d) || !d.service->Initialised) continue;
    // With -1 the service is not asked at all. With the base PassFilter, 0 is accepted and 1 is
    // refused.
    if (eventFilter != -1 && !d.service->PassFilter(eventFilter)) continue;
    out.push_back(d.service);
  }
  return out;
}

void TXAnalytics::_Send(AnalyticsData& data, AnalyticsEventGroup eventGroup, std::int32_t eventFilter) {
  const engine::Ref<TXAnalytics> self(this);
  if (sendHook) {
    // A copy: the hook may clear or replace itself, or destroy the singleton.
    const SendHookDelegate hook = sendHook;
    // The hook runs before the switches are read, so it also sees events that are then held back,
    // and it can change those switches for this very event.
    hook(data);
    if (!self) return;
  }
  // alwaysSend and forceSendAll override both eventsEnabled and the group switch. Otherwise both
  // must agree, and a group without an entry in groupSettings counts as enabled.
  bool goesOn = eventGroup == AnalyticsEventGroup::alwaysSend || forceSendAll;
  if (!goesOn && eventsEnabled) {
    const auto it = groupSettings.find(eventGroup);
    goesOn = it == groupSettings.end() || it->second.Enabled;
  }
  if (!goesOn) return;
  for (const auto& service : Targets(eventFilter)) {
    // Looked up again for each service, because the one before may have changed the player id. The
    // check after the call keeps the next lookup from reading a destroyed singleton.
    const std::optional<std::string> user = _UserId();
    service->SendDataEventWithID(user.value_or(std::string()), data);
    if (!self) return;
  }
}

void TXAnalytics::DidReceiveMemoryWarning() {
  for (const auto& service : Targets(-1)) service->DidReceiveMemoryWarning();
}

void TXAnalytics::OnApplicationPause(bool pauseStatus) {
  for (const auto& service : Targets(-1)) service->AppPause(pauseStatus);
}

void TXAnalytics::OnApplicationQuit() {
  for (const auto& service : Targets(-1)) service->AppWillQuit();
}

}  // namespace Quorbit

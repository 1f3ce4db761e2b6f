// Queueing, the per-frame flush timer, payloads and the muted names of the HTTP analytics
// service. The sends themselves are in TXAnalytics_RedshiftSend.cpp.
#include "src/services/analytics/TXAnalytics_Redshift.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Numeric.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "src/backend/transport/HttpRequestFactory.h"
#include "src/backend/transport/JsonText.h"
#include "src/foundation/DebugLog.h"
#include "src/foundation/NetworkUtilities.h"
#include "src/services/analytics/TXAnalytics_RedshiftSend.h"

namespace Quorbit {

namespace {

// Event ages use the monotonic clock, so a change of the device's date cannot make them jump or
// run backwards.
double SecondsSinceStart() { return static_cast<double>(engine::Clock::MonotonicNanos()) / 1e9; }

// Rounds towards minus infinity, where plain division rounds towards zero: -7 / 2 gives -3, and
// the correction makes it -4. A time before 1970 thus falls into the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string* FindColumn(AnalyticsData::Columns& columns, std::string_view key) {
  for (auto& [k, v] : columns)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace

TXAnalytics_Redshift::TXAnalytics_Redshift() : transport(std::make_shared<WebRequestAnalyticsTransport>()) {
  SetName(std::string(TYPE_NAME));
}

TXAnalytics_Redshift::~TXAnalytics_Redshift() = default;

void TXAnalytics_Redshift::Reset() {
  AnalyticsService::Reset();
  // The new number tells a handler still on the stack that the service was reset under it;
  // OnEventAccepted compares it after its callbacks.
  ++generation_;
  m_Platform = engine::RuntimePlatform{};
  m_AppVersion.clear();
  m_iSessionId.clear();
  m_DisabledMessages.clear();
  m_EventQueue.clear();
  m_SendingEvents.clear();
  m_tUntilFlush = 0.0f;
  m_EventsInFlight = false;
  sends_.clear();  // aborts what is still running
}

// The transport check reports a refused host by throwing, which is turned into a flag here. The
// verdict is kept, so queueing an event costs no further check.
void TXAnalytics_Redshift::SetHost(std::string host) {
  host_ = std::move(host);
  hostUsable_ = false;
  if (host_.empty()) return;
  try {
    Tessaro::HttpRequestFactory::CheckTransportAllowed(host_);
    hostUsable_ = true;
  } catch (const std::exception&) {
    hostUsable_ = false;
  }
}

// Clears the queue and timer but leaves running sends alone, since only Reset aborts those. Call
// Reset first, as the singleton does. An unusable host still leaves the service initialised; its
// events are then dropped one by one.
void TXAnalytics_Redshift::Init(bool isStaging, const std::string& buildId) {
  Initialised = true;
  SetHost(isStaging ? stagingHost : productionHost);
  if (!hostUsable_)
    engine::Debug::LogWarning(std::string(kLogTag) + " no analytics service: the host \"" + host_ +
                              "\" is not https (or http to this device); events are dropped");
  m_Platform = engine::Application::platform();
  m_AppVersion = engine::Application::version();
  // Version 1.4 with build 57 becomes 1.4.57.
  if (!buildId.empty()) m_AppVersion += "." + buildId;
  // 64-bit seconds: a 32-bit count would wrap in 2038.
  m_iSessionId = std::to_string(FloorDiv(Now() - engine::kUnixEpochTicks, engine::kTicksPerSecond));
  m_DisabledMessages.clear();
  m_EventQueue.clear();
  m_SendingEvents.clear();
  m_tUntilFlush = 0.0f;
  m_EventsInFlight = false;
}

std::string TXAnalytics_Redshift::UserAgent() const {
  return NetworkUtilities::MakeVantuUserAgentName(gameName, m_Platform, m_AppVersion);
}

std::int64_t TXAnalytics_Redshift::Now() { return engine::Clock::UtcNowTicks(); }

std::string TXAnalytics_Redshift::TimeStamp() const {
  namespace chr = std::chrono;
  const std::int64_t unixSeconds = FloorDiv(Now() - engine::kUnixEpochTicks, engine::kTicksPerSecond);
  const chr::sys_seconds tp{chr::seconds{unixSeconds}};
  const auto day = chr::floor<chr::days>(tp);
  const chr::year_month_day ymd{day};
  const chr::hh_mm_ss<chr::seconds> hms{tp - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return text;
}

std::string TXAnalytics_Redshift::SanitizeEventName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name)
    if (forbiddenEventNameChars.find(c) == std::string_view::npos) out += c;
  return out;
}

// Queues the event without sending it; Process decides when the queue goes out. An event that is
// refused here leaves the caller's object without added columns.
void TXAnalytics_Redshift::SendDataEventWithID(const std::string& userId, AnalyticsData& data) {
  if (!Initialised || !Enabled) return;
  if (!hostUsable_) return;
  std::string name = SanitizeEventName(data.EventName);
  // The look-up uses the cleaned name, because OnEventAccepted files muted names in that form.
  if (m_DisabledMessages.count(name) != 0) return;
  std::string path = PathFormat;
  if (const auto at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, name);
  // A column that is already there wins, whether the producer or an earlier service put it in. The
  // additions stay in the caller's object and so reach the next service as well.
  if (!data.Contains(kKeyUserId)) data.Add(std::string(kKeyUserId), userId);
  if (!data.Contains(kKeyCreatedAt)) data.Add(std::string(kKeyCreatedAt), TimeStamp());
  if (sendSessionId && !data.Contains(kKeySessionId)) data.Add(std::string(kKeySessionId), m_iSessionId);
  auto e = std::make_shared<QueuedEvent>();
  e->name = std::move(name);
  e->path = std::move(path);
  e->data = data.EventData;
  e->retries = 0;
  e->time = SecondsSinceStart();
  m_EventQueue.push_back(std::move(e));
}

void TXAnalytics_Redshift::Process(float dt) {
  const engine::Ref<TXAnalytics_Redshift> self(this);
  PollSends();
  if (!self) return;
  // A mute ends only once more than the whole span has passed. An age of exactly the span still
  // counts as muted.
  if (!m_DisabledMessages.empty()) {
    const std::int64_t now = Now();
    const std::int64_t span = disabledEventTimespan.Ticks();
    for (auto it = m_DisabledMessages.begin(); it != m_DisabledMessages.end();)
      it = now - it->second > span ? m_DisabledMessages.erase(it) : std::next(it);
  }
  // Clamping at zero makes the exact comparison below reliable, and a negative or NaN dt counts as
  // no time. The timer also rests at zero while the queue is empty, so the first event after a
  // quiet spell goes out at the next Process, and those that follow wait for the interval.
  m_tUntilFlush = std::max(0.0f, m_tUntilFlush - (dt > 0.0f ? dt : 0.0f));
  if (m_tUntilFlush == 0.0f && !m_EventsInFlight && !m_EventQueue.empty()) {
    m_tUntilFlush = isOnline ? bufferEventsForSeconds : offlineRetryTimer;
    FlushQueue();
  }
}

// Writes each value as a JSON string, numbers included: columns a=1 and b=x give
// {"a":"1","b":"x"}. Invalid UTF-8 is repaired on the way, and the column order is kept.
std::string TXAnalytics_Redshift::Body(const AnalyticsData::Columns& columns) {
  std::string out;
  out.reserve(64 + columns.size() * 32);
  out += '{';
  bool first = true;
  for (const auto& [key, value] : columns) {
    if (!first) out += ',';
    first = false;
    Tessaro::AppendJsonString(out, Tessaro::IsValidUtf8(key) ? std::string(key) : Tessaro::SanitiseUtf8(key));
    out += ':';
    if (Tessaro::IsValidUtf8(value)) Tessaro::AppendJsonString(out, value);
    else Tessaro::AppendJsonString(out, Tessaro::SanitiseUtf8(value));
  }
  out += '}';
  return out;
}

// Brings the event's age in milliseconds up to date and then builds the body. The age adds up over
// retries because e.time moves to now: queued at 10.0 s and built at 12.5 s gives 2500, and a
// rebuild at 14.0 s adds 1500 to make 4000. A delta column that is not wholly a number counts as
// 0.
TXAnalytics_Redshift::EventPayload TXAnalytics_Redshift::ConstructPayload(QueuedEvent& e) {
  const double now = SecondsSinceStart();
  std::int64_t delta = 0;
  std::string* column = FindColumn(e.data, kKeyDelta);
  if (column) {
    std::int64_t parsed = 0;
    const auto [end, ec] = std::from_chars(column->data(), column->data() + column->size(), parsed);
    if (ec == std::errc() && end == column->data() + column->size()) delta = parsed;
  }
  delta += engine::FloatToLong((now - e.time) * 1000.0);
  e.time = now;
  if (column) *column = std::to_string(delta);
  else e.data.emplace_back(std::string(kKeyDelta), std::to_string(delta));
  EventPayload payload;
  payload.path = e.path;
  payload.data = Body(e.data);
  // Signs the finished text, so the body must be sent byte for byte as it stands here.
  payload.signature = NetworkUtilities::Signature(salt, payload.data);
  return payload;
}

// Puts the event at the back, behind newer ones. With eventRetries at 2, the first two calls queue
// it again and the third drops it.
void TXAnalytics_Redshift::ReQueue(const std::shared_ptr<QueuedEvent>& e) {
  ++e->retries;
  if (e->retries <= eventRetries) m_EventQueue.push_back(e);
}

void TXAnalytics_Redshift::OnEventAccepted(const QueuedEvent& e, std::int64_t status, const std::string& reply) {
  const std::string name = e.name;  // the handlers may end this event's send
  const std::uint64_t generation = generation_;
  const engine::Ref<TXAnalytics_Redshift> self(this);
  EventAccepted(name, status, reply);
  // EventAccepted may have destroyed or reset the service. Going on after a reset would mute a
  // name in the freshly cleared state.
  if (!self || generation != generation_) return;
  // Parses without exceptions, so an empty or malformed reply simply mutes nothing.
  const nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  // A send of true outranks the error: {"error":"disabled"} mutes the name, while the same reply
  // with "send":true does not.
  if (const auto send = j.find("send"); send != j.end() && send->is_boolean() && send->get<bool>()) return;
  const auto error = j.find("error");
  if (error != j.end() && error->is_string() && error->get_ref<const std::string&>() == "disabled")
    m_DisabledMessages[name] = Now();
}

void TXAnalytics_Redshift::LogFlushError(std::string_view what) const {
  DebugLog::LogErrorTag(kLogTag, "Exception encountered while flushing event queue: " + std::string(what));
}

}  // namespace Quorbit

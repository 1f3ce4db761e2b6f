/*
 * Sends named analytics events as web forms without making the caller wait for the reply. Send
 * skips names on the disabled list, adds the common fields and starts SendAsync, which posts
 * through the current sender and lets CheckDisabled read the reply. A reply saying the event is
 * disabled puts its name on the list, so later sends of it stop at the first check. Sender,
 * address, user id, cached version and disabled list live in one static state.
 */
#include "src/backend/settings/Analytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "src/foundation/DateTime.h"

namespace Tessaro {

namespace {

// A versionInt of -1 means not worked out yet. The default sender only records forms in memory, so
// nothing goes over a network until SetSender installs another.
struct AnalyticsState {
  std::optional<std::string> noVantuId;
  std::vector<std::string> disabled;
  std::int32_t versionInt = -1;
  std::string baseAddress;
  std::shared_ptr<IAnalyticsFormSender> sender = std::make_shared<RecordingAnalyticsSender>();
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

// Two to four dot-separated parts, each a non-negative 32-bit decimal number.
std::int32_t MajorOf(std::string_view text) {
  std::int32_t major = 0;
  int parts = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // from_chars alone would take "-1" and stop quietly at a letter, so the digits are checked
    // first. One bad part spoils the whole text: "3.14.1" gives 3, while "3", "3.x" and
    // "1.2.3.4.5" give 0.
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || ptr != part.data() + part.size()) return 0;
    if (parts == 0) major = value;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2 && parts <= 4 ? major : 0;
}

}  // namespace

// Returns an already completed task. The oldest form is dropped at MAX_FORMS, so CountOf counts
// only the forms still kept. The default reply has no "error" member and so disables nothing.
engine::Task<AnalyticsReply> RecordingAnalyticsSender::Post(const std::string& eventName, const std::string& url,
                                                            const WebForm& form) {
  if (forms_.size() >= MAX_FORMS) forms_.pop_front();
  forms_.push_back(Sent{eventName, url, form});
  if (logNames) engine::Debug::Log("Analytics:: " + eventName);
  AnalyticsReply reply;
  if (Reply) {
    reply = Reply(eventName);
  } else {
    reply.body = R"({"send": true})";
  }
  return engine::Task<AnalyticsReply>::FromResult(std::move(reply));
}

std::size_t RecordingAnalyticsSender::CountOf(const std::string& eventName) const {
  return static_cast<std::size_t>(
      std::count_if(forms_.begin(), forms_.end(), [&](const Sent& s) { return s.eventName == eventName; }));
}

void Analytics::Send(const AnalyticsEvent& analyticsEvent) { Send(analyticsEvent.Name(), static_cast<const WebForm&>(analyticsEvent)); }

// The form is taken by value, so the common fields do not end up in the caller's event. The
// coroutine gets its own shared_ptr to the sender, which therefore outlives a SetSender made
// during the post.
void Analytics::Send(const std::string& eventName, WebForm form) {
  const auto& disabled = State().disabled;
  if (std::find(disabled.begin(), disabled.end(), eventName) != disabled.end()) return;
  AddInfo(form);
  SendAsync(State().sender, eventName, std::move(form)).Forget();
}

engine::Task<> Analytics::SendAsync(std::shared_ptr<IAnalyticsFormSender> sender, std::string eventName, WebForm form) {
  try {
    const AnalyticsReply reply = co_await sender->Post(eventName, URL() + eventName, form);
    CheckDisabled(reply, eventName);
  } catch (const std::exception& e) {
    // A failed send is dropped: these reports are best effort and must never disturb the game.
    engine::Debug::LogWarning("Analytics:: sending " + eventName + " failed: " + e.what());
  }
}

void Analytics::AddInfo(WebForm& form) {
  const Quorbit::DateTime now(engine::Clock::UtcNowTicks(), Quorbit::DateTimeKind::Utc);
  form.AddField("created_at", now.ToString(TIME_FORMAT));
  form.AddField("platform", engine::RuntimePlatformName(engine::Application::platform()));
  form.AddField("app", engine::Application::productName());
  form.AddField("version", GetVersion());
  const auto& id = State().noVantuId;
  if (id && !id->empty()) form.AddField("userId", *id);
}

std::int32_t Analytics::GetVersion() {
  auto& s = State();
  // MajorOf does not return negatives, so the first result sticks, even the 0 of an unusable
  // version.
  if (s.versionInt < 0) s.versionInt = MajorOf(engine::Application::version());
  return s.versionInt;
}

// Only a 2xx reply whose JSON body has "error" equal to "disabled" counts; failures and unreadable
// bodies leave the event enabled.
void Analytics::CheckDisabled(const AnalyticsReply& reply, const std::string& eventName) {
  if (reply.networkError || reply.statusCode < 200 || reply.statusCode >= 300) return;
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  if (!body.is_object()) return;
  const auto error = body.find("error");
  if (error == body.end() || !error->is_string() || error->get<std::string>() != "disabled") return;
  auto& disabled = State().disabled;
  // Several sends of one event can be under way before the first reply arrives, so the name may
  // already be listed.
  if (std::find(disabled.begin(), disabled.end(), eventName) == disabled.end()) disabled.push_back(eventName);
}

const std::optional<std::string>& Analytics::NoVantuID() { return State().noVantuId; }
void Analytics::SetNoVantuID(std::optional<std::string> id) { State().noVantuId = std::move(id); }
const std::vector<std::string>& Analytics::DisabledEventNames() { return State().disabled; }
void Analytics::SetBaseAddress(std::string address) { State().baseAddress = std::move(address); }

// Without a base address the path alone, which no sender sends (it names no host).
std::string Analytics::URL() { return State().baseAddress + URL_PATH; }

// Null brings back a new, empty recorder, so Send has a sender to post through.
void Analytics::SetSender(std::shared_ptr<IAnalyticsFormSender> sender) {
  State().sender = sender ? std::move(sender) : std::make_shared<RecordingAnalyticsSender>();
}

std::shared_ptr<IAnalyticsFormSender> Analytics::Sender() { return State().sender; }

// Posts under way hold the former sender and finish through it.
void Analytics::ResetForTests() { State() = AnalyticsState{}; }

}  // namespace Tessaro

// The flush and its sends: single signed requests or bundles to the "multi" path, polled once
// per frame, their replies read and their failures re-queued.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/ExceptionText.h"
#include "engine/time/Clock.h"
#include "src/backend/transport/JsonText.h"
#include "src/foundation/ListExtension.h"
#include "src/foundation/NetworkUtilities.h"
#include "src/services/analytics/TXAnalytics_RedshiftSend.h"

namespace Quorbit {

namespace {

// Monotonic time, so a change of the device's wall clock can neither stretch nor cut short a
// timeout. 1,500,000,000 ns reads as 1.5.
double SecondsSinceStart() { return static_cast<double>(engine::Clock::MonotonicNanos()) / 1e9; }


}  // namespace

// Single sends pass the payload's signature. Bundles pass null because each of their events
// carries its own signature inside the body.
std::vector<std::pair<std::string, std::string>> TXAnalytics_Redshift::Headers(const std::string* signature) const {
  std::vector<std::pair<std::string, std::string>> headers;
  headers.reserve(4);
  headers.emplace_back(std::string(NetworkUtilities::kHeader_UserAgent), UserAgent());
  headers.emplace_back(std::string(kHeader_DNT), std::to_string(DoNotTrack));
  headers.emplace_back(std::string(NetworkUtilities::kHeader_ContentType), std::string(NetworkUtilities::kContentTypeJson));
  if (signature && !signature->empty()) headers.emplace_back(std::string(kHeader_Signature), *signature);
  return headers;
}

// Moves the whole queue into m_SendingEvents and starts its requests; PollSends finishes the flush
// on later frames. With maxMultiBundle 100, one event goes out as a signed single request, while
// 250 events need at least three bundles.
void TXAnalytics_Redshift::FlushQueue() {
  m_EventsInFlight = true;
  // The swap comes before any start, because a start that fails calls ReQueue at once. The event
  // then lands in m_EventQueue and not in the list being walked here.
  std::swap(m_EventQueue, m_SendingEvents);
  if (m_SendingEvents.size() == 1 || maxMultiBundle < 2) {
    for (const auto& e : m_SendingEvents) StartSingle(e);
  } else {
    for (const EventList& chunk : ListExtension::Split(m_SendingEvents, maxMultiBundle)) StartMulti(chunk);
  }
  // Nothing could be started (every send failed at once): the flush is over.
  if (sends_.empty()) {
    // PollSends returns early when there are no sends, so it would never clear the in-flight flag
    // for this case.
    m_SendingEvents.clear();
    m_EventsInFlight = false;
  }
}

// Builds, signs and starts the request of one event. Nothing thrown on the way leaves this method:
// the event goes through ReQueue instead, and the caller's loop carries on with the next one.
void TXAnalytics_Redshift::StartSingle(const std::shared_ptr<QueuedEvent>& e) {
  try {
    EventPayload payload = ConstructPayload(*e);
    AnalyticsRequestSpec spec;
    spec.url = host_ + "/" + payload.path;
    spec.headers = Headers(&payload.signature);
    spec.body = std::move(payload.data);
    spec.timeoutSeconds = requestTimeout;
    auto send = std::make_unique<PendingSend>();
    send->events = {e};
    // Taken before Start, so time spent inside the transport's Start counts towards the timeout.
    send->startedAt = SecondsSinceStart();
    send->request = transport->Start(std::move(spec));
    // Stored last: if Start throws, sends_ holds no entry without a request, which PollSends would
    // dereference.
    sends_.push_back(std::move(send));
  } catch (...) {
    // The events of a failed send go back through the retry count, so only an event that keeps
    // failing is dropped.
    LogFlushError(engine::ExceptionText(std::current_exception(), "unknown error"));
    ReQueue(e);
  }
}

// Sends one chunk as {"events":[{path, signature, data}, ...]}. It succeeds or fails as a whole:
// one payload that throws sends every event of the chunk through ReQueue.
void TXAnalytics_Redshift::StartMulti(EventList chunk) {
  try {
    std::string body = "{\"events\":[";
    bool first = true;
    for (const auto& e : chunk) {
      // Built afresh on each attempt, since the queued time, and with it the signed body, changes
      // between attempts.
      const EventPayload payload = ConstructPayload(*e);
      if (!first) body += ',';
      first = false;
      body += "{\"path\":";
      Tessaro::AppendJsonString(body, payload.path);
      body += ",\"signature\":";
      Tessaro::AppendJsonString(body, payload.signature);
      body += ",\"data\":";
      // The data goes in as a JSON string, not as a nested object, so unescaping it gives back
      // exactly the bytes that were signed. The body {"a":"1"} travels as "{\"a\":\"1\"}".
      Tessaro::AppendJsonString(body, payload.data);
      body += '}';
    }
    body += "]}";
    AnalyticsRequestSpec spec;
    spec.url = host_ + "/" + multiEndpoint;
    spec.headers = Headers(nullptr);
    spec.body = std::move(body);
    spec.timeoutSeconds = requestTimeout;
    auto send = std::make_unique<PendingSend>();
    send->bundle = true;
    // A copy, because the catch block still needs chunk if Start throws.
    send->events = chunk;
    send->startedAt = SecondsSinceStart();
    send->request = transport->Start(std::move(spec));
    sends_.push_back(std::move(send));
  } catch (...) {
    LogFlushError(engine::ExceptionText(std::current_exception(), "unknown error"));
    for (const auto& e : chunk) ReQueue(e);
  }
}

// The network error is asked first: without an answer from the server the response code says
// nothing about the event.
TXAnalytics_Redshift::RequestResult TXAnalytics_Redshift::Classify(IAnalyticsRequest& request) const {
  if (request.IsNetworkError()) return RequestResult::NetworkError;
  return NetworkUtilities::IsHTTPSuccess(request.ResponseCode()) ? RequestResult::HttpSuccess : RequestResult::HttpFailure;
}

// Finishes the sends that are done or overdue, then closes the flush once none is left. Handlers
// run inside Finish and may reset or destroy the service, so the generation and a weak check on
// this guard each step after it.
void TXAnalytics_Redshift::PollSends() {
  if (sends_.empty()) return;
  const std::uint64_t generation = generation_;
  const engine::Ref<TXAnalytics_Redshift> self(this);
  const double now = SecondsSinceStart();
  for (std::size_t i = 0; i < sends_.size();) {
    PendingSend& send = *sends_[i];
    bool done = send.request->IsDone();
    // With requestTimeout 3, a send started at 10.0 is aborted at the first poll from 13.0 on.
    // Zero or less turns this check off.
    if (!done && requestTimeout > 0 && now - send.startedAt >= requestTimeout) {
      // A carrier that never answers must not hold the flush for ever.
      send.request->Abort();
      done = true;
    }
    if (!done) {
      ++i;
      continue;
    }
    // Taken out of sends_ before Finish, so a handler that empties the list cannot free the send
    // being finished. The index stays put after the erase, since the next send has moved into its
    // place.
    std::unique_ptr<PendingSend> finished = std::move(sends_[i]);
    sends_.erase(sends_.begin() + static_cast<std::ptrdiff_t>(i));
    Finish(*finished);
    if (!self || generation != generation_) return;  // a handler reset or destroyed the service
  }
  if (sends_.empty() && m_EventsInFlight) {
    m_SendingEvents.clear();
    m_EventsInFlight = false;
  }
}

// Settles one send: online state first, then the retries, then the handlers. Members must not be
// touched after a handler has run, as the service may be gone by then.
void TXAnalytics_Redshift::Finish(PendingSend& send) {
  IAnalyticsRequest& request = *send.request;
  // Still not done here means PollSends gave up on it, so its code and text are not read.
  const bool aborted = !request.IsDone();
  const RequestResult result = aborted ? RequestResult::NetworkError : Classify(request);
  const std::int64_t code = aborted ? 0 : request.ResponseCode();
  const std::string reply = result == RequestResult::NetworkError ? std::string() : request.ResponseText();
  // Any HTTP answer counts as online, even a 500; only a missing answer means offline.
  isOnline = result != RequestResult::NetworkError;
  if (result != RequestResult::HttpSuccess) {
    // Re-queued before any handler runs, so a handler that resets the service drops them too.
    for (const auto& e : send.events) ReQueue(e);
  }
  if (!send.bundle) {
    const QueuedEvent& e = *send.events.front();
    // An HTTP failure of a single event both re-queues it and raises EventRejected. A network
    // error, or a bundle that fails as a whole, only re-queues.
    if (result == RequestResult::HttpSuccess) OnEventAccepted(e, code, reply);
    else if (result == RequestResult::HttpFailure) EventRejected(e.name, code, reply);
  } else if (result == RequestResult::HttpSuccess) {
    OnMultiSuccess(send.events, reply);
  }
}

// Reads the per-event answers out of a bundle's reply. An unreadable reply ends here quietly: the
// bundle was delivered, so its events are not queued again.
void TXAnalytics_Redshift::OnMultiSuccess(const EventList& events, const std::string& reply) {
  const nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  const auto responses = j.find("responses");
  if (responses == j.end() || !responses->is_array()) return;
  const std::uint64_t generation = generation_;
  const engine::Ref<TXAnalytics_Redshift> self(this);
  // Answers are matched to events by position, so the shorter list sets the limit: 3 events with 2
  // answers handle the first two.
  const std::size_t n = std::min(events.size(), responses->size());
  for (std::size_t i = 0; i < n; ++i) {
    const nlohmann::json& entry = (*responses)[i];
    // A malformed entry is skipped but keeps its index, so the later answers still meet their own
    // events.
    if (!entry.is_object()) continue;
    const auto status = entry.find("status");
    if (status == entry.end() || !status->is_number_integer()) continue;
    const std::int64_t code = status->get<std::int64_t>();
    std::string body;
    // A body that is not a string is handed on as its JSON text, so {"ok":true} arrives as that
    // text.
    if (const auto b = entry.find("body"); b != entry.end()) body = b->is_string() ? b->get<std::string>() : b->dump();
    if (NetworkUtilities::IsHTTPSuccess(code)) OnEventAccepted(*events[i], code, body);
    else EventRejected(events[i]->name, code, body);
    if (!self || generation != generation_) return;
  }
}

}  // namespace Quorbit

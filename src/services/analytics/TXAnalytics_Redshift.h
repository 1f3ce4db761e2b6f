#pragma once
// The shipped analytics service: takes events from the singleton, adds the standard columns,
// keeps them in a memory queue and uploads them: one signed request for a single event, bundles
// of up to maxMultiBundle events to the "multi" path otherwise. Failed uploads are retried a
// bounded number of times, the pace slows while offline, and the service can mute an event name
// for a day by answering that it is disabled.
//
// Hosts: https (verified), or plain http to this device only; any other host means no service
// (one warning at Init, events dropped at queueing). The salt is a setting read from the
// backend settings; it is never logged or put into an error text. Nothing is stored: queued
// events, muted names and the session id end with the run. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Event.h"
#include "src/foundation/TimeSpan.h"
#include "src/services/analytics/AnalyticsRequest.h"
#include "src/services/analytics/AnalyticsService.h"

namespace Quorbit {

class TXAnalytics_Redshift : public AnalyticsService {
 public:
  static constexpr std::string_view TYPE_NAME = "TXAnalytics_Redshift";
  static constexpr std::string_view kTimeStampFormat = "yyyy-MM-dd HH:mm:ss";
  static constexpr std::string_view kKeyUserId = "userId";
  static constexpr std::string_view kKeyCreatedAt = "created_at";
  static constexpr std::string_view kKeySessionId = "session_id";
  static constexpr std::string_view kKeyDelta = "_delta";
  static constexpr std::string_view kHeader_DNT = "donottrack";
  static constexpr std::string_view kHeader_Signature = "signature";
  static constexpr std::string_view kLogTag = "<color=#FF99F1>[Analytics RS]</color>";
  static constexpr std::string_view forbiddenEventNameChars = " _";

  class QueuedEvent {
   public:
    std::string name;
    // Seconds since start when queued or when its payload was last built.
    double time = 0.0;
    std::int32_t retries = 0;
    std::string path;
    AnalyticsData::Columns data;
  };
  using EventList = std::vector<std::shared_ptr<QueuedEvent>>;

  class EventPayload {
   public:
    std::string path;
    std::string signature;
    std::string data;
  };
  struct MultiPayload {
    std::vector<EventPayload> events;
  };

  enum class RequestResult : std::int32_t { HttpSuccess = 0, HttpFailure = 1, NetworkError = 2 };

  // (eventName, responseCode, response)
  using AcceptRejectDelegate = engine::Event<const std::string&, std::int64_t, const std::string&>;

  TXAnalytics_Redshift();
  ~TXAnalytics_Redshift() override;

  // ---- configured ----
  bool sendSessionId = false;
  std::string gameName;
  std::string stagingHost;
  std::string productionHost;
  std::int32_t maxMultiBundle = 100;
  std::string multiEndpoint = "multi";
  std::string PathFormat = "game/mobile/{0}";
  std::string salt;
  std::int32_t requestTimeout = 3;
  std::int32_t eventRetries = 3;
  float bufferEventsForSeconds = 1.0f;
  float offlineRetryTimer = 10.0f;
  TimeSpan disabledEventTimespan = TimeSpan::FromHours(24);

  // The carrier of every request (engine::WebRequest unless a test installs a fake).
  std::shared_ptr<IAnalyticsTransport> transport;

  AcceptRejectDelegate EventAccepted;
  AcceptRejectDelegate EventRejected;

  // ---- AnalyticsService ----
  void Reset() override;
  void Init(bool isStaging, const std::string& buildId) override;
  void Process(float dt) override;
  void SendDataEventWithID(const std::string& userId, AnalyticsData& data) override;

  const std::string& Host() const { return host_; }
  void SetHost(std::string host);
  std::string UserAgent() const;
  std::string TimeStamp() const;
  // UTC ticks (100 ns since 0001-01-01).
  static std::int64_t Now();

  // ---- state, for tests and the benchmark ----
  bool isOnline = false;
  const EventList& EventQueue() const { return m_EventQueue; }
  bool EventsInFlight() const { return m_EventsInFlight; }
  float UntilFlush() const { return m_tUntilFlush; }
  const std::string& SessionId() const { return m_iSessionId; }
  const std::string& AppVersion() const { return m_AppVersion; }
  bool IsMuted(const std::string& sanitisedName) const { return m_DisabledMessages.count(sanitisedName) != 0; }

  // The event name without spaces and underscores.
  static std::string SanitizeEventName(std::string_view name);
  // Adds "_delta" (the milliseconds spent queued, over every attempt), then the body and its
  // signature. Updates the event's time.
  EventPayload ConstructPayload(QueuedEvent& e);
  // One retry counted; the event goes back to the queue while it has retries left.
  void ReQueue(const std::shared_ptr<QueuedEvent>& e);

  // The JSON text of a single event's columns: a compact object of strings, invalid UTF-8 as
  // U+FFFD, exactly the bytes that are signed and sent.
  static std::string Body(const AnalyticsData::Columns& columns);

  static std::shared_ptr<TXAnalytics_Redshift> FromJson(const nlohmann::json& j);

 private:
  struct PendingSend;

  void FlushQueue();
  void StartSingle(const std::shared_ptr<QueuedEvent>& e);
  void StartMulti(EventList chunk);
  void PollSends();
  void Finish(PendingSend& send);
  RequestResult Classify(IAnalyticsRequest& request) const;
  void OnEventAccepted(const QueuedEvent& e, std::int64_t status, const std::string& reply);
  void OnMultiSuccess(const EventList& events, const std::string& reply);
  void LogFlushError(std::string_view what) const;
  bool HostUsable() const { return hostUsable_; }
  std::vector<std::pair<std::string, std::string>> Headers(const std::string* signature) const;

  std::string host_;
  bool hostUsable_ = false;
  engine::RuntimePlatform m_Platform{};
  std::string m_AppVersion;
  std::string m_iSessionId;
  std::map<std::string, std::int64_t> m_DisabledMessages;
  EventList m_EventQueue;
  EventList m_SendingEvents;
  bool m_EventsInFlight = false;
  float m_tUntilFlush = 0.0f;
  std::vector<std::unique_ptr<PendingSend>> sends_;
  // Moves on at every Reset, so a send that outlives a reset leaves the new state alone.
  std::uint64_t generation_ = 0;
};

}  // namespace Quorbit

#pragma once
// The backend client's own analytics: one web form per event, posted fire and forget to the
// analytics service under "/vantu/mobile/" plus the event name. An event kind the service answers
// with {"error": "disabled"} is not sent again for the rest of the run. The transport is a
// replaceable form sender; until the backend's HTTP layer exists the installed one records the
// forms and logs only the event name. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "src/backend/settings/AnalyticsEvent.h"
#include "src/backend/settings/WebForm.h"

namespace Tessaro {

// What came back for one post.
struct AnalyticsReply {
  bool networkError = false;
  int statusCode = 200;
  std::string body;
};

class IAnalyticsFormSender {
 public:
  virtual ~IAnalyticsFormSender() = default;
  virtual engine::Task<AnalyticsReply> Post(const std::string& eventName, const std::string& url, const WebForm& form) = 0;
};

// Keeps the most recent forms (at most MAX_FORMS) and answers each with Reply (by default a plain
// {"send": true}); logs the event name, never the fields.
class RecordingAnalyticsSender final : public IAnalyticsFormSender {
 public:
  static constexpr std::size_t MAX_FORMS = 100;
  struct Sent {
    std::string eventName;
    std::string url;
    WebForm form;
  };

  engine::Task<AnalyticsReply> Post(const std::string& eventName, const std::string& url, const WebForm& form) override;

  const std::deque<Sent>& Forms() const { return forms_; }
  std::size_t CountOf(const std::string& eventName) const;
  void Clear() { forms_.clear(); }

  std::function<AnalyticsReply(const std::string& eventName)> Reply;
  bool logNames = true;

 private:
  std::deque<Sent> forms_;
};

class Analytics {
 public:
  static constexpr const char* TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
  static constexpr const char* URL_PATH = "/vantu/mobile/";

  static void Send(const AnalyticsEvent& analyticsEvent);
  // Starts the send and returns at once; failures end that one send and reach nobody.
  static void Send(const std::string& eventName, WebForm form);
  // "created_at", "platform", "app", "version", and "userId" when NoVantuID is set and not empty.
  static void AddInfo(WebForm& form);
  // The major part of the application version when it reads as two to four numbers, else 0;
  // computed once.
  static std::int32_t GetVersion();
  // A readable successful reply whose "error" is exactly "disabled" disables the event kind.
  static void CheckDisabled(const AnalyticsReply& reply, const std::string& eventName);

  static const std::optional<std::string>& NoVantuID();
  static void SetNoVantuID(std::optional<std::string> id);
  static const std::vector<std::string>& DisabledEventNames();
  // The service's base address; URL() is it plus URL_PATH.
  static void SetBaseAddress(std::string address);
  static std::string URL();

  // nullptr installs a fresh recording sender.
  static void SetSender(std::shared_ptr<IAnalyticsFormSender> sender);
  static std::shared_ptr<IAnalyticsFormSender> Sender();

  // Clears the disabled kinds, the cached version, the id and the address, and installs a fresh
  // recording sender.
  static void ResetForTests();

 private:
  static engine::Task<> SendAsync(std::shared_ptr<IAnalyticsFormSender> sender, std::string eventName, WebForm form);
};

}  // namespace Tessaro

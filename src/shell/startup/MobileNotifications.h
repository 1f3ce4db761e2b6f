#pragma once
// Local notifications on the game's one channel. Requests made before the channel is registered
// are queued and scheduled, in request order, when it is. Sits on the first scene's "Main" and
// takes the device's notification manager when it starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "src/foundation/DateTime.h"

namespace engine {
class ILocalNotifications;
}

namespace Quorbit {

enum class NotificationIndex { Test = 0 };

class MobileNotifications : public engine::Behaviour {
 public:
  static constexpr const char* ChannelId = "DefaultChannel";
  static constexpr const char* ChannelName = "Default Game Channel";
  static constexpr const char* ChannelDescription = "Generic notifications";

  struct DelayedNotification {
    NotificationIndex id = NotificationIndex::Test;
    std::string title;
    std::string body;
    DateTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
  };

  // The started component, initialised first when it is not yet; none before it started.
  static MobileNotifications* Instance();
  static void ResetForTests() { _instance = nullptr; }

  void CheckAndInitialise() { Initialise(); }
  void Initialise();
  void SetupLocalNotification(NotificationIndex id, std::string title, std::string body, DateTime deliveryTime,
                              std::string smallIcon, std::string largeIcon);

  bool initialized() const { return initialized_; }
  const std::vector<DelayedNotification>& delayedNotifications() const { return delayed_; }
  std::shared_ptr<engine::ILocalNotifications> notificationsManager;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static inline MobileNotifications* _instance = nullptr;
  bool initialized_ = false;
  std::vector<DelayedNotification> delayed_;
};

}  // namespace Quorbit

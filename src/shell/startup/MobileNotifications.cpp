/*
 * Turns notification requests into scheduled device notifications. Start publishes the component
 * and fetches the device's manager; the first Instance() call after that runs Initialise, which
 * registers the channel and replays the waiting requests through SetupLocalNotification. The
 * initialized_ flag decides whether a request is queued or scheduled.
 */
#include "src/shell/startup/MobileNotifications.h"

#include <utility>

#include "engine/platform/ILocalNotifications.h"
#include "engine/platform/PlatformServices.h"

namespace Quorbit {

MobileNotifications* MobileNotifications::Instance() {
  if (_instance && !_instance->initialized_) _instance->Initialise();
  return _instance;
}

void MobileNotifications::Start() {
  _instance = this;
  notificationsManager = engine::PlatformServices::Notifications();
}

void MobileNotifications::OnDestroy() {
  // Only the published component withdraws the pointer, so destroying an older one leaves its
  // successor in place.
  if (_instance == this) _instance = nullptr;
}

void MobileNotifications::Initialise() {
  if (notificationsManager) notificationsManager->Initialize({{ChannelId, ChannelName, ChannelDescription}});
  // Must be set before the replay below: SetupLocalNotification would otherwise put every request
  // straight back into the queue.
  initialized_ = true;
  // Taken out first: scheduling may not queue again, but the queue must end empty either way.
  std::vector<DelayedNotification> queued = std::exchange(delayed_, {});
  for (DelayedNotification& n : queued)
    SetupLocalNotification(n.id, std::move(n.title), std::move(n.body), n.deliveryTime, std::move(n.smallIcon),
                           std::move(n.largeIcon));
}

void MobileNotifications::SetupLocalNotification(NotificationIndex id, std::string title, std::string body,
                                                 DateTime deliveryTime, std::string smallIcon, std::string largeIcon) {
  if (!initialized_) {
    delayed_.push_back({id, std::move(title), std::move(body), deliveryTime, std::move(smallIcon), std::move(largeIcon)});
    return;
  }
  // Without a manager the request is dropped, not queued again; this holds for replayed requests
  // too.
  if (!notificationsManager) return;
  auto notification = notificationsManager->CreateNotification();
  if (!notification) return;  // notifications switched off on the device
  notification->id = static_cast<int>(id);
  notification->title = std::move(title);
  notification->body = std::move(body);
  notification->fireTimeTicks = deliveryTime.Ticks();
  notification->smallIcon = std::move(smallIcon);
  notification->largeIcon = std::move(largeIcon);
  notification->channelId = ChannelId;
  notificationsManager->Schedule(*notification);
}

}  // namespace Quorbit

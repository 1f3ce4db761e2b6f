#pragma once
// The device's local-notification manager: register channels once, then schedule notifications
// by id for a fire time, cancel them, and list what is pending. Scheduling an id again replaces
// the earlier notification. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string body;
  // When it fires: device local time in ticks (100 ns from 0001-01-01), as Clock::LocalNowTicks.
  std::int64_t fireTimeTicks = 0;
  std::string smallIcon;
  std::string largeIcon;
  std::string channelId;  // empty: the first registered channel
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  // Registers the channels (again: replaces them).
  virtual void Initialize(std::vector<NotificationChannel> channels) = 0;
  virtual bool IsInitialized() const = 0;
  // A blank notification to fill in; nothing when the device refuses (notifications switched off).
  virtual std::optional<LocalNotification> CreateNotification() = 0;
  // False when the manager is not initialised or the channel is unknown.
  virtual bool Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // Scheduled and not yet fired, in fire-time order.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
};

}  // namespace engine

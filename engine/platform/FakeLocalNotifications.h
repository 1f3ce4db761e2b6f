#pragma once
// Notifications kept in memory. Fire lets a test (or the desktop build's frame) deliver those
// whose time has come.
//
// Calls recorded: "Initialize <channel id>,...", "CreateNotification", "Schedule <id> <title>",
// "Cancel <id>", "CancelAll".
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/FakeService.h"
#include "engine/platform/ILocalNotifications.h"

namespace engine {

class FakeLocalNotifications final : public ILocalNotifications, public FakeService {
 public:
  void Initialize(std::vector<NotificationChannel> channels) override;
  bool IsInitialized() const override { return initialized_; }
  std::optional<LocalNotification> CreateNotification() override;
  bool Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<LocalNotification> Scheduled() const override;

  // Whether CreateNotification gives one (true by default).
  void SetNotificationsAllowed(bool allowed) { allowed_ = allowed; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Removes and returns the notifications due at `nowTicks` (local), in fire-time order.
  std::vector<LocalNotification> Fire(std::int64_t nowTicks);

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  bool initialized_ = false;
  bool allowed_ = true;
};

}  // namespace engine

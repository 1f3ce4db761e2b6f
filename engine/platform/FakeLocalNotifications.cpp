/*
 * Keeps scheduled notifications in one list sorted by fire time, which Schedule maintains and Fire
 * relies on to cut the due ones off the front. Channels must come from Initialize first: without
 * one, Schedule refuses.
 */
#include "engine/platform/FakeLocalNotifications.h"

#include <algorithm>

namespace engine {

void FakeLocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
  std::string call = "Initialize ";
  for (std::size_t i = 0; i < channels.size(); ++i) call += (i ? "," : "") + channels[i].id;
  Record(std::move(call));
  channels_ = std::move(channels);
  initialized_ = true;
}

std::optional<LocalNotification> FakeLocalNotifications::CreateNotification() {
  Record("CreateNotification");
  // Only creation asks for permission; Schedule does not look at allowed_.
  if (!allowed_) return std::nullopt;
  return LocalNotification{};
}

bool FakeLocalNotifications::Schedule(const LocalNotification& n) {
  Record("Schedule " + std::to_string(n.id) + " " + n.title);
  if (!initialized_ || channels_.empty()) return false;
  // An empty channel id passes and later takes the first channel; a named one must exist. A
  // refusal comes before the erase, so an earlier notification with this id stays.
  if (!n.channelId.empty() && std::none_of(channels_.begin(), channels_.end(),
                                           [&n](const NotificationChannel& c) { return c.id == n.channelId; }))
    return false;
  // Scheduling an id again replaces the old entry.
  std::erase_if(scheduled_, [&n](const LocalNotification& s) { return s.id == n.id; });
  LocalNotification stored = n;
  if (stored.channelId.empty()) stored.channelId = channels_.front().id;
  // Stable: equal fire times keep their scheduling order.
  auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), stored,
                             [](const LocalNotification& a, const LocalNotification& b) {
                               return a.fireTimeTicks < b.fireTimeTicks;
                             });
  scheduled_.insert(at, std::move(stored));
  return true;
}

void FakeLocalNotifications::Cancel(int id) {
  Record("Cancel " + std::to_string(id));
  std::erase_if(scheduled_, [id](const LocalNotification& s) { return s.id == id; });
}

void FakeLocalNotifications::CancelAll() {
  Record("CancelAll");
  scheduled_.clear();
}

std::vector<LocalNotification> FakeLocalNotifications::Scheduled() const { return scheduled_; }

std::vector<LocalNotification> FakeLocalNotifications::Fire(std::int64_t nowTicks) {
  // Due includes the present tick: with fire times 10, 20 and 30, nowTicks 20 returns the first
  // two and leaves 30.
  auto end = std::find_if(scheduled_.begin(), scheduled_.end(),
                          [nowTicks](const LocalNotification& n) { return n.fireTimeTicks > nowTicks; });
  std::vector<LocalNotification> due(scheduled_.begin(), end);
  scheduled_.erase(scheduled_.begin(), end);
  return due;
}

}  // namespace engine

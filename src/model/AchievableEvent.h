#pragma once
// A counted goal kept in the saved profile (the daily goal slots and the team event's counter).
// The base counts nothing; each goal class overrides the hooks of the play actions it counts.
// Goals are saved with their concrete class: AchievableEventRegistry maps the class names that
// may appear in a save file to their classes (a closed list, filled at start-up).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/model/RewardData.h"
#include "src/model/VirezeType.h"

namespace Quorbit {

class JsonPath;

class AchievableEvent {
 public:
  AchievableEvent() = default;
  virtual ~AchievableEvent() = default;

  std::optional<EventRewards> reward;  // none for a team goal
  PombleType pombleType = PombleType::None;
  VirezeType virezeType = VirezeType::NONE;
  PowerUpType powerupType = PowerUpType::None;
  std::string goalId;  // the whole goal string
  std::string type;    // the goal string up to its first ':'
  std::int32_t count = 0;
  std::int32_t currentCount = 0;
  std::int32_t seed = 0;

  // The play actions, in this order; the base ignores them all.
  virtual void DegradedPomble(PombleType pomble, bool camo, bool regen);
  virtual void DestroyedPomble(bool camo, bool regen);
  virtual void StripCamo();
  virtual void UsedPowerup(PowerUpType powerup);
  virtual void WinLevel();
  virtual void FireVireze(VirezeType vireze);
  virtual void MergedVireze();
  virtual void Got100PointShot();
  virtual void ObtainedPombletonium(std::int32_t amount);

  // Sets every field; progress starts at 0.
  void Init(std::string goalId, std::string type, std::int32_t count, std::optional<EventRewards> reward,
            PombleType pombleType, VirezeType virezeType, PowerUpType powerupType, std::int32_t seed);
  // currentCount / count, not clamped.
  float GetCompletionPercent() const;

  // A copy of the same class. Every goal class overrides it (the profile copies goals with it).
  virtual std::unique_ptr<AchievableEvent> Clone() const;
  // The record's members in declaration order; a goal class with fields of its own appends them.
  virtual void WriteJsonMembers(nlohmann::ordered_json& object) const;
  // Reads the members present (missing ones keep their values).
  virtual void ReadJsonMembers(const nlohmann::ordered_json& object, const JsonPath& path);
};

// A goal slot that copies its goal (with its class) when the slot is copied.
class AchievableEventSlot {
 public:
  AchievableEventSlot() = default;
  AchievableEventSlot(std::unique_ptr<AchievableEvent> goal) : goal_(std::move(goal)) {}  // NOLINT: implicit on purpose
  AchievableEventSlot(const AchievableEventSlot& other) : goal_(CloneGoal(other.goal_.get())) {}
  AchievableEventSlot(AchievableEventSlot&&) noexcept = default;
  AchievableEventSlot& operator=(const AchievableEventSlot& other) {
    if (this != &other) goal_ = CloneGoal(other.goal_.get());
    return *this;
  }
  AchievableEventSlot& operator=(AchievableEventSlot&&) noexcept = default;
  AchievableEventSlot& operator=(std::unique_ptr<AchievableEvent> goal) {
    goal_ = std::move(goal);
    return *this;
  }

  AchievableEvent* get() const { return goal_.get(); }
  AchievableEvent* operator->() const { return goal_.get(); }
  AchievableEvent& operator*() const { return *goal_; }
  explicit operator bool() const { return goal_ != nullptr; }
  void reset() { goal_.reset(); }

 private:
  // The goal's Clone; a class that forgot to override it is reported (its copy lost its class).
  static std::unique_ptr<AchievableEvent> CloneGoal(const AchievableEvent* goal);
  std::unique_ptr<AchievableEvent> goal_;
};

class AchievableEventRegistry {
 public:
  using Factory = std::function<std::unique_ptr<AchievableEvent>()>;

  // Makes a class readable and writable under `name`; a second registration of a name or class
  // replaces the first.
  static void Register(std::string name, std::type_index type, Factory factory);
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
  }
  // A new goal of the named class, or null for a name that is not registered.
  static std::unique_ptr<AchievableEvent> Create(std::string_view name);
  // The registered name of a goal's class, or null.
  static const std::string* NameOf(const AchievableEvent& goal);
  static void ResetForTests();
};

// Registers the classes this layer defines (AchievableEvent itself). The app and tests call it at
// start-up; the goal classes register theirs beside it.
void RegisterAchievableEventTypes();

// A goal as saved: null for an empty slot; a goal whose class is not AchievableEvent starts with
// "$type" (its registered name) when the current JsonSettings write type names.
nlohmann::ordered_json WriteAchievableEvent(const AchievableEvent* goal);
// Null reads as an empty slot; "$type" is honoured when the current JsonSettings use type names,
// and a name that is not registered reads as an empty slot (with a warning). A wrong JSON kind
// throws naming the member.
std::unique_ptr<AchievableEvent> ReadAchievableEvent(const nlohmann::ordered_json& value, const JsonPath& path);

}  // namespace Quorbit

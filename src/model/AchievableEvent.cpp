/*
 * Saves, loads and copies counted goals without losing their concrete class. A process-wide list
 * pairs a name, a class and a factory, and it must be filled before goals are written or read with
 * type names. Writing looks up the name by the goal's runtime class and then lets the goal append
 * its own members. Reading goes the other way: the name selects a factory, and the new object
 * fills itself from the same JSON. Slots copy through the virtual Clone and compare classes
 * afterwards.
 */
#include "src/model/AchievableEvent.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "src/foundation/JsonSettings.h"
#include "src/foundation/OrderedJsonRead.h"

namespace Quorbit {

void AchievableEvent::DegradedPomble(PombleType, bool, bool) {}
void AchievableEvent::DestroyedPomble(bool, bool) {}
void AchievableEvent::StripCamo() {}
void AchievableEvent::UsedPowerup(PowerUpType) {}
void AchievableEvent::WinLevel() {}
void AchievableEvent::FireVireze(VirezeType) {}
void AchievableEvent::MergedVireze() {}
void AchievableEvent::Got100PointShot() {}
void AchievableEvent::ObtainedPombletonium(std::int32_t) {}

void AchievableEvent::Init(std::string goalId_, std::string type_, std::int32_t count_,
                           std::optional<EventRewards> reward_, PombleType pombleType_, VirezeType virezeType_,
                           PowerUpType powerupType_, std::int32_t seed_) {
  goalId = std::move(goalId_);
  type = std::move(type_);
  count = count_;
  reward = std::move(reward_);
  pombleType = pombleType_;
  virezeType = virezeType_;
  powerupType = powerupType_;
  seed = seed_;
  currentCount = 0;
}

// Both operands are converted before dividing, which keeps the fraction: 3 of 4 gives 0.75, where
// integer division would give 0. Going past the target shows as more than 1, so 6 of 4 gives 1.5.
float AchievableEvent::GetCompletionPercent() const {
  return static_cast<float>(currentCount) / static_cast<float>(count);
}

std::unique_ptr<AchievableEvent> AchievableEvent::Clone() const { return std::make_unique<AchievableEvent>(*this); }

void AchievableEvent::WriteJsonMembers(nlohmann::ordered_json& object) const {
  // A goal without a reward writes an explicit null, which on reading clears the reward; a missing
  // member would leave it as it was.
  object["reward"] = reward ? nlohmann::ordered_json(*reward) : nlohmann::ordered_json(nullptr);
  // The three enums are stored as their numbers, so renumbering an enumerator changes the meaning
  // of goals already saved.
  object["pombleType"] = static_cast<std::int32_t>(pombleType);
  object["virezeType"] = static_cast<std::int32_t>(virezeType);
  object["powerupType"] = static_cast<std::int32_t>(powerupType);
  object["goalId"] = goalId;
  object["type"] = type;
  object["count"] = count;
  object["currentCount"] = currentCount;
  object["seed"] = seed;
}

void AchievableEvent::ReadJsonMembers(const nlohmann::ordered_json& object, const JsonPath& path) {
  if (const auto it = object.find("reward"); it != object.end()) {
    if (it->is_null()) {
      reward.reset();
    } else {
      // Parsed into a local first, so a malformed reward that throws leaves the goal's previous
      // reward in place.
      EventRewards rewards;
      ReadJson(*it, path.Member("reward"), rewards);
      reward = std::move(rewards);
    }
  }
  OrderedJson::ReadMember(object, path, "pombleType", pombleType);
  OrderedJson::ReadMember(object, path, "virezeType", virezeType);
  OrderedJson::ReadMember(object, path, "powerupType", powerupType);
  OrderedJson::ReadMember(object, path, "goalId", goalId);
  OrderedJson::ReadMember(object, path, "type", type);
  OrderedJson::ReadMember(object, path, "count", count);
  OrderedJson::ReadMember(object, path, "currentCount", currentCount);
  OrderedJson::ReadMember(object, path, "seed", seed);
}

std::unique_ptr<AchievableEvent> AchievableEventSlot::CloneGoal(const AchievableEvent* goal) {
  if (goal == nullptr) return nullptr;
  std::unique_ptr<AchievableEvent> copy = goal->Clone();
  // typeid on the dereferenced pointers compares the runtime classes. A mismatch is only logged,
  // and the copy is still returned.
  if (!copy || typeid(*copy) != typeid(*goal))
    engine::Debug::LogError(std::string("AchievableEvent:: Clone of ") + typeid(*goal).name() +
                            " does not make its own class");
  return copy;
}

namespace {

struct Entry {
  std::string name;
  std::type_index type;
  AchievableEventRegistry::Factory factory;
};

// A function-local static is built on first use, so registering works even during static
// initialisation of another source file.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

const Entry* FindByName(std::string_view name) {
  for (const Entry& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

void AchievableEventRegistry::Register(std::string name, std::type_index type, Factory factory) {
  auto& entries = Entries();
  // Dropping matches on either key keeps names and classes unique, so both lookups have one
  // answer. One call may remove two entries: with A for X and B for Y, registering A for Y leaves
  // just that pair. This must run before the push, which moves the name the predicate reads.
  std::erase_if(entries, [&](const Entry& e) { return e.name == name || e.type == type; });
  entries.push_back(Entry{std::move(name), type, std::move(factory)});
}

std::unique_ptr<AchievableEvent> AchievableEventRegistry::Create(std::string_view name) {
  const Entry* entry = FindByName(name);
  return entry ? entry->factory() : nullptr;
}

// The pointer refers into the registry's vector, so use it before the next Register or
// ResetForTests.
const std::string* AchievableEventRegistry::NameOf(const AchievableEvent& goal) {
  const std::type_index type(typeid(goal));
  for (const Entry& e : Entries())
    if (e.type == type) return &e.name;
  return nullptr;
}

void AchievableEventRegistry::ResetForTests() { Entries().clear(); }

void RegisterAchievableEventTypes() { AchievableEventRegistry::Register<AchievableEvent>("AchievableEvent"); }

nlohmann::ordered_json WriteAchievableEvent(const AchievableEvent* goal) {
  if (goal == nullptr) return nullptr;
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  if (JsonSettings::Current().WritesTypeNames() && typeid(*goal) != typeid(AchievableEvent)) {
    if (const std::string* name = AchievableEventRegistry::NameOf(*goal)) {
      object["$type"] = *name;
    } else {
      // Saving must not fail over one goal: it is kept as a plain goal, which reloads without
      // its counting rule.
      engine::Debug::LogError(std::string("AchievableEvent:: goal class not registered, saved as a plain goal: ") +
                              typeid(*goal).name());
    }
  }
  // Runs after "$type" is set because ordered_json keeps insertion order, which puts the class
  // name ahead of the members.
  goal->WriteJsonMembers(object);
  return object;
}

std::unique_ptr<AchievableEvent> ReadAchievableEvent(const nlohmann::ordered_json& value, const JsonPath& path) {
  if (value.is_null()) return nullptr;
  const auto& object = OrderedJson::RequireObject(value, path);
  std::unique_ptr<AchievableEvent> goal;
  const auto typeIt = object.find("$type");
  // With type names switched off, a "$type" member is ignored and the goal is read as a plain
  // AchievableEvent.
  if (typeIt != object.end() && JsonSettings::Current().WritesTypeNames()) {
    std::string name;
    OrderedJson::Read(*typeIt, path.Member("$type"), name);
    goal = AchievableEventRegistry::Create(name);
    if (!goal) {
      engine::Debug::LogWarning("AchievableEvent:: unknown goal class \"" + name + "\" at " + path.ToString() +
                                ", read as an empty slot");
      return nullptr;
    }
  } else {
    goal = std::make_unique<AchievableEvent>();
  }
  // Virtual call: the object made by the factory also reads the fields its own class adds.
  goal->ReadJsonMembers(object, path);
  return goal;
}

}  // namespace Quorbit

#pragma once
// Small widgets of the play screen that show what a level asks for: the objectives banner (also
// used for the objectives-met banner), the counters that count down to zero, and the win-streak
// banner with its three tiers. Each binds its part of a view once and then shows what it is given.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "src/level/VictoryCondition.h"
#include "src/model/PombleType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class ObjectiveBanner {
 public:
  void Init(engine::Transform* container);
  void Show(const std::vector<VictoryCondition>& victoryConditions, const std::vector<PombleType>& victoryPombleTypes,
            const std::vector<std::int32_t>& victoryCounts);
  void Hide();

  engine::Ref<engine::GameObject> banner;
  std::array<engine::Ref<engine::GameObject>, 3> objectiveContainers{};
  std::array<engine::Ref<engine::Image>, 3> objectiveIcons{};
  std::array<engine::Ref<engine::Text>, 3> objectiveCounts{};
};

class ObjectiveDisplay {
 public:
  void Init(engine::Transform* container);
  void Setup(const std::vector<VictoryCondition>& victoryConditions, const std::vector<PombleType>& victoryPombleTypes,
             const std::vector<std::int32_t>& victoryCounts);
  void UpdateCounts(const std::vector<VictoryCondition>& victoryConditions,
                    const std::vector<std::int32_t>& currentVictoryCounts,
                    const std::vector<std::int32_t>& totalVictoryCounts, std::int32_t currentPombleCount);

  engine::Ref<engine::GameObject> banner;
  std::array<engine::Ref<engine::GameObject>, 3> objectiveContainers{};
  std::array<engine::Ref<engine::Animator>, 3> objectiveAnimators{};
  std::array<engine::Ref<engine::Image>, 3> objectiveIcons{};
  std::array<engine::Ref<engine::Text>, 3> objectiveCounts{};
  std::array<std::int32_t, 3> priorCounts{};
  std::array<std::int32_t, 3> cacheCounts{};
};

class StreakContainer {
 public:
  void Init(engine::Transform* container);
  void Show(int streakCount);
  void Hide();

  engine::Ref<engine::GameObject> banner;
  std::array<engine::Ref<engine::GameObject>, 3> fireTiers{}, icons{}, pips{};
};

// The icon of one objective: the plain sprite of the counted type for specific layers, the
// all-targets icon for the other conditions.
void SetObjectiveIcon(engine::Image* icon, VictoryCondition condition, PombleType type);

}  // namespace Quorbit

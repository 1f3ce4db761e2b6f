#pragma once
// The daily-goal choice: three candidates drawn from the remote templates, one per reward length
// (short, medium, long), each of a different goal type and needing nothing the player has not
// met. The draw depends only on the claimed-goals index, the templates and the seen entries, so
// reopening without choosing shows the same three. A column no template passes stays empty and
// hidden. Choosing fills the slot and moves the index; nothing is saved here. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/economy/GoalObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class AchievableEvent;
class RuzavevArededUdedur;
struct Goal;

class GoalSelectPopup {
 public:
  static constexpr std::int32_t kClaimedIndexWrap = 2147483637;

  GoalSelectPopup();
  ~GoalSelectPopup();
  GoalSelectPopup(const GoalSelectPopup&) = delete;
  GoalSelectPopup& operator=(const GoalSelectPopup&) = delete;

  void Init(engine::Transform* container, std::function<void()> onClosePopup);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }
  // Draws the three candidates and rebuilds their widgets.
  void Reveal();
  // Type words already drawn, reward length of the column, and things the player has met.
  bool CheckGoal(const Goal& goal, int i) const;
  void SetIndex(int slot) { selectedIndex = slot; }
  // Candidate `index` goes into the selected slot; a column without a candidate does nothing.
  void SelectGoal(int index);

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Transform> goalContainer;
  engine::Ref<engine::GameObject> goalPrefab;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::function<void()> onClosePopup;
  int selectedIndex = 0;
  // The candidates by column; none for a column no template passes.
  std::vector<std::unique_ptr<AchievableEvent>> currentGoals;
  std::vector<std::unique_ptr<GoalObject>> widgets;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Destroys (at the end of the frame) and hides every child of the container.
void ClearChildren(engine::Transform* container);

}  // namespace Quorbit

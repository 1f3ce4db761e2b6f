#pragma once
// The row of five shot cards: card i shows queue position i (the launch list, then the upcoming
// list). The level owns the queue and the selection; the cards only show them, mark the pair
// that can merge, animate shots, merges and heroes, and show the on-fire marks of a win streak.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "src/model/VirezeType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class GameplayUI;
class Level;
class RedererBallButton;

class VirezeButtonHandler {
 public:
  static constexpr int kCards = 5;
  static constexpr int kOnFireCards = 3;

  struct VirezeButton {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<RedererBallButton> button;
    engine::Ref<engine::Animator> selectAnimator;
    engine::Ref<engine::Animator> mergeAnimator;
    engine::Ref<engine::Animator> onFireAnimator;
    engine::Ref<engine::Image> newBackground, newIcon;
    engine::Ref<engine::Image> oldBackground, oldIcon;
    engine::Ref<engine::Text> virezeName;
    engine::Ref<engine::GameObject> nameObject;
  };

  void Init(engine::Transform* container, GameplayUI* gameplay);
  void Reveal(Level* level, const std::array<std::int32_t, 3>& onFireButtons);
  bool SelectVireze(int index, bool ignoreGameOver);
  void FireVireze();
  void UpdateVirezes(bool awardedHero);
  void MergeShots(int primaryIndex, int secondaryIndex);
  void UpdateIconsAndBackgrounds(bool checkGameOver);
  void CheckMerges(int ignoreIndex, bool checkGameOver);
  void CheckAndTriggerOnFires(const std::array<std::int32_t, 3>& onFireButtons);
  void TriggerInstaMegas();
  void Update();
  // The level is going away: nothing may read it until the next Reveal.
  void Forget() { level = nullptr; }

  GameplayUI* gameplay = nullptr;
  Level* level = nullptr;
  std::array<VirezeButton, kCards> virezeButtons{};
  std::array<std::int64_t, kOnFireCards> onFireTimers{-1, -1, -1};
  int selectedIndex = 0;
  int firedIndex = 0;
  // The kind each card shows and the one it showed before its last change, as the two faces do.
  // The InstaMegas powerup upgrades the queue, and the cards are refreshed, before the level
  // reports the powerup used: the kind before the change tells which cards it upgraded.
  std::array<std::optional<VirezeType>, kCards> shownKinds{};
  std::array<std::optional<VirezeType>, kCards> previousKinds{};

 private:
  // The shot at queue position i, none beyond both lists.
  std::optional<VirezeType> ShotAt(int i) const;
  void SetFace(int i, VirezeType type);
  void KeepOldFace(int i);
};

}  // namespace Quorbit

#pragma once
// The win panel over the play screen's "GameWon" object: the level's rewards with the bonus on
// top (granted as soon as the panel opens), the multiplier, the character this level unlocked or
// the next one to come, and the button on to the next level. Opening it also enrols the player in
// a running team event, or submits the team-goal count, in the background.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/model/VirezeType.h"
#include "src/playscreen/LossPanels.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class RuzavevArededUdedur;

class GameWonScreen {
 public:
  using Action = std::function<void()>;
  static constexpr float kDefaultMultiplier = 1.5f;

  // Binds "MainMenuButton" to returnClick and the children of the panel.
  void Init(engine::Transform* panel, Action returnClick);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) { players.player = std::move(p); }
  void Enable(int currentLevel, VirezeType unlockedVireze, int virezeMoney, int goldenPombleVirezeMoney,
              int pombletonium, int goldenPomblePombletonium, bool showPombletonium, VirezeType nextUnlockedVireze,
              int nextLevelUnlock, int gameIndex, int attemptsMade);
  void Disable();
  // Writes the level's score under the title ("LevelScore"; a panel without one shows none).
  void SetScore(int score);
  void IncreaseRewards(bool updateDisplay);
  void SetRewardDisplay();
  // Starts the team-event step and returns at once.
  void CheckEvents();
  // The step: with a team event active for this player, makes the event's team goal when the
  // profile holds none for it (sending nothing); otherwise, once the goal counted something,
  // joins the team when needed and submits the count. Network failures are logged and dropped.
  static engine::Task<> TeamEventStep(std::shared_ptr<RuzavevArededUdedur> player);
  bool IsShown() const;

  // The multiplier as shown: one decimal, or the whole number when the decimal is 0; then "x".
  static std::string MultiplierText(float m);
  // ceiling((m - 1) x amount) in single precision.
  static int Extra(float m, int amount);

  PlayerSource players;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> virezeUnlocked;
  engine::Ref<engine::Image> newVirezeImage, newVirezeBackgroundImage;
  engine::Ref<engine::Text> virezeUnlockedText;
  engine::Ref<engine::GameObject> standardRewards, standardRewardsBonusPanel;
  engine::Ref<engine::Text> standardRewardsBonusAmount;
  engine::Ref<engine::GameObject> standardRewardsStandardBonus, standardRewardsIncreasedBonus;
  engine::Ref<engine::Text> standardRewardsStandardBonusAmount, standardRewardsIncreasedBonusAmount;
  engine::Ref<engine::Text> standardVirezeMoneyEarned, standardPombletoniumEarned;
  engine::Ref<engine::GameObject> nextVirezeUnlocked;
  engine::Ref<engine::Image> nextVirezeImage, nextVirezeBackgroundImage;
  engine::Ref<engine::Text> nextVirezeText;
  engine::Ref<engine::Text> levelScore;

  int currentLevel = 0, gameIndex = 0, attemptsMade = 0;
  int awardedVirezeMoney = 0, awardedPombletonium = 0;
  int extraVirezeMoney = 0, extraPombletonium = 0;
  bool claimedReward = false;
  std::string multiplierString;
  bool increasedBonusActive = false;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit

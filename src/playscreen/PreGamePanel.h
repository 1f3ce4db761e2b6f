#pragma once
// The panel the hub opens before a level: the level's name, difficulty and win-streak meter, an
// offer to buy a full streak for vireze money, and Go. Opened by the player's Play (fromLevel
// false) or by the hub itself on arriving from a finished level (fromLevel true, with the home
// button and its pip). While a hub tutorial lets only Play through, it cannot be closed.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "src/playscreen/ObjectiveWidgets.h"
#include "src/shell/hub/MainMenuFireMeter.h"
#include "src/shell/root/UiScreens.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;

class PreGamePanel : public IPreGamePanel {
 public:
  static constexpr std::int32_t kFullStreak = 3;
  static constexpr std::int32_t kStreakFromLevel = 6;  // meter and offer from this level index on

  ~PreGamePanel() override;

  void Init(engine::Transform* container, IPreGameHost* host) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  // Shows the panel at once; the level file's difficulty follows when it is read.
  void Reveal(bool fromLevel) override;
  void Hide() override;
  bool OnGoBack() override;
  bool IsShown() const override;
  void Localize();
  void PlayLevel();
  void TryPurchaseOnFire();

  IPreGameHost* mainMenu = nullptr;
  std::shared_ptr<RuzavevArededUdedur> player;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Text> title;
  ObjectiveDisplay objectives;
  MainMenuFireMeter fireMeter;
  engine::Ref<RedererBallButton> closeBg;
  engine::Ref<RedererBallButton> closeButton;
  engine::Ref<engine::GameObject> homeButton;
  engine::Ref<engine::GameObject> pip;
  engine::Ref<engine::GameObject> pomblestonePip;
  engine::Ref<engine::GameObject> otherPip;
  engine::Ref<engine::GameObject> onFireButton;
  engine::Ref<engine::Text> onFireCost;
  engine::Ref<engine::GameObject> standardBanner;
  engine::Ref<engine::GameObject> hardBanner;
  engine::Ref<engine::GameObject> extremeBanner;

 private:
  engine::Task<> RevealAsync(bool fromLevel);
  void DecideHomePip();
  void StopLocalizing();
  std::uint64_t localizeSubscription_ = 0;
  int reveals_ = 0;  // a newer opening makes an older level read stale
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

void RegisterPreGamePanel();

}  // namespace Quorbit

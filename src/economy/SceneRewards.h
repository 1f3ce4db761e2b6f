#pragma once
// The hub's scene-progress panel over "SceneProgression": while the active scene is furnished a
// bar with five stars fills as props are bought and each reached tier is claimed in order; once
// every prop is bought and every reached tier claimed, a timed chest takes its place and can be
// opened again each time its timer runs out. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "src/shell/hub/IHubRewards.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;
class RewardPackage;

class SceneRewards : public ISceneRewards {
 public:
  struct SceneRewardFillAmounts {
    float start = 0.0f;
    float end = 0.0f;
  };
  static constexpr const char* kSceneIconPrefix = "Sprites/UI/SceneIconsSmall/";
  static constexpr const char* kSceneIconSuffix = "IconSmall.png";

  // ISceneRewards
  void Init(engine::Transform* container, IHubRewardsHost* host) override;
  // IHubPart: a layout without a host (claims are then never let through).
  void Init(engine::Transform* container) override { Init(container, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  // IHubPart: Reveal; true when the panel has a layout.
  bool Show() override;
  void Hide() override {}
  // The chest timer's text, every frame.
  void Update() override { UpdateTimerText(); }
  void Refresh() override { RefreshRewards(); }
  bool OnGoBack() override { return false; }

  void Reveal();
  void RefreshRewards();
  void UpdateTimerText();
  void ClaimProgress();
  void ClaimChest();

  // The bar's fill for the active scene, as RefreshRewards last set it.
  float Fill() const { return fill_; }

  const std::array<SceneRewardFillAmounts, 5> fillAmounts{{
      {0.0f, 0.115f}, {0.21f, 0.31f}, {0.405f, 0.497f}, {0.592f, 0.692f}, {0.786f, 0.888f}}};
  std::shared_ptr<RuzavevArededUdedur> player;
  IHubRewardsHost* mainMenu = nullptr;
  engine::Ref<engine::GameObject> fillbarObj;
  engine::Ref<engine::GameObject> progressButtonObj;
  engine::Ref<engine::GameObject> chestReadyButtonObj;
  engine::Ref<engine::GameObject> chestTimerObj;
  engine::Ref<engine::GameObject> rewardsAvailableObj;
  std::array<engine::Ref<engine::Image>, 5> rewardImages;
  engine::Ref<engine::Image> fillImage;
  std::array<engine::Ref<engine::GameObject>, 5> stars;
  engine::Ref<engine::Image> sceneItem;
  engine::Ref<RedererBallButton> claimProgressButton;
  engine::Ref<RedererBallButton> claimChestButton;
  engine::Ref<engine::Text> chestTimer;
  std::string lastScene;
  std::int32_t lastSeenPropCount = -1;

 private:
  // The small icon of a tier's package; empty when it has none.
  static std::string IconOf(const RewardPackage& package);
  std::int32_t BoughtProps() const;
  std::int32_t CollectedTiers() const;
  void SetTimerText(const std::string& text);

  std::array<engine::Ref<engine::GameObject>, 5> rewardItems_;
  std::array<std::string, 5> shownIcons_;
  std::string lastTimerText_;
  float fill_ = 0.0f;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Makes the hub build this panel for its "SceneRewards" part.
void RegisterSceneRewards();

}  // namespace Quorbit

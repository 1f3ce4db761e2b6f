#pragma once
// The pombles that float up across the hub's play mode once the player has passed the first
// levels: spawned in small bursts, pooled with their pop effects, and paying one vireze money at
// the 10th, 25th, 50th and 100th pop within a 24-hour window. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/model/PombleType.h"
#include "src/shell/hub/IHubRewards.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

class MainMenuPomble;
class MainMenuPopEffect;

class MainMenuPombleHandler : public IHubPombles {
 public:
  static constexpr std::int32_t kMinimumLevelIndex = 5;  // runs above it
  static constexpr const char* kRewardReason = "Popping Main Menu Rederer";

  MainMenuPombleHandler();
  ~MainMenuPombleHandler() override;

  // IHubPombles
  void Init(engine::Transform* container, IHubRewardsHost* host) override;
  void Reveal(std::int32_t levelIndex) override;
  void Update(float delta) override;
  // IHubPart
  void Init(engine::Transform* container) override { Init(container, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  bool Show() override;  // Reveal with the profile's level index; shows no popup
  void Hide() override {}
  void Update() override;  // with the engine's frame time
  void Refresh() override {}
  bool OnGoBack() override { return false; }

  MainMenuPomble& CreatePomble();
  MainMenuPopEffect& CreatePopEffect();
  void DegradedPomble(MainMenuPomble& pomble);
  void PoppedPomble(MainMenuPomble& pomble);
  // The pops needed for the next coin after `paid` coins in the window; 0 when none is left.
  static std::int32_t PopTarget(std::int32_t paid);

  // Kept by the pombles' click actions: a tap after the handler went does nothing.
  std::weak_ptr<const int> Alive() const { return alive_; }

  std::shared_ptr<RuzavevArededUdedur> player;
  engine::Ref<engine::Transform> container;
  IHubRewardsHost* playMode = nullptr;
  engine::Ref<engine::GameObject> pomblePrefab;
  engine::Ref<engine::GameObject> popPrefab;
  std::vector<std::unique_ptr<MainMenuPomble>> activeRederer;
  std::vector<std::unique_ptr<MainMenuPopEffect>> activePops;
  float delayTimer = 0.0f;
  float spawnTimer = 0.0f;
  std::int32_t spawnCount = 0;
  std::int32_t currentSpawnCount = 0;
  bool active = false;
  const std::array<PombleType, 5> randomTypes{PombleType::Red, PombleType::Blue, PombleType::Green,
                                              PombleType::Yellow, PombleType::Pink};

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Makes the hub build the floating pombles for its "MainMenuPombleHandler" part.
void RegisterHubPombles();

}  // namespace Quorbit

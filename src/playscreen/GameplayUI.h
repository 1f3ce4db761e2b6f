#pragma once
// The play screen as the root view builds and calls it. A level load reveals the screen (from the
// hub with navigation to "+GamePlay", not recorded in the back history; a reload in place); the
// level itself, its input and its flows grow here. Until then the screen remembers which level it
// was asked for.
#include <optional>
#include <string>

#include "src/shell/root/SceneScreen.h"

namespace Quorbit {

class GameplayUI : public SceneScreen, public IGameplayScreen {
 public:
  GameplayUI() : SceneScreen("GamePlay") {}

  engine::Task<> LoadLevel(int levelIndex, bool debug) override;
  engine::Task<> UnloadAndLoadLevel(int levelIndex) override;
  engine::Task<> LoadDebugLevel(std::string levelId, bool debug) override;
  void UnloadLevel() override;

  std::optional<int> loadedLevelIndex;
  std::string loadedLevelId;
  bool debugLevel = false;
};

// The per-theme portrait objects of the character portrait; loaded once at start-up.
class VirezePortraitHandler {
 public:
  static engine::Task<> LoadPrefabs();
  static bool Loaded() { return loaded_; }
  static void ResetForTests() { loaded_ = false; }

 private:
  static inline bool loaded_ = false;
};

void RegisterPlayScreen();

}  // namespace Quorbit

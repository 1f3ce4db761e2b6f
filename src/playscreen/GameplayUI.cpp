#include "src/playscreen/GameplayUI.h"

#include "src/shell/root/UI.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

namespace {
engine::Task<> GotoGameplay() {
  auto config = std::make_shared<BackConfig>();
  config->addToBackQueue = false;
  std::shared_ptr<TransitionManager> manager = UI::transitionManager;
  if (!manager) throw std::logic_error("GameplayUI: no transition manager");
  auto navigating = manager->GotoAddress("+GamePlay", config);  // named first: see Task.h
  co_await navigating;
}
}  // namespace

engine::Task<> GameplayUI::LoadLevel(int levelIndex, bool debug) {
  auto revealing = GotoGameplay();  // named first: see Task.h
  co_await revealing;
  loadedLevelIndex = levelIndex;
  loadedLevelId.clear();
  debugLevel = debug;
}

engine::Task<> GameplayUI::UnloadAndLoadLevel(int levelIndex) {
  UnloadLevel();
  loadedLevelIndex = levelIndex;
  co_return;
}

engine::Task<> GameplayUI::LoadDebugLevel(std::string levelId, bool debug) {
  auto revealing = GotoGameplay();  // named first: see Task.h
  co_await revealing;
  loadedLevelIndex.reset();
  loadedLevelId = std::move(levelId);
  debugLevel = debug;
}

void GameplayUI::UnloadLevel() {
  loadedLevelIndex.reset();
  loadedLevelId.clear();
}

engine::Task<> VirezePortraitHandler::LoadPrefabs() {
  // The portrait objects come with the theme assets; nothing to load until they exist.
  loaded_ = true;
  co_return;
}

void RegisterPlayScreen() {
  UiScreenRegistry::RegisterScreen("GamePlay", [] { return std::make_unique<GameplayUI>(); });
  UiScreenRegistry::RegisterLoad("VirezePortraitHandler", [] { return VirezePortraitHandler::LoadPrefabs(); });
}

}  // namespace Quorbit

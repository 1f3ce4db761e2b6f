#pragma once
// The developer view for jumping to a level by index or to a test level, and for setting the
// player's level. Built only into developer builds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/views/UiViewBase.h"

namespace engine {
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine

namespace Quorbit {

class RuzavevArededUdedur;

class LevelSelect : public UiViewBase, public IScreen {
 public:
  static constexpr const char* TestLevelFolder = "Data/LevelData/TestLevels/";
  static constexpr const char* TestLevelListAddress = "Data/LevelData/TestLevels/LevelList";
  static constexpr int RandomLevelMin = 101;
  static constexpr int RandomLevelMax = 5000;

  struct TestLevelList {
    std::vector<std::string> levelNames;
  };

  // Opens the picker from the hub: made and built under the root view's canvas on first use,
  // then navigated to. A second request while one is on its way is dropped.
  static engine::Task<> Open();
  static void ResetForTests() { opening_ = false; }

  ~LevelSelect() override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> ConstructScreen(engine::Transform* container, std::shared_ptr<GoogleMobileAdsHandler>) override {
    return Construct(container);
  }
  void SetPlayer(PlayerService*, std::shared_ptr<RuzavevArededUdedur> newPlayer) override { SetPlayer(std::move(newPlayer)); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }
  void Update(float deltaTime) override;

  engine::Task<> InitTestLevelDropdown();
  // The typed index: an optionally signed decimal integer, nothing otherwise.
  static std::optional<int> ParseLevelIndex(const std::string& text);

  void OnReturnToMainMenuClicked();
  void OnClickedPlay();
  void OnClickedSet();
  void OnClickedRandomLevel();
  void OnPlayTestLevelButtonClicked();
  void OnClickedPlayPooooomblesLevel();
  void OnClickedPlaySparseLevel();
  void OnOpenTemplateViewerButtonClicked() {}
  void OnGoToGamePlayClicked(int levelIndex);

  engine::Ref<engine::Toggle> debugToggle;
  engine::Ref<engine::InputField> input;
  engine::Ref<engine::Dropdown> testLevelSelectDropdown;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::optional<TestLevelList> testLevelList;

 private:
  bool Debug() const;
  std::optional<int> TypedIndex() const;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  engine::Task<> listLoad_;
  static inline bool opening_ = false;
};

void RegisterLevelSelect();

}  // namespace Quorbit

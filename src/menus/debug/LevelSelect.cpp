/*
 * Lets a developer start a level, or write a level index into the player's profile, from an input
 * field, a dropdown and fixed buttons. Open builds the view once, gives it the player before
 * Construct, and then navigates to it; Construct finds the widgets, wires the buttons and starts
 * the test level list loading in the background. Levels are started through UI::instance, while
 * the profile is changed directly and saved. Button actions and loads hold alive_ weakly, so they
 * stop once the view is gone.
 */
#include "src/menus/debug/LevelSelect.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/DebugLog.h"
#include "src/foundation/FindUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/UiUtil.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiViewUtil.h"

namespace Quorbit {

// Released before the members are destroyed, so an action that fires during their destruction
// already sees the view as gone.
LevelSelect::~LevelSelect() { alive_.reset(); }

std::optional<int> LevelSelect::ParseLevelIndex(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus but no plus, so the plus is skipped by hand: "+12" gives 12 and
  // "-3" gives -3.
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // An empty text, a lone "+", "12a", " 12" and a number beyond the range of int all give none.
  if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

engine::Task<> LevelSelect::Construct(engine::Transform* container) {
  std::weak_ptr<int> life = alive_;
  auto loading = UiViewUtil::LoadViewAssetFromScene(this, "LevelSelect", "LevelSelect", container);  // named first
  co_await loading;
  // The view may have been destroyed during the load, so life is tested before Root() is called.
  if (life.expired() || !Root()) co_return;
  engine::Transform* root = Root()->transform();
  debugToggle = FindUtil::Child<engine::Toggle>(root, "Toggle");
  input = FindUtil::Child<engine::InputField>(root, "LevelInput");
  testLevelSelectDropdown = FindUtil::Child<engine::Dropdown>(root, "TestLevelsDropdown");
  auto bind = [this, life](void (LevelSelect::*handler)()) {
    return [this, life, handler] {
      if (!life.expired()) (this->*handler)();
    };
  };
  UiUtil::AttachClick(root, "Back", bind(&LevelSelect::OnReturnToMainMenuClicked));
  UiUtil::AttachClick(root, "PlayButton", bind(&LevelSelect::OnClickedPlay));
  UiUtil::AttachClick(root, "SetButton", bind(&LevelSelect::OnClickedSet));
  UiUtil::AttachClick(root, "RandomLevel", bind(&LevelSelect::OnClickedRandomLevel));
  UiUtil::AttachClick(root, "PlayTestLevelButton", bind(&LevelSelect::OnPlayTestLevelButtonClicked));
  UiUtil::AttachClick(root, "RedererLevel", bind(&LevelSelect::OnClickedPlayPooooomblesLevel));
  UiUtil::AttachClick(root, "SparseLevel", bind(&LevelSelect::OnClickedPlaySparseLevel));
  UiUtil::AttachClick(root, "OpenTemplateViewerButton", bind(&LevelSelect::OnOpenTemplateViewerButtonClicked));
  // Kept in a member and not awaited, so the view can be used while the list is still loading.
  listLoad_ = InitTestLevelDropdown();
}

engine::Task<> LevelSelect::InitTestLevelDropdown() {
  std::weak_ptr<int> life = alive_;
  std::string text;
  try {
    auto loading = ResourceLoader::LoadJsonAsync(TestLevelListAddress);  // named first
    text = co_await loading;
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("LevelSelect: the test level list did not load: ") + e.what());
    co_return;
  }
  if (life.expired()) co_return;
  // Filled aside and published only when every name has decoded. If the third entry is not a
  // string, testLevelList keeps its previous state instead of holding two names.
  TestLevelList list;
  try {
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (const auto& name : doc.at("levelNames")) list.levelNames.push_back(name.get<std::string>());
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("LevelSelect: the test level list does not decode: ") + e.what());
    co_return;
  }
  testLevelList = std::move(list);
  if (engine::Dropdown* dropdown = testLevelSelectDropdown.Get()) {
    // Old options go first because the dropdown's value is later used as an index into levelNames,
    // so both must hold the same names in the same order.
    dropdown->ClearOptions();
    dropdown->AddOptions(testLevelList->levelNames);
  }
}

bool LevelSelect::Debug() const {
  // A layout without the toggle counts as debug off.
  const engine::Toggle* toggle = debugToggle.Get();
  return toggle && toggle->isOn();
}

std::optional<int> LevelSelect::TypedIndex() const {
  const engine::InputField* field = input.Get();
  return field ? ParseLevelIndex(field->text()) : std::nullopt;
}

void LevelSelect::Update(float deltaTime) {
  UiViewBase::Update(deltaTime);
  // The base update runs even before the reveal; only the Back key waits for it.
  if (!IsRevealed()) return;
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
}

void LevelSelect::OnReturnToMainMenuClicked() {
  if (UI* ui = UI::instance) ui->MoveToMainMenu(nullptr, nullptr, false, false);
}

void LevelSelect::OnClickedPlay() {
  const std::optional<int> index = TypedIndex();
  if (!index) return;
  if (UI* ui = UI::instance) ui->SelectLevel(*index, Debug());
}

void LevelSelect::OnGoToGamePlayClicked(int levelIndex) {
  if (UI* ui = UI::instance) ui->SelectLevel(levelIndex, Debug());
}

void LevelSelect::OnClickedSet() {
  const std::optional<int> index = TypedIndex();
  if (!index || !player) return;
  // The profile counts levels from 1: a lower index would leave it pointing before the first level.
  if (*index < 1) {
    DebugLog::LogWarning("LevelSelect: level index " + std::to_string(*index) + " is below 1; not set");
    return;
  }
  // Changed in memory first, then saved; without Save the new level would exist only in the loaded
  // profile.
  player->Data().levelIndex = *index;
  player->Save();
}

void LevelSelect::OnClickedRandomLevel() {
  if (!player) return;
  // The upper bound is passed as 5001 so that 5000 itself can be drawn.
  player->Data().levelIndex = engine::Random::Range(RandomLevelMin, RandomLevelMax + 1);
  player->Save();
}

void LevelSelect::OnPlayTestLevelButtonClicked() {
  // Nothing until the list has loaded and holds a name.
  if (!testLevelList || testLevelList->levelNames.empty()) return;
  const engine::Dropdown* dropdown = testLevelSelectDropdown.Get();
  // Without a dropdown the first name in the list is played.
  const int value = dropdown ? dropdown->value() : 0;
  // With three names only 0 to 2 pass; the cast below relies on this check.
  if (value < 0 || value >= static_cast<int>(testLevelList->levelNames.size())) return;
  if (UI* ui = UI::instance)
    ui->DebugSelectLevel(std::string(TestLevelFolder) + testLevelList->levelNames[static_cast<std::size_t>(value)], true);
}

void LevelSelect::OnClickedPlayPooooomblesLevel() {
  // The name is fixed, so this works before the list has loaded and also when it failed to load.
  if (UI* ui = UI::instance) ui->DebugSelectLevel(std::string(TestLevelFolder) + "Pooooombles", true);
}

void LevelSelect::OnClickedPlaySparseLevel() {
  if (UI* ui = UI::instance) ui->DebugSelectLevel(std::string(TestLevelFolder) + "DozeTest", true);
}

engine::Task<> LevelSelect::Open() {
  UI* ui = UI::instance;
  if (!ui || opening_) co_return;
  // Static, so it covers every caller. A standard exception is caught below and falls through to
  // the reset, which lets a later request try again.
  opening_ = true;
  try {
    // A view left from an earlier request is reused and goes straight to navigation, without a
    // second Construct.
    UiNode* node = ui->FindChild("LevelSelect");
    if (!node) {
      node = ui->AddChild(UiScreenRegistry::MakeScreen("LevelSelect"), "LevelSelect");
      auto* view = dynamic_cast<LevelSelect*>(node);
      engine::Canvas* canvas = UI::uiCanvas.Get();
      if (!view || !canvas) throw std::runtime_error("LevelSelect: no view or no canvas to build it under");
      view->SetPlayer(ui->player);
      auto building = view->Construct(canvas->transform());  // named first: see Task.h
      co_await building;
    }
    // The root view may have been replaced while the view was being built, so ui is compared with
    // the current instance before navigating.
    if (UI::instance == ui && UI::transitionManager) {
      auto navigating = UI::transitionManager->GotoAddress("+LevelSelect");  // named first: see Task.h
      co_await navigating;
    }
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("LevelSelect could not open: ") + e.what());
  }
  opening_ = false;
}

void RegisterLevelSelect() {
  // Must run before the first Open, which makes the view by this name and expects the result to be
  // a LevelSelect.
  UiScreenRegistry::RegisterScreen("LevelSelect", [] { return std::make_unique<LevelSelect>(); });
}

}  // namespace Quorbit

/*
 * Shows one card per listed scene and lets the player unlock a scene or move to it. Construct
 * makes the cards, Reveal sets their state from the profile, and Update keeps their reward timers
 * running. A card's click comes back to UnlockTheme or SelectTheme, which check the profile again
 * before they act. clickOptions is shared by all of this: 0 leaves everything open, any other
 * value narrows what can be clicked. Unlocking leaves a mark in the profile that makes the first
 * selection of that scene play its intro.
 */
#include "src/menus/ThemeSelect.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/model/ThemeList.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hub/UIClickOptions.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// The one scene whose card still reacts while clickOptions is restricting clicks; its absence from
// the unlocked scenes also helps decide whether the first-unlock guide runs.
constexpr const char* kParkPath = "ParkPath";

// Gives the ids as one text for analytics: "A" and "B" become "A|B", and an empty set gives an
// empty text.
std::string Joined(const ProfileTextSet& ids) {
  std::string out;
  for (const std::string& id : ids) {
    if (!out.empty()) out += '|';
    out += id;
  }
  return out;
}

// A scene without any purchase has no entry in the profile and yields an empty text. It is looked
// up with find, so asking adds no entry.
std::string JoinedProps(const PlayerProfileData& data, const std::string& scene) {
  std::string out;
  if (auto it = data.purchasedProps.find(scene); it != data.purchasedProps.end()) {
    for (const std::string& id : it->second) {
      if (!out.empty()) out += '|';
      out += id;
    }
  }
  return out;
}

engine::Task<> WaitAMillisecond() {
  auto wait = engine::Delay(1);  // named first: see Task.h
  co_await wait;
}

// Runs a copy, so an action that replaces or clears itself (or its screen) is safe.
void Raise(const std::function<void()>& action) {
  if (!action) return;
  auto copy = action;
  copy();
}

}  // namespace

ThemeSelect::ThemeSelect() : SceneScreen("ThemeSelect") {}
ThemeSelect::~ThemeSelect() { tutorialCancel.Cancel(); }

bool ThemeSelect::CanClick(UIClickOptions option, bool generalCheck) const {
  return CanClickWith(clickOptions, static_cast<std::int32_t>(option), generalCheck);
}

// With clickOptions at 0 every scene passes. Otherwise the option must be allowed and the scene
// must be the park path, so any other card is refused even when its option is set.
bool ThemeSelect::Gate(UIClickOptions option, const std::string& scene) const {
  return clickOptions == 0 || (CanClick(option, true) && scene == kParkPath);
}

// Leaves one prop out of the count, as the scene store does in its own: 3 entries give 2, 1 gives
// 0. The test for an empty list keeps the result from becoming -1.
int ThemeSelect::PropCount(const PlayerProfileData& data, const std::string& scene) {
  auto it = data.purchasedProps.find(scene);
  if (it == data.purchasedProps.end() || it->second.empty()) return 0;
  return static_cast<int>(it->second.size()) - 1;
}

engine::Task<> ThemeSelect::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::GameObject* rootObject = Root();
  if (!rootObject) throw std::runtime_error("ThemeSelect: the view asset has no root");
  engine::Transform* root = rootObject->transform();
  std::weak_ptr<const int> alive = alive_;
  auto guarded = [this, alive](void (ThemeSelect::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };
  mainMenuButtonGroup.Init(FindUtil::Child(root, "MainMenuButtons"), guarded(&ThemeSelect::OnWikiClicked),
                           guarded(&ThemeSelect::OnThemesClicked), guarded(&ThemeSelect::OnHomeClicked),
                           guarded(&ThemeSelect::OnSceneStoreClicked), guarded(&ThemeSelect::OnStoreClicked),
                           adHandler);
  // Cleared first, so constructing again starts with no old cards. The map is keyed by scene
  // alone, so a scene name has to be unique across all themes; a second one would replace the
  // first card.
  themeSelectButtons.clear();
  for (const auto& [theme, scenes] : ThemeList::completeList())
    for (const std::string& scene : scenes) SetupThemeButton(theme, scene);
  for (auto [name, handler] : {std::pair{"UnlockAll", &ThemeSelect::DebugUnlockAll},
                               std::pair{"LockAll", &ThemeSelect::DebugLockAll},
                               std::pair{"CompleteJungle", &ThemeSelect::DebugCompleteJungle}}) {
    if (RedererBallButton* b = UiUtil::AttachClick(root, name, guarded(handler))) b->gameObject()->SetActive(false);
  }
  scroll = FindUtil::Child<engine::ScrollRect>(root, "ScrollView");
  engine::Transform* panel = FindUtil::Child(root, "PanelBg");
  bgImage = panel ? FindUtil::Child<engine::Image>(panel, "Image") : nullptr;
  hudBar.Init(FindUtil::Child(root, "TopHud"));
  engine::Transform* tutorial = FindUtil::Child(root, "Tutorial");
  tutorialContainer = tutorial;
  if (tutorial) {
    tutorialAnimator = tutorial->gameObject()->GetComponent<engine::Animator>();
    tutorialSpeechBubble = FindUtil::Child<engine::Text>(tutorial, "Text");
    RedererBallButton* interactor = UiUtil::AttachClick(tutorial, "Interactor", guarded(&ThemeSelect::ClickedTutorial));
    tutorialInteractor = interactor ? interactor->gameObject() : nullptr;
    if (interactor) interactor->gameObject()->SetActive(false);
    tutorial->gameObject()->SetActive(false);
  }
}

void ThemeSelect::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  hudBar.SetPlayer(newPlayer);
  // The last use of newPlayer, so it can be moved here; the calls above need their own copies.
  mainMenuButtonGroup.SetPlayer(std::move(newPlayer));
}

ThemeSelectObject* ThemeSelect::SetupThemeButton(const std::string& theme, const std::string& scene) {
  auto card = std::make_unique<ThemeSelectObject>();
  engine::Transform* container = Root() ? FindUtil::Child(Root()->transform(), scene) : nullptr;
  std::weak_ptr<const int> alive = alive_;
  card->Init(
      container, theme, scene,
      [this, alive](const std::string& t, const std::string& s) {
        if (!alive.expired()) SelectTheme(t, s);
      },
      [this, alive](const std::string& t, const std::string& s) {
        if (!alive.expired()) UnlockTheme(t, s);
      });
  // The raw pointer is taken before the map receives the card. The map owns it, so the result is
  // valid until the card is replaced or the map is cleared.
  ThemeSelectObject* made = card.get();
  themeSelectButtons.insert_or_assign(scene, std::move(card));
  return made;
}

// The first state that fits wins: unlockable, locked, completed, available. Unlockable must be
// tested before locked, because a scene that can be unlocked now is not in unlockedScenes yet and
// would be drawn as locked.
void ThemeSelect::UpdateThemeButton(const std::string& theme, const std::string& scene) {
  auto it = themeSelectButtons.find(scene);
  if (it == themeSelectButtons.end() || !player) return;
  ThemeSelectObject& card = *it->second;
  const PlayerProfileData& data = player->Data();
  card.SetTitle();
  if (data.IsSceneUnlockable(theme, scene)) {
    card.SetUnlockable();
  } else if (!data.unlockedScenes.contains(scene)) {
    card.SetLocked();
  } else if (data.completedScenes.contains(scene)) {
    // A completed scene without a timer counts as due at 0, so its reward is ready. Due at 1000
    // with the clock at 1600 gives -600, ready; due at 2000 gives 400, not yet.
    auto timer = data.rewardTimers.find(scene);
    const std::int64_t due = timer == data.rewardTimers.end() ? 0 : timer->second.Ticks();
    card.SetCompleted(due - TimeUtil::OnlineTime().Ticks() <= 0);
  } else {
    card.SetAvailable(PropCount(data, scene));
  }
}

engine::Task<> ThemeSelect::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  NewTutorialVisit();
  for (const auto& [theme, scenes] : ThemeList::completeList())
    for (const std::string& scene : scenes) UpdateThemeButton(theme, scene);
  if (player) {
    // Only a scene of the catalogue names a picture: anything else in the profile would make up
    // an address.
    const std::string& active = player->Data().activeScene;
    bool known = false;
    for (const auto& [theme, scenes] : ThemeList::completeList())
      for (const std::string& scene : scenes) known = known || scene == active;
    if (known && bgImage) ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + active + ".png", bgImage.Get(), true);
  }
  mainMenuButtonGroup.Reveal();
  if (engine::ScrollRect* s = scroll.Get()) s->SetEnabled(true);
  hudBar.Reveal(false);
  // Both are reset before the first-unlock guide may start; done afterwards, the reset would wipe
  // any restriction the guide had set.
  runningTutorial = false;
  clickOptions = 0;
  if (player) {
    const PlayerProfileData& data = player->Data();
    if (data.completedScenes.contains("VirezeTownHall") && !data.unlockedScenes.contains(kParkPath)) RunFirstUnlock();
  }
}

void ThemeSelect::Update(float deltaTime) {
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  hudBar.Update();
  if (player) {
    const PlayerProfileData& data = player->Data();
    // Read once, so all cards are measured against the same moment. Scenes that are not completed,
    // and completed ones without a timer, get 0.
    const std::int64_t now = TimeUtil::OnlineTime().Ticks();
    for (const auto& [scene, card] : themeSelectButtons) {
      std::int64_t remaining = 0;
      if (data.completedScenes.contains(scene)) {
        auto timer = data.rewardTimers.find(scene);
        remaining = timer == data.rewardTimers.end() ? 0 : timer->second.Ticks() - now;
      }
      card->UpdateTimer(remaining);
    }
  }
  // The menu does not get the screen's own mask: any restriction at all becomes the None option,
  // and 0 leaves the menu open.
  mainMenuButtonGroup.SetClickOption(clickOptions != 0 ? ToMask(Quorbit::UIClickOptions::None) : 0);
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape) && CanClick(UIClickOptions::Home, true)) OnGoBack();
}

void ThemeSelect::UnlockTheme(const std::string& theme, const std::string& scene) {
  if (!Gate(UIClickOptions::UnlockParkPath, scene) || !player) return;
  PlayerProfileData& data = player->Data();
  // The card's look is not trusted: only a scene the profile lets the player unlock now counts.
  if (!data.IsSceneUnlockable(theme, scene)) return;
  // Takes the unlockable look off the theme's other cards. It must run before the scene is added
  // to the profile below, so that IsSceneUnlockable is asked about the same state in which those
  // cards were offered.
  for (const auto& [otherTheme, scenes] : ThemeList::completeList()) {
    for (const std::string& other : scenes) {
      if (otherTheme != theme || other == scene || !data.IsSceneUnlockable(otherTheme, other)) continue;
      if (auto it = themeSelectButtons.find(other); it != themeSelectButtons.end()) it->second->ClearUnlockable();
    }
  }
  if (auto it = themeSelectButtons.find(scene); it != themeSelectButtons.end())
    it->second->SetUnlocked(PropCount(data, scene));
  data.unlockedScenes.insert(scene);
  // SelectTheme compares against this mark to choose the intro. It is saved together with the
  // unlock, so the intro is still due after a restart.
  data.newlyUnlockedScene = scene;
  auto keep = player;  // a handler below may hand the screen another player
  keep->Save();
  // Put together before the handler runs, so the report lists the scenes as they were at this
  // unlock even if the handler changes the profile.
  const std::string joined = Joined(data.unlockedScenes);
  Raise(OnUnlockedScene);
  AnalyticsManager::UnlockScene(scene, joined);
}

// Three outcomes: the active scene just returns to the hub, a newly unlocked one plays its intro,
// and any other is loaded in the ordinary way. The player is held in keep because moving on or a
// handler may replace it.
void ThemeSelect::SelectTheme(const std::string& theme, const std::string& scene) {
  if (!Gate(UIClickOptions::GoParkPath, scene) || !player) return;
  auto keep = player;
  PlayerProfileData& data = keep->Data();
  // Only an unlocked scene can be entered, whatever the card shows.
  if (!data.unlockedScenes.contains(scene)) return;
  UI* ui = UI::instance;
  if (theme == data.activeTheme && scene == data.activeScene) {
    if (ui) ui->MoveToMainMenu();
    Raise(OnSelectScene);
    return;
  }
  // A copy, since loading a theme may change activeScene while the report still needs the old
  // name.
  const std::string previous = data.activeScene;
  if (data.newlyUnlockedScene == scene) {
    if (ui) ui->LoadNewThemeIntro(theme, scene);
    // Clearing and saving the mark makes the intro play once; the next selection of the scene
    // takes the ordinary path.
    data.newlyUnlockedScene.clear();
    keep->Save();
  } else {
    // Both lists are taken before loading starts. The completion holds copies and no pointer to
    // this screen, so it can report the change even after the screen is gone.
    const std::string props = JoinedProps(data, scene);
    const std::string previousProps = JoinedProps(data, previous);
    if (ui) {
      ui->LoadNewTheme(theme, scene, [scene, props, previous, previousProps] {
        AnalyticsManager::ChangeScene(scene, props, previous, previousProps);
      });
    }
  }
  // Raised on both paths: the first-unlock guide ends on the choice of the scene it unlocked.
  Raise(OnSelectScene);
}

// All four menu handlers here ask for the Home option, whichever screen they lead to, so a guide
// opens or closes them together.
void ThemeSelect::OnWikiClicked() {
  if (CanClick(UIClickOptions::Home, true) && UI::instance) UI::instance->MoveToWiki();
}

void ThemeSelect::OnHomeClicked() {
  if (CanClick(UIClickOptions::Home, true) && UI::instance) UI::instance->MoveToMainMenu();
}

void ThemeSelect::OnSceneStoreClicked() {
  if (CanClick(UIClickOptions::Home, true) && UI::instance) UI::instance->MoveToSceneStore();
}

void ThemeSelect::OnStoreClicked() {
  if (CanClick(UIClickOptions::Home, true) && UI::instance) UI::instance->MoveToStore();
}

void ThemeSelect::DebugUnlockAll() { WaitAMillisecond().Forget(); }
void ThemeSelect::DebugLockAll() { WaitAMillisecond().Forget(); }
void ThemeSelect::DebugCompleteJungle() { WaitAMillisecond().Forget(); }

// Goes through Raise, so a guide may set its next step or clear the slot from inside the running
// action; an empty slot is ignored.
void ThemeSelect::ClickedTutorial() { Raise(OnClickedTutorial); }

}  // namespace Quorbit

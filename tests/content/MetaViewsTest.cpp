// The scene selection screen and the encyclopedia as a player sees them: the game started as its
// executable starts it, headless with the software renderer at 540x960 on a fixed clock, the
// player loaded with a profile part way through the jungle (the town hall completed with its
// reward ahead, the park path unlocked and half decorated, entries met and one collected), then
// the scene selection, the encyclopedia's first tab and an entry's information popup. At each
// view: no missing-child log line, every visible image has a picture that loads, no text is cut
// off; and the view matches its stored image (tests/fixtures/golden/, the same tolerance as the
// other golden views; QUORBIT_UPDATE_GOLDEN=1 rewrites them).
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <optional>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/ThemeSelect.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

class MetaViewsTest : public GameViewTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-meta-"; }
  // What is drawn now of the screen: no missing picture or child, no text cut off.
  void Check(const std::string& name, engine::GameObject* root) {
    SCOPED_TRACE(name);
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/view-" + name + ".png");
    ASSERT_NE(root, nullptr);
    for (const auto& problem : DrawnProblems(root)) ADD_FAILURE() << name << ": " << problem;
    for (const auto& entry : log_->entries)
      if (entry.message.find("Could not find child") != std::string::npos ||
          entry.message.find("Could not find object") != std::string::npos)
        ADD_FAILURE() << name << ": " << entry.message;
  }
  void View(const std::string& name, engine::GameObject* root) {
    ViewAsStored(name, root);
  }
  // Start-up to the title, then the player loaded with the fixture progress.
  void StartWithProgress() {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    PlayerProfileData& data = UI::instance->player->Data();
    data.SetTutorialAsSeen(TutorialType::DedorezizizaIntro);
    data.completedScenes.insert("VirezeTownHall");
    data.rewardTimers["VirezeTownHall"] =
        DateTime(TimeUtil::OnlineTime().Ticks() + 5 * 36'000'000'000LL + 754'000'000, DateTimeKind::Utc);
    data.unlockedScenes.insert("ParkPath");
    data.purchasedProps["ParkPath"] = {"StartingObject", "RepairedObject"};
    for (const char* id : {"DartVireze", "BoomerangVireze", "BombShooter", "Red", "Blue"})
      data.seenDedorezizizaEntries.insert(id);
    data.claimedDedorezizizaEntries.insert("BoomerangVireze");
    data.totalPops["DartVireze"] = 1234;
  }
  UiViewBase& Screen(UiNode* node) { return *dynamic_cast<UiViewBase*>(node); }
};

TEST_F(MetaViewsTest, TheSceneSelectionTheEncyclopediaAndAnEntryLookAsStored) {
  StartWithProgress();
  UI::instance->MoveToThemeSelect();
  Frames(60);
  ASSERT_TRUE(Screen(UI::instance->themeSelect).IsRevealed());
  View("themeselect", Screen(UI::instance->themeSelect).Root());

  UI::instance->MoveToWiki();
  auto& wiki = *dynamic_cast<Dedoreziziza*>(UI::instance->dedoreziziza);
  Frames(20);
  for (int frame = 0; frame < 600 && wiki.building; ++frame) Frames(1);
  Frames(30);
  ASSERT_TRUE(wiki.IsRevealed());
  View("wiki", wiki.Root());

  wiki.ShowInfo(wiki.FindEntry("Virezes/DartVireze"));
  Frames(150);  // the reward pop-up and the counter have played
  for (int frame = 0; frame < 600 && wiki.building; ++frame) Frames(1);
  View("wiki-info", wiki.Root());
}

// The longest texts of the three languages fit their labels on every view.
TEST_F(MetaViewsTest, InGermanAndArabicNoTextIsCutOff) {
  for (Language language : {Language::German, Language::Arabic}) {
    const std::string tag = LanguageEnumUtils::Name(language);
    if (!UI::instance) {
      engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, tag);
      StartWithProgress();
    } else {
      auto switching = LocalizationManager::Instance()->UpdateLanguageAsync(language);  // named first: see Task.h
      for (int frame = 0; frame < 120 && !switching.IsCompleted(); ++frame) Frames(1);
    }
    ASSERT_EQ(LocalizationManager::Instance()->ActiveLanguage(), language);
    UI::instance->MoveToThemeSelect();
    Frames(60);
    Check("themeselect-" + tag, Screen(UI::instance->themeSelect).Root());
    UI::instance->MoveToWiki();
    auto& wiki = *dynamic_cast<Dedoreziziza*>(UI::instance->dedoreziziza);
    Frames(20);
    for (int frame = 0; frame < 600 && wiki.building; ++frame) Frames(1);
    Frames(30);
    Check("wiki-" + tag, wiki.Root());
    for (const char* id : {"DartVireze", "Red", "Layers"}) {
      wiki.ShowInfo(wiki.FindEntry(std::string(id == std::string("DartVireze") ? "Virezes/" : "Rederer/") + id));
      Frames(10);
      Check(std::string("wiki-info-") + tag + "-" + id, wiki.Root());
      wiki.CloseInfoPopup();
      wiki.CloseLayerPopup();
    }
    // The claims above rebuild the list; a tab press waits for the list to be quiet.
    for (int frame = 0, idle = 0; frame < 900 && idle < 4; ++frame) {
      Frames(1);
      idle = wiki.building ? 0 : idle + 1;
    }
    wiki.ShowRederer();
    ASSERT_EQ(wiki.activeType, DedorezizizaEntryType::Rederer);
    for (int frame = 0; frame < 1200 && wiki.building; ++frame) Frames(1);
    Frames(30);
    Check("wiki-pombles-" + tag, wiki.Root());
  }
}

// A character the player owns shows unlocked in the encyclopedia even before it is fired: with
// Dart, Bomb, Arbelo, Boomerang, Dodezidodid, Sefrine and Glue Gunner unlocked and only Dart seen,
// each owned character's entry shows its picture, not the locked look; the others stay locked.
TEST_F(MetaViewsTest, TheEncyclopediaShowsTheCharactersThePlayerOwnsUnlocked) {
  StartAndLoadPlayer();
  if (HasFatalFailure()) return;
  PlayerProfileData& data = UI::instance->player->Data();
  data.SetTutorialAsSeen(TutorialType::DedorezizizaIntro);
  data.unlockedTowers.clear();
  for (int kind : {0, 2, 10, 1, 8, 11, 4}) data.unlockedTowers.insert(static_cast<VirezeType>(kind));
  data.seenDedorezizizaEntries.insert("DartVireze");
  UI::instance->MoveToWiki();
  auto& wiki = *dynamic_cast<Dedoreziziza*>(UI::instance->dedoreziziza);
  auto build = [&] {
    Frames(20);
    for (int frame = 0; frame < 600 && wiki.building; ++frame) Frames(1);
    Frames(10);
  };
  build();
  ASSERT_TRUE(wiki.IsRevealed());
  // Whether the entry titled with `id`'s name shows the locked look.
  auto locked = [&](const std::string& id) -> std::optional<bool> {
    const std::string title = LocalizationManager::Instance()->GetText("Dedoreziziza." + id + ".Title");
    engine::Transform* list = wiki.buttonContainer.Get();
    for (int i = 0; list && i < list->childCount(); ++i) {
      engine::Transform* button = list->GetChild(i);
      auto* text = FindUtil::Child<engine::Text>(button, "Title", false);
      engine::Transform* lockedBg = FindUtil::Child(button, "LockedBg", false);
      if (text && lockedBg && text->text() == title) return lockedBg->gameObject()->activeSelf();
    }
    return std::nullopt;
  };
  const std::pair<const char*, bool> virezes[] = {{"DartVireze", false},  {"BombShooter", false},
                                                  {"BoomerangVireze", false}, {"DodezIdodid", false},
                                                  {"GlueGunner", false},  {"IceVireze", true}};
  // Each card as drawn: its name clear of its pip, and a locked card's "Level N" inside the
  // frame's picture, never across the frame's border.
  auto cardsKeepApart = [&] {
    engine::Transform* list = wiki.buttonContainer.Get();
    ASSERT_NE(list, nullptr);
    int pips = 0, levels = 0;
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* card = list->GetChild(i);
      if (!card->gameObject()->activeInHierarchy()) continue;
      engine::Transform* title = FindUtil::Child(card, "Title", false);
      engine::Transform* pip = FindUtil::Child(card, "CollectSpeechBubble", false);
      if (title && pip && pip->gameObject()->activeInHierarchy()) {
        ++pips;
        for (const std::string& problem : Overlapping(TextLines(title->gameObject()), Pictures(pip->gameObject())))
          ADD_FAILURE() << problem;
      }
      for (auto* level : card->gameObject()->GetComponentsInChildren<engine::Text>()) {
        if (level->gameObject()->name() != "LevelLock" || !level->isActiveAndEnabled() || level->text().empty())
          continue;
        ++levels;
        auto* icon = dynamic_cast<engine::RectTransform*>(FindUtil::Child(level->transform()->parent(), "Icon", false));
        ASSERT_NE(icon, nullptr);
        const engine::Rect inside = WorldBox(icon, icon->rect());
        for (const DrawnBox& line : TextLines(level->gameObject()))
          EXPECT_TRUE(line.box.xMin() >= inside.xMin() - 1 && line.box.xMax() <= inside.xMax() + 1 &&
                      line.box.yMin() >= inside.yMin() - 1 && line.box.yMax() <= inside.yMax() + 1)
              << line.what << " runs past its picture onto the frame";
      }
    }
    EXPECT_GT(pips, 0) << "owned characters not yet collected show their pip";
    EXPECT_GT(levels, 0) << "locked characters name their level";
  };
  for (const auto& [id, isLocked] : virezes) EXPECT_EQ(locked(id), std::optional<bool>(isLocked)) << id;
  cardsKeepApart();
  Check("wiki-owned", wiki.Root());
  wiki.ShowHeroes();
  build();
  const std::pair<const char*, bool> heroes[] = {{"Arbelo", false}, {"Sefrine", false}, {"Nuvessa", true}};
  for (const auto& [id, isLocked] : heroes) EXPECT_EQ(locked(id), std::optional<bool>(isLocked)) << id;
  cardsKeepApart();
  Check("wiki-owned-heroes", wiki.Root());
}

}  // namespace

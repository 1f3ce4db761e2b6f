// The options screen over its shipped scene inside the root view, with the shipped localization:
// the version line in each language, the back key and home with the account web view open, the
// volumes (heard at once, written whenever the screen hides), the cloud back-up's outcomes, the
// promotion button and the language popup's switches, including the ones that fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/FakeWebView.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/InternetException.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/CrossPromoPopup.h"
#include "src/menus/LanguagePopup.h"
#include "src/menus/Options.h"
#include "src/presentation/Sound.h"
#include "src/shell/startup/BuildNumber.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

namespace fs = std::filesystem;

// A player whose save and sync the test scripts: each sync waits for `sync` unless `syncError`
// is set, in which case it fails at once with that error.
class ScriptedPlayer : public RuzavevArededUdedur {
 public:
  // Counts the call and reports success, so the back-up cases can pin exactly one save for each
  // press, whatever the sync does afterwards.
  bool Save() override {
    ++saves;
    return true;
  }
  // The error is looked at when the call is made, so a test must set `syncError` before it starts
  // the back-up. Setting it later does not fail a sync that is already waiting.
  engine::Task<> Sync() override {
    ++syncs;
    if (syncError) return engine::Task<>::FromException(syncError);
    return sync.Task();
  }
  int saves = 0;
  int syncs = 0;
  std::exception_ptr syncError;
  // Shared by each waiting sync of this player: one SetResult ends them all. Tests that need a
  // sync still pending take a new player.
  engine::TaskCompletionSource<> sync;
};

class OptionsTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    // Fixed here because the expected version line is built from it: 1.4.2 with build 815 reads
    // v1.4.2.815.
    engine::Application::SetVersion("1.4.2");
    LocalizationManager::RegisterDataAsset();
    auto config = engine::AssetStore::LoadAssetAsync<LocalizationManager>("Data/Settings/LocalizationManager.asset");
    // The load finishes through the main thread's queue, so it is pumped by hand. The limit of ten
    // keeps a load that never ends from hanging the test; the status check below then reports it.
    for (int i = 0; i < 10 && !config.IsDone(); ++i) engine::MainThread::Pump();
    ASSERT_EQ(config.Status(), engine::AsyncOperationStatus::Succeeded) << config.ErrorText();
    manager = LocalizationManager::Instance();
    // A fatal failure in SetUp skips the test body but still runs TearDown, which touches
    // `manager` only when `tableRemoved` is set, so a null here does no further harm.
    ASSERT_NE(manager, nullptr);
    manager->Initialise(false);
    // The tests take English as the language they start from, so its table is read to the end
    // before a screen is built.
    Finish(manager->LoadAsync(Language::English));
    ASSERT_EQ(manager->ActiveLanguage(), Language::English);
    Sound::ResetForTests();
    Sound::Init();
    UiScreenRegistry::RegisterScreen("Options", [] { return std::make_unique<Options>(); });
  }
  void TearDown() override {
    // Only the failed-switch test edits the table. It is put back before the base tear-down,
    // because `manager` is a plain pointer to something this fixture does not own.
    if (tableRemoved) manager->supportedLanguages = savedLanguages;
    UiRootTest::TearDown();
    Sound::ResetForTests();
    OnlineUtil::ResetForTests();
    std::error_code ec;
    // Only UseBuildId sets the folder, so an empty path means there is nothing to delete. The
    // error code overload keeps a failed delete from throwing out of the tear-down.
    if (!buildDir.empty()) fs::remove_all(buildDir, ec);
  }
  template <typename T>
  void Finish(const engine::Task<T>& task) {
    // Pumps the main thread without running frames, unlike Run. It gives up silently after 200
    // rounds, so callers must check for themselves that the task completed.
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) engine::MainThread::Pump();
  }
  // Loaded, at the hub stand-in, then on the options screen as the settings button goes there.
  void Open() {
    ConstructStartAndLoad();
    ui->MoveToMainMenu();
    Run(0.2);
    // The task is dropped on purpose: the frames run next carry the move, and the reveal check
    // below shows that it arrived.
    UI::transitionManager->GotoAddress("+Options").Forget();
    Run(0.2);
    ASSERT_TRUE(Screen().IsRevealed());
  }
  // Looked up afresh on each call and not checked for null, so it may be used only while `ui` and
  // its options screen exist, not after `ui.reset()`.
  Options& Screen() { return *dynamic_cast<Options*>(ui->options); }
  bool HubShown() const { return dynamic_cast<IUiView*>(ui->mainMenu)->IsRevealed(); }
  // Searches the options screen unless `under` narrows it to one part, as for the popup's own
  // CloseButton. The result is not checked here, and a null `under` means the whole screen.
  RedererBallButton* Button(const char* name, engine::Transform* under = nullptr) {
    return FindUtil::Child<RedererBallButton>(under ? under : Screen().Root()->transform(), name, true);
  }
  std::string VersionText() {
    return FindUtil::Child<engine::Text>(Screen().Root()->transform(), "VersionText", true)->text();
  }
  std::shared_ptr<engine::FakeWebViewService> WebViews() const {
    return std::dynamic_pointer_cast<engine::FakeWebViewService>(engine::PlatformServices::WebViews());
  }
  // The build identifier read from a data folder of the test's own.
  void UseBuildId(const std::string& id) {
    // The random suffix keeps two runs on the same machine from sharing, and then deleting, each
    // other's folder.
    buildDir = fs::temp_directory_path() / ("quorbit-options-" + std::to_string(std::random_device{}()));
    fs::create_directories(buildDir / "Resources");
    std::ofstream(buildDir / "Resources" / "build-number.txt") << id;
    // Changing the path does not redraw a line that is already on screen, so the test calls
    // SetVersion after this.
    engine::Application::SetDataPath(buildDir.string());
  }
  std::shared_ptr<ScriptedPlayer> PlayerWithAccount() {
    // Having an account is what sends the back-up button to save and sync instead of the account
    // web view. The player is returned as well, so the test can read its counts and end its sync
    // later.
    auto scripted = std::make_shared<ScriptedPlayer>();
    scripted->LoadVantuAccount(std::make_shared<Tessaro::VantuAccount>(
        nullptr, nullptr,
        Tessaro::Identity("acc1", std::string("session1"), "Ann", "SC1", std::nullopt, 2, 0, std::nullopt, std::nullopt,
                          0, true, 0, std::nullopt),
        nullptr));
    Screen().SetPlayer(nullptr, scripted);
    return scripted;
  }
  // Reads the object's own active flag and not that of its parents. An empty or dead reference
  // counts as not shown.
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
  LanguagePopup& Popup() { return *Screen().languagePopup; }
  // A button without a "Selected" child counts as unmarked, so a missing mark fails a test's check
  // instead of crashing it.
  bool Marked(const char* buttonName) {
    engine::Transform* mark = FindUtil::Child(Button(buttonName)->transform(), "Selected", true);
    return mark && mark->gameObject()->activeSelf();
  }
  // Used beside Marked: that one shows the right button has the mark, while a count of 1 shows
  // that no earlier button kept it.
  int MarkCount() {
    int n = 0;
    for (const auto& choice : LanguagePopup::Choices()) n += Marked(choice.buttonName) ? 1 : 0;
    return n;
  }
  // True only if the close button and each language button match `expected`. A false answer for
  // `expected` true therefore means at least one button is held, not that all of them are.
  bool AllButtonsInteractable(bool expected) {
    if (Popup().closeButton->interactable() != expected) return false;
    for (const auto& [language, button] : Popup().languageSelectIcons)
      if (button->interactable() != expected) return false;
    return true;
  }

  // Set in SetUp from the shared instance; not owned.
  LocalizationManager* manager = nullptr;
  fs::path buildDir;
  LanguageDict savedLanguages;
  // Tells TearDown that `savedLanguages` holds a real copy. Without it, each test would end by
  // putting an empty table in place.
  bool tableRemoved = false;
};

TEST_F(OptionsTest, TheVersionLineNamesTheVersionAndBuildInTheActiveLanguage) {
  Open();
  UseBuildId("815");
  Screen().SetVersion();
  EXPECT_EQ(VersionText(), "\xC2\xA9 Quorbit Version: v1.4.2.815");
  // Every language change rewrites it with that language's word.
  for (Language language : {Language::Russian, Language::Japanese, Language::English}) {
    SCOPED_TRACE(LanguageEnumUtils::Name(language));
    auto switching = manager->UpdateLanguageAsync(language);
    Finish(switching);
    ASSERT_EQ(manager->ActiveLanguage(), language);
    EXPECT_EQ(VersionText(), "\xC2\xA9 Quorbit " + manager->GetText("Version") + ": v1.4.2.815");
  }
  // The loop takes its expected word from the same table as the screen, so a wrong table could
  // agree with itself. This literal pins the English word independently.
  EXPECT_EQ(VersionText(), "\xC2\xA9 Quorbit Version: v1.4.2.815");
}

TEST_F(OptionsTest, BackClosesAnOpenAccountViewFirstAndHomeClosesItAndGoesToTheHub) {
  Open();
  // A page that stalls keeps the view open, so there is something for the back key to close. It
  // has to be queued before the click that starts the load.
  WebViews()->loads.Push(engine::FakePageLoad{engine::FakePageLoad::Outcome::Stalls});
  Button("AccountButton")->Click(0);
  Run(0.6);
  ASSERT_NE(Screen().webviewCanceller, nullptr);
  auto view = WebViews()->LastView();
  ASSERT_NE(view, nullptr);
  // The first back is used up by the view and the screen stays; only the second one, with no view
  // left, goes to the hub.
  Screen().OnGoBack();
  Run(0.2);
  EXPECT_TRUE(view->isClosed());
  EXPECT_EQ(Screen().webviewCanceller, nullptr);
  EXPECT_TRUE(Screen().IsRevealed());
  Screen().OnGoBack();
  Run(0.2);
  EXPECT_FALSE(Screen().IsRevealed());
  EXPECT_TRUE(HubShown());

  // Home with the view open: closed, and the hub.
  UI::transitionManager->GotoAddress("+Options").Forget();
  Run(0.2);
  WebViews()->loads.Push(engine::FakePageLoad{engine::FakePageLoad::Outcome::Stalls});
  Button("AccountButton")->Click(0);
  Run(0.6);
  auto second = WebViews()->LastView();
  // Proves that a new view was opened. Were it still the first one, the closed check below would
  // pass without home doing anything.
  ASSERT_NE(second, view);
  Button("HomeButton", FindUtil::Child(Screen().Root()->transform(), "MainMenuButtons"))->Click(0);
  Run(0.3);
  EXPECT_TRUE(second->isClosed());
  EXPECT_EQ(Screen().webviewCanceller, nullptr);
  EXPECT_FALSE(Screen().IsRevealed());
  EXPECT_TRUE(HubShown());
}

TEST_F(OptionsTest, TheRowsOtherButtonsLeadNowhere) {
  Open();
  engine::Transform* row = FindUtil::Child(Screen().Root()->transform(), "MainMenuButtons");
  for (const char* name : {"WikiButton", "ThemesButton", "SceneStoreButton", "StoreButton"}) {
    Button(name, row)->Click(0);
    // Time for a move to happen, so that a button which did lead somewhere would be caught by the
    // check.
    Run(0.2);
    EXPECT_TRUE(Screen().IsRevealed()) << name;
  }
}

TEST_F(OptionsTest, VolumesAreHeardAtOnceAndWrittenWhenTheScreenHidesHoweverItIsLeft) {
  Open();
  // With the keys gone, the reads below fall back to -1, which no slider value in the cases
  // equals.
  engine::PlayerPrefs::DeleteAll();
  struct Case {
    const char* leave;
    float music, sound;
    bool muteMusic;
  };
  // Each row's music volume differs from the one before (0.3, 0.8, 0.5). That is what lets the
  // "not yet written" check tell the stored value of the last row from the new one.
  const Case cases[] = {{"back", 0.3f, 0.6f, true}, {"home", 0.8f, 0.1f, false}, {"elsewhere", 0.5f, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leave);
    // The first row starts on the screen Open left showing; each later row finds it hidden by the
    // row before and has to go back.
    if (!Screen().IsRevealed()) {
      UI::transitionManager->GotoAddress("+Options").Forget();
      Run(0.2);
    }
    Screen().musicVolumeSlider->SetValue(c.music);
    Screen().soundVolumeSlider->SetValue(c.sound);
    Screen().musicMuteBtn->SetIsOn(c.muteMusic);
    EXPECT_FLOAT_EQ(Sound::MusicVolume(), c.music);
    EXPECT_FLOAT_EQ(Sound::SoundVolume(), c.sound);
    EXPECT_EQ(Sound::MusicMuted(), c.muteMusic);
    // The service may have no music source, and then only its stored volume can be checked. With
    // one, the audible level is the slider's value scaled by the global modifier.
    if (Sound::musicSource()) {
      EXPECT_FLOAT_EQ(Sound::musicSource()->volume(), c.music * Sound::globalMusicModifier);
    }
    EXPECT_NE(engine::PlayerPrefs::GetFloat(Sound::kMusicVolumeKey, -1.0f), c.music);  // not yet written
    if (std::string(c.leave) == "back") Screen().OnGoBack();
    else if (std::string(c.leave) == "home") Screen().OnHomeClicked();
    else UI::transitionManager->GotoAddress("+Store").Forget();
    Run(0.2);
    EXPECT_FALSE(Screen().IsRevealed());
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Sound::kMusicVolumeKey, -1.0f), c.music);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Sound::kSoundVolumeKey, -1.0f), c.sound);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Sound::kMusicMutedKey, -1), c.muteMusic ? 1 : 0);
  }
  // A reveal shows the values the service holds and marks nothing changed.
  UI::transitionManager->GotoAddress("+Options").Forget();
  Run(0.2);
  // The values come from the last row above, 0.5 and muted.
  EXPECT_FLOAT_EQ(Screen().musicVolumeSlider->value(), 0.5f);
  EXPECT_TRUE(Screen().musicMuteBtn->isOn());
  EXPECT_FALSE(Sound::audioSettingsDirty);
}

TEST_F(OptionsTest, BackUpOutcomes) {
  Open();
  // No account: the account web view instead.
  WebViews()->loads.Push(engine::FakePageLoad{engine::FakePageLoad::Outcome::Stalls});
  Button("BackUpButton")->Click(0);
  Run(0.6);
  EXPECT_NE(Screen().webviewCanceller, nullptr);
  EXPECT_FALSE(Shown(Screen().backUpLoadingSpinner));
  // Closes the view, so the rows below start from a screen with nothing open.
  Screen().CancelWebviewIfOpen();
  Run(0.2);

  struct Case {
    const char* name;
    std::exception_ptr error;
    bool online;
    bool tick;
    bool noInternetPopup;
  };
  // Only a finished sync shows the tick, and only a network failure while offline opens the popup.
  // The last row is offline as well but fails for another reason, so being offline is not enough
  // by itself.
  const Case cases[] = {
      {"ok", nullptr, true, true, false},
      {"network failure, online", std::make_exception_ptr(Tessaro::NetworkException("https://vantu.test/sync", "no route")), true, false, false},
      {"network failure, offline", std::make_exception_ptr(Tessaro::NetworkException("https://vantu.test/sync", "no route")), false, false, true},
      {"other failure", std::make_exception_ptr(std::runtime_error("refused")), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The offline row leaves this popup open, and the row after it expects it closed.
    ui->internetPopup->Close();
    engine::FakeServiceSettings settings;
    settings.online = c.online;
    // The new services go in before OnlineUtil is reset, so nothing it kept from the previous row
    // decides this one.
    engine::PlatformServices::UseFakes(settings);
    OnlineUtil::ResetForTests();
    // A new player for each row starts both counts at 0 and brings a sync that has not been
    // completed yet.
    auto scripted = PlayerWithAccount();
    // The first row raises the tick, and the failing rows must not pass or fail on that leftover.
    Screen().backUpTick->SetActive(false);
    scripted->syncError = c.error;
    auto backingUp = Screen().OnBackUpClicked();
    // Only the successful row has a sync that waits. In the others it fails at once, so the
    // spinner may already be down when the call returns.
    if (!c.error) {
      EXPECT_TRUE(Shown(Screen().backUpLoadingSpinner));  // while the sync runs
      scripted->sync.SetResult();
    }
    RunUntil(backingUp);
    // Holds for the failing rows too: the handler deals with the error itself and its task does
    // not carry it on.
    ASSERT_TRUE(backingUp.IsCompletedSuccessfully());
    EXPECT_EQ(scripted->saves, 1);
    EXPECT_EQ(scripted->syncs, 1);
    EXPECT_FALSE(Shown(Screen().backUpLoadingSpinner));
    EXPECT_EQ(Shown(Screen().backUpTick), c.tick);
    EXPECT_EQ(ui->internetPopup->panel->activeSelf(), c.noInternetPopup);
  }
  // The tick is gone the next time the screen opens.
  Screen().backUpTick->SetActive(true);
  Screen().OnGoBack();
  Run(0.2);
  UI::transitionManager->GotoAddress("+Options").Forget();
  Run(0.2);
  EXPECT_FALSE(Shown(Screen().backUpTick));
}

TEST_F(OptionsTest, TwoBackUpsAtOnceEachEndWithTheSpinnerDown) {
  Open();
  auto scripted = PlayerWithAccount();
  auto first = Screen().OnBackUpClicked();
  auto second = Screen().OnBackUpClicked();
  // The second press is not refused while the first runs; both reach the player and wait on the
  // same source, so the one SetResult below ends both.
  EXPECT_EQ(scripted->syncs, 2);
  scripted->sync.SetResult();
  RunUntil(first);
  RunUntil(second);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_FALSE(Shown(Screen().backUpLoadingSpinner));
  EXPECT_TRUE(Shown(Screen().backUpTick));
}

TEST_F(OptionsTest, AScreenUnloadedWhileABackUpRunsIsLeftAlone) {
  Open();
  auto scripted = PlayerWithAccount();
  auto backingUp = Screen().OnBackUpClicked();
  Screen().Unload();
  // The back-up resumes only now, with its screen already unloaded, and must not touch the
  // screen's objects.
  scripted->sync.SetResult();
  RunUntil(backingUp);
  EXPECT_TRUE(backingUp.IsCompleted());
  EXPECT_EQ(manager->OnLanguageChanged.Count(), 0u);  // the version line no longer listens
}

TEST_F(OptionsTest, TheMoreGamesButtonRevealsThePromotionWithAFreshLoad) {
  Open();
  ASSERT_NE(Screen().crossPromoPopup, nullptr);
  EXPECT_FALSE(Screen().crossPromoPopup->IsShown());
  Button("MoreGamesButton")->Click(0);
  Run(0.5);
  EXPECT_TRUE(Screen().crossPromoPopup->IsShown());
  // The back key leaves the screen; the popup is still open when it comes back.
  Screen().OnGoBack();
  Run(0.2);
  EXPECT_FALSE(Screen().IsRevealed());
  UI::transitionManager->GotoAddress("+Options").Forget();
  Run(0.2);
  EXPECT_TRUE(Screen().crossPromoPopup->IsShown());
}

TEST_F(OptionsTest, ThePopupMarksTheActiveLanguageAndEveryButtonSwitchesToItsLanguage) {
  Open();
  Button("LanguagesButton")->Click(0);
  ASSERT_TRUE(Popup().IsShown());
  // One button for each language on offer; the loop below presses them all.
  ASSERT_EQ(Popup().languageSelectIcons.size(), 16u);
  EXPECT_TRUE(Marked("EnglishButton"));
  EXPECT_EQ(MarkCount(), 1);
  const std::string englishTitle = manager->GetText("LanguagesTitle");
  for (const auto& choice : LanguagePopup::Choices()) {
    SCOPED_TRACE(choice.buttonName);
    // Worked out before the click. For the language already in use no switch runs, so the buttons
    // are expected to be usable straight away.
    const bool change = manager->ActiveLanguage() != choice.language;
    Button(choice.buttonName)->Click(0);
    EXPECT_EQ(AllButtonsInteractable(true), !change);  // held while a switch runs
    Run(0.5);
    EXPECT_EQ(manager->ActiveLanguage(), choice.language);
    EXPECT_TRUE(AllButtonsInteractable(true));
    EXPECT_TRUE(Marked(choice.buttonName));
    EXPECT_EQ(MarkCount(), 1);
    // The screen's own captions follow.
    auto* title = FindUtil::Child<engine::Text>(FindUtil::Child(Screen().Root()->transform(), "Window"), "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), manager->GetText("OptionsTitle"));
    // Its own table, not the English fallback.
    if (choice.language != Language::English) {
      EXPECT_NE(manager->GetText("LanguagesTitle"), englishTitle);
    }
  }
  // The loop presses the choices in order and the last is Korean, so that is the name left in the
  // preferences.
  EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::kPrefKey, ""), "Korean");
}

TEST_F(OptionsTest, TheActiveLanguageAgainOnlyHoldsAndReleasesTheButtons) {
  Open();
  Button("LanguagesButton")->Click(0);
  int raised = 0;
  // Subscribed after the screen has opened, so only what the repeated choice raises is counted.
  const auto id = manager->OnLanguageChanged.Subscribe([&] { ++raised; });
  auto again = Popup().SetLanguage(Language::English);
  Finish(again);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(AllButtonsInteractable(true));
  EXPECT_TRUE(Marked("EnglishButton"));
  // The listener refers to a local variable and the manager lives on after this body, so it must
  // be removed here.
  manager->OnLanguageChanged.Unsubscribe(id);
}

TEST_F(OptionsTest, AFailedSwitchMovesTheMarkKeepsTheLanguageAndGivesTheButtonsBack) {
  Open();
  Button("LanguagesButton")->Click(0);
  struct Case {
    const char* name;
    Language language;
    std::function<void()> arrange;
  };
  savedLanguages = manager->supportedLanguages;
  // Set after the copy is taken, so TearDown can never put back a table that was not saved.
  tableRemoved = true;
  std::uint64_t thrower = 0;
  // The rows fail at different points: the language is missing from the table, its file cannot be
  // loaded, or a listener throws after the change. The last must stay last, since it leaves French
  // active and the others expect English.
  const Case cases[] = {
      {"unsupported", Language::Danish, [&] { manager->supportedLanguages.Remove(Language::Danish); }},
      {"table fails to load", Language::Swedish,
       [&] { manager->supportedLanguages.Set(Language::Swedish, {"Loc/NoSuchTable.csv", "Fonts/English"}); }},
      {"the switch throws", Language::French,
       [&] { thrower = manager->OnLanguageChanged.Subscribe([] { throw std::runtime_error("listener broke"); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous row's edit, so each row fails for its own reason only.
    manager->supportedLanguages = savedLanguages;
    c.arrange();
    Popup().Reveal();
    auto switching = Popup().SetLanguage(c.language);
    Finish(switching);
    Run(0.1);
    ASSERT_TRUE(switching.IsCompletedSuccessfully());
    EXPECT_TRUE(AllButtonsInteractable(true));
    EXPECT_EQ(MarkCount(), 1);
    if (thrower) {
      // Removed before anything else can change the language, or it would throw there too.
      manager->OnLanguageChanged.Unsubscribe(thrower);
      thrower = 0;
      continue;  // the table was read: the language changed before the listener threw
    }
    EXPECT_EQ(manager->ActiveLanguage(), Language::English);
    // The fallback is English as well, so this holds whether the key was never written or still
    // names English.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::kPrefKey, "English"), "English");
    // The mark moved to the pressed button; the next reveal marks the language in use again.
    EXPECT_FALSE(Marked("EnglishButton"));
    Popup().Close();
    EXPECT_FALSE(Popup().IsShown());
    Popup().Reveal();
    EXPECT_TRUE(Marked("EnglishButton"));
  }
  EXPECT_TRUE(log.sink().Contains("Danish is not a supported language"));
  EXPECT_TRUE(log.sink().Contains("Swedish is not a supported language"));
  EXPECT_TRUE(log.sink().Contains("listener broke"));
}

TEST_F(OptionsTest, ClosingMidSwitchDoesNothingAndAfterwardsBothWaysClose) {
  Open();
  Button("LanguagesButton")->Click(0);
  Button("GermanButton")->Click(0);
  ASSERT_TRUE(Popup().IsSwitching());
  Button("CloseBg", Popup().container.Get())->Click(0);
  Button("CloseButton", Popup().container.Get())->Click(0);
  // Called directly, past the held buttons: the refusal belongs to Close itself and not only to
  // the buttons being off.
  Popup().Close();
  EXPECT_TRUE(Popup().IsShown());
  // A second press mid-switch starts nothing.
  auto second = Popup().SetLanguage(Language::French);
  EXPECT_TRUE(second.IsCompleted());
  Run(0.5);
  EXPECT_EQ(manager->ActiveLanguage(), Language::German);
  EXPECT_FALSE(Popup().IsSwitching());
  Button("CloseBg", Popup().container.Get())->Click(0);
  EXPECT_FALSE(Popup().IsShown());
  Popup().Reveal();
  Button("CloseButton", Popup().container.Get())->Click(0);
  EXPECT_FALSE(Popup().IsShown());
  // The back key with the popup open leaves the screen; the popup is there on return.
  Popup().Reveal();
  Screen().OnGoBack();
  Run(0.2);
  EXPECT_FALSE(Screen().IsRevealed());
  UI::transitionManager->GotoAddress("+Options").Forget();
  Run(0.2);
  EXPECT_TRUE(Popup().IsShown());
}

TEST_F(OptionsTest, AScreenDestroyedMidSwitchIsLeftAlone) {
  Open();
  Button("LanguagesButton")->Click(0);
  // The task is kept by the test, so it can be followed after the popup that started it is gone.
  auto switching = Screen().languagePopup->SetLanguage(Language::German);
  // The root view lets the screens go while the switch is still reading its table.
  ui.reset();
  Finish(switching);
  EXPECT_TRUE(switching.IsCompleted());
  // The switch belongs to the manager and still takes effect; only the popup's part after it has
  // to be skipped.
  EXPECT_EQ(manager->ActiveLanguage(), Language::German);
}

}  // namespace
}  // namespace root_test

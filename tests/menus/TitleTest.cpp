// The title screen over its shipped scene inside the root view: version checks and the update
// prompt, the build label, the start road to the story or the hub, the account view and Back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FolderLock.h"
#include "tests/engine/core/LockHeldElsewhere.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/player/files/SaveTestSupport.h"
#include "engine/platform/FakeWebView.h"
#include "engine/platform/PlatformServices.h"
#include "src/menus/Title.h"
#include "src/shell/startup/BuildNumber.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/player/SaveAnswers.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// Each test here drives the title through the whole root tree: it sets up versions, player source
// or fake services first, calls ConstructAndStart, and then lets Run carry the pending work
// forward before checking what is revealed.
class TitleTest : public UiRootTest {
 protected:
  // The screen has to be registered before Construct builds the tree, and 1.4.2 is the version
  // against which the prompt cases and the label expectations are worked out.
  void SetUp() override {
    UiRootTest::SetUp();
    engine::Application::SetVersion("1.4.2");
    UiScreenRegistry::RegisterScreen("Title", [] { return std::make_unique<Title>(); });
  }
  // The opener one test installs captures a local vector by reference, so it must be gone before
  // another test could call it.
  void TearDown() override {
    engine::Application::SetUrlOpener(nullptr);
    UiRootTest::TearDown();
  }
  // Constructed and started: the title is showing, no player loaded.
  void ConstructAndStart() {
    // The ASSERTs return from this helper only, not from the test that called it.
    auto building = Construct();
    ASSERT_TRUE(building.IsCompletedSuccessfully());
    ui->Start();
    Run(1.0);
    ASSERT_TRUE(Revealed(ui->title));
  }
  // Looked up on each call, so it stays right after a test rebuilds the tree. It needs a live ui
  // whose title is a Title, since the cast result is dereferenced unchecked.
  Title& TheTitle() { return *dynamic_cast<Title*>(ui->title); }
  engine::GameObject* Child(engine::GameObject* under, const char* name) {
    engine::Transform* t = FindUtil::Child(under->transform(), name, true);
    return t ? t->gameObject() : nullptr;
  }
  // The name is searched below the given object, which is how "Cancel" can mean the button of
  // either popup. The object found must carry a RedererBallButton.
  void Click(engine::GameObject* under, const char* name) {
    engine::GameObject* go = Child(under, name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<RedererBallButton>()->Click(0);
  }
  // A null node, or one that is no IUiView, counts as not revealed, so an EXPECT_FALSE on this
  // also passes for a view that does not exist.
  static bool Revealed(UiNode* node) {
    auto* view = dynamic_cast<IUiView*>(node);
    return view && view->IsRevealed();
  }
  // Installs a fresh Sku each time, so nothing carries over from an earlier case. The title takes
  // it up at its next reveal or CheckUpgrade call. The default address is an https one, which the
  // Okay button accepts.
  static void SetVersions(std::string minimum, std::string current, std::string url = "https://store.example/q") {
    auto sku = std::make_shared<Sku>();
    sku->versions = Versions{std::move(minimum), std::move(current), std::move(url)};
    SkuSettings::SetInstance(sku);
  }
  void PressBack() {
    TheTitle().OnGoBack();
    Run(0.05);
  }
  // Null when the installed web view service is not the fake one, so callers rely on the fixture
  // having put the fake in place.
  std::shared_ptr<engine::FakeWebViewService> WebViews() const {
    return std::dynamic_pointer_cast<engine::FakeWebViewService>(engine::PlatformServices::WebViews());
  }
};

TEST(TitleVersionsTest, CompareVersionsReadsWholeNumbersAndAppendedPartsAreNewer) {
  struct Case {
    const char* current;
    const char* next;
    std::optional<int> expected;
  };
  // Parts compare as numbers, so 1.2.10 beats 1.2.9 because 10 > 9, where text order would say the
  // opposite. A missing part ranks below an explicit zero: 1.2 against 1.2.0 gives -1. An empty,
  // signed, non-numeric or overflowing part gives no answer at all, which is distinct from 0 for
  // equal.
  const Case cases[] = {
      {"1.2.3", "1.2.3", 0},  {"1.2", "1.2.0", -1},   {"1.2.0", "1.2", 1},
      {"1.2.10", "1.2.9", 1}, {"2", "1.9.9", 1},      {"1.9", "2.0", -1},
      {"1.x", "1.0", std::nullopt}, {"1.0", "", std::nullopt}, {"1..2", "1.0.2", std::nullopt},
      {"1.-1", "1.0", std::nullopt}, {"99999999999999999999", "1", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Title::CompareVersions(c.current, c.next), c.expected) << c.current << " / " << c.next;
}

TEST_F(TitleTest, TheUpdatePromptFollowsTheMinimumThenTheCurrentVersion) {
  ConstructAndStart();
  struct Case {
    const char* minimum;
    const char* current;
    bool shown;
    bool cancel;
    const char* text;
  };
  // The application is 1.4.2.
  const Case cases[] = {
      {"1.4.2", "1.4.2", false, false, ""},          {"1.5", "1.4.2", true, false, "Update now"},
      {"1.5", "1.0", true, false, "Update now"},    {"1.4", "1.4.3", true, true, "Update soon"},
      {"1.0", "1.4.1", false, false, ""},            {"1.x", "2.0", false, false, ""},
      {"1.0", "2.beta", false, false, ""},
  };
  // The minimum decides first: 1.5 is above 1.4.2, so the prompt has no Cancel, even when the
  // current version is only 1.0. With minimum 1.4 met and current 1.4.3 newer, the prompt can be
  // dismissed. If the deciding version cannot be read, as with 1.x or 2.beta, no prompt appears.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " / " + c.current);
    // Popup and text are cleared first, so that what is checked comes from this case's
    // CheckUpgrade and not from the case before.
    TheTitle().updatePopup->SetActive(false);
    TheTitle().upgradeText->SetText("");
    SetVersions(c.minimum, c.current);
    TheTitle().CheckUpgrade();
    EXPECT_EQ(TheTitle().updatePopup->activeSelf(), c.shown);
    // Cancel button and text are checked only while the prompt is up.
    if (!c.shown) continue;
    EXPECT_EQ(TheTitle().upgradeCancel->gameObject()->activeSelf(), c.cancel);
    EXPECT_EQ(TheTitle().upgradeText->text(), c.text);
  }
}

TEST_F(TitleTest, ARevealChecksTheVersionsAndNoRecordMeansNoPrompt) {
  // Set before the start and with no CheckUpgrade call in between, so the prompt can only come
  // from the reveal. 1.4.2 lies between 1.4 and 1.5, which makes it the prompt with a Cancel
  // button.
  SetVersions("1.4", "1.5");
  ConstructAndStart();
  EXPECT_TRUE(TheTitle().updatePopup->activeSelf());
  Click(TheTitle().updatePopup.Get(), "Cancel");
  EXPECT_FALSE(TheTitle().updatePopup->activeSelf());

  // A Sku whose versions were never filled in must not bring the dismissed prompt back.
  SkuSettings::SetInstance(std::make_shared<Sku>());
  TheTitle().CheckUpgrade();
  EXPECT_FALSE(TheTitle().updatePopup->activeSelf());
}

TEST_F(TitleTest, UpdateOkayOpensOnlySecureAddressesAndLeavesThePromptUp) {
  ConstructAndStart();
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  // A minimum of 2.0 is above 1.4.2, so every pass has the prompt up and its Okay button to press,
  // whatever the address.
  for (const char* url : {"https://store.example/q", "http://store.example/q", "file:///etc/passwd", ""}) {
    SetVersions("2.0", "2.0", url);
    TheTitle().CheckUpgrade();
    Click(TheTitle().updatePopup.Get(), "Okay");
    EXPECT_TRUE(TheTitle().updatePopup->activeSelf()) << url;
  }
  // Comparing the whole list shows both that the https address was opened once and that the http,
  // file and empty ones never reached the opener.
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/q"});
}

// The account button follows the identity the player service holds for the current player.
TEST_F(TitleTest, TheAccountButtonShowsTheSignedInIdentity) {
  // The process id keeps parallel runs apart, and removing the folder first clears what an earlier
  // run with the same id may have left.
  const auto folder = std::filesystem::temp_directory_path() / ("quorbit-title-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  PlayerService::SetPlayerDataRootPath(folder);
  ConstructAndStart();
  engine::GameObject* account = TheTitle().accountButton->gameObject();
  EXPECT_TRUE(Child(account, "Login")->activeSelf());
  // Pressing start loads the player; until then there is no identity file to write to.
  Click(TheTitle().Root(), "Button");
  Run(2.0);
  ASSERT_TRUE(ui->player);
  Tessaro::Identity signedIn;
  signedIn.VantuID = "acc1";
  signedIn.SessionID = "s";
  signedIn.DisplayName = "Ann";
  ui->player->IdentityFile()->Content = signedIn;
  ui->player->IdentityFile()->Save();
  // The button is refreshed by an explicit call after each change to the stored identity, both
  // here and after the data is deleted.
  TheTitle().UpdateLoginDetails();
  EXPECT_FALSE(Child(account, "Login")->activeSelf());
  ASSERT_TRUE(Child(account, "LoggedIn")->activeSelf());
  EXPECT_NE(FindUtil::Child<engine::Text>(Child(account, "LoggedIn")->transform(), "Text")->text().find("Ann"),
            std::string::npos);
  ui->playerService->DeleteAllData();
  TheTitle().UpdateLoginDetails();
  EXPECT_TRUE(Child(account, "Login")->activeSelf()) << "no player files, no identity";
  std::filesystem::remove_all(folder);
}

TEST_F(TitleTest, ConstructionWritesTheBuildLabelAndHidesDeveloperButtonsAndPopups) {
  ConstructAndStart();
  engine::GameObject* root = TheTitle().Root();
  // The build part is taken from BuildNumber, so the expectation holds for any build.
  EXPECT_EQ(FindUtil::Child<engine::Text>(root->transform(), "BuildNumber")->text(),
            "V:1.4.2." + BuildNumber::GetBuildID());
  EXPECT_FALSE(TheTitle().skipTutorial->gameObject()->activeSelf());
  EXPECT_FALSE(TheTitle().resetData->gameObject()->activeSelf());
  EXPECT_FALSE(TheTitle().quitPopup->activeSelf());
  // Nobody is signed in: the account button offers the login.
  EXPECT_TRUE(Child(TheTitle().accountButton->gameObject(), "Login")->activeSelf());
  EXPECT_FALSE(Child(TheTitle().accountButton->gameObject(), "LoggedIn")->activeSelf());
}

TEST_F(TitleTest, StartLoadsThePlayerOpensTheSessionAndEntersTheStoryForANewPlayer) {
  ConstructAndStart();
  Click(TheTitle().Root(), "Button");
  Click(TheTitle().Root(), "Button");  // a second tap while the first runs changes nothing
  Run(3.0);
  ASSERT_NE(ui->player, nullptr);
  // The title and the root view must share one player object, not hold two loads of it.
  EXPECT_EQ(TheTitle().player, ui->player);
  EXPECT_TRUE(Revealed(ui->mainMenuTutorial));
  EXPECT_FALSE(Revealed(ui->mainMenu));
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_TRUE(Noted("Purchaser.Init"));
  // Two taps were made, so exactly one session shows that the second did not begin another start.
  // The game version is the build id alone, while the client version puts 1.4.2 in front of it.
  const auto sessions = analytics->Named("StartSession");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].Get("game_version"), BuildNumber::GetBuildID());
  EXPECT_EQ(sessions[0].Get("client_version"), "1.4.2." + BuildNumber::GetBuildID());
}

TEST_F(TitleTest, StartEntersTheHubWhenTheStoryWasSeen) {
  // The source hands back this ready-made player in an already completed task, and the captured
  // pointer keeps it alive. It is installed before the tap, because the tap is what loads the
  // player.
  auto seen = std::make_shared<RuzavevArededUdedur>();
  seen->Data().SetTutorialAsSeen(TutorialType::Intro);
  PlayerService::SetPlayerSource([seen] { return engine::Task<std::shared_ptr<RuzavevArededUdedur>>::FromResult(seen); });
  ConstructAndStart();
  Click(TheTitle().Root(), "Button");
  Run(3.0);
  EXPECT_TRUE(Revealed(ui->mainMenu));
  EXPECT_FALSE(Revealed(ui->mainMenuTutorial));
  EXPECT_EQ(UI::transitionManager->GetCurrentAddress(), "+MainMenu");
  EXPECT_FALSE(Shown(ui->loading));
}

TEST_F(TitleTest, BackClosesTheAccountViewFirstThenTogglesTheQuitPopup) {
  ConstructAndStart();
  // A page that stalls keeps the account view open, so Back has something to close. It must be
  // queued before the click that starts the load.
  WebViews()->loads.Push(engine::FakePageLoad{engine::FakePageLoad::Outcome::Stalls});
  Click(TheTitle().Root(), "AccountButton");
  Run(0.6);
  // The canceller is set while the account view is open and null once it has closed.
  ASSERT_NE(TheTitle().webviewCanceller, nullptr);
  PressBack();
  Run(1.0);
  EXPECT_EQ(TheTitle().webviewCanceller, nullptr);
  // One Back press does one thing: having closed the account view, it must not open the quit popup
  // too.
  EXPECT_FALSE(TheTitle().quitPopup->activeSelf());
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_TRUE(Child(TheTitle().accountButton->gameObject(), "Login")->activeSelf());

  PressBack();
  EXPECT_TRUE(TheTitle().quitPopup->activeSelf());
  PressBack();
  EXPECT_FALSE(TheTitle().quitPopup->activeSelf());
  // The popup is opened a third time so that its own Cancel button is tried as well as Back.
  PressBack();
  Click(TheTitle().quitPopup.Get(), "Cancel");
  EXPECT_FALSE(TheTitle().quitPopup->activeSelf());
  EXPECT_FALSE(engine::Application::isQuitting());
}

TEST_F(TitleTest, ATitleDestroyedWhileStartingLeavesTheRestToTheRootView) {
  ConstructAndStart();
  Click(TheTitle().Root(), "Button");
  ui.reset();  // the whole tree goes while the curtain is coming down
  // Time runs on after the tree is gone, so work still waiting gets its chance to resume. The test
  // passes by getting through this, with no value left to check.
  Run(3.0);
  SUCCEED();
}

// The title over the player's real files, with disk errors injected where the writer works (the
// machine may run as root, which no permission stops).
class TitleProgressTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    // Process id and test name together give each test its own folder, even when several run at
    // once.
    dir_ = std::filesystem::temp_directory_path() /
           ("title-progress-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::PlayerPrefs::UseMemory();
    PlayerService::SetPlayerDataRootPath(dir_);
  }
  void TearDown() override {
    // The hook goes first, so the base teardown and later tests write normally; the folder goes
    // last.
    engine::AtomicFile::SetStepHookForTests(nullptr);
    TitleTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  static void RefuseWrites(int error) {
    // A nonzero return makes that step fail with the given errno, and 0 lets it go on. The path is
    // ignored, so every write through AtomicFile is refused until the hook is cleared.
    engine::AtomicFile::SetStepHookForTests(
        [error](engine::AtomicFile::Step step, const std::filesystem::path&) {
          return step == engine::AtomicFile::Step::CreateTemp ? error : 0;
        });
  }
  void Start() {
    Click(TheTitle().Root(), "Button");
    Run(3.0);
  }
  // The notice as the player reads it: title, text and button, or nothing when none is up.
  std::vector<std::string> Notice() {
    engine::GameObject* popup = ui->sessionIssuePopup.Get();
    // The empty list stands for no notice, whether the popup is missing or merely inactive.
    if (!popup || !popup->activeSelf()) return {};
    std::vector<std::string> out;
    for (const char* name : {"Title", "Description", "OKText"})
      out.push_back(FindUtil::Child<engine::Text>(popup->transform(), name)->text());
    return out;
  }
  // The texts come from the same lookup the game uses, so rewording a notice does not break these
  // tests. It needs a live ui.
  std::vector<std::string> Expected(const char* title, const char* text, const char* button) {
    return {ui->GetText(title), ui->GetText(text), ui->GetText(button)};
  }
  void PressNoticeButton() {
    Click(ui->sessionIssuePopup.Get(), "OKButton");
    Run(3.0);
  }
  // Searches the whole tree below dir_, so the tests need not know where the service puts the
  // profile. The path is empty when there is none.
  std::filesystem::path Profile() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
      if (entry.path().filename() == "Profile.Save") return entry.path();
    return {};
  }
  // A first run that plays and saves, ended.
  void EarlierRun() {
    ConstructAndStart();
    Start();
    ASSERT_NE(ui->player, nullptr);
    // Any level other than the 1 of a new game lets a later check tell the old progress from a
    // fresh start.
    ui->player->Data().levelIndex = 9;
    // The save has to settle before the tree is dropped, since the tests that follow read and
    // alter this file.
    ASSERT_TRUE(SaveAnswers::SaveAndSettle(*ui->player));
    ui.reset();
    PlayerService::ResetForTests();
    PlayerService::SetPlayerDataRootPath(dir_);
    UiScreenRegistry::ResetForTests();
    RegisterStandIns();
    UiScreenRegistry::RegisterScreen("Title", [] { return std::make_unique<Title>(); });
  }
  static SaveTests::Bytes Bytes(const std::filesystem::path& p) { return SaveTests::ReadBytes(p); }

  std::filesystem::path dir_;
};

// A first start in a folder that cannot be written: the curtain lifts, the player reads that
// progress cannot be saved, and Retry starts once the disk takes writes again.
TEST_F(TitleProgressTest, AFolderThatCannotBeWrittenLiftsTheCurtainAndOffersRetry) {
  for (const int error : {EROFS, ENOSPC}) {
    SCOPED_TRACE(error);
    ConstructAndStart();
    RefuseWrites(error);
    Start();
    EXPECT_FALSE(Shown(ui->loading));
    EXPECT_EQ(ui->player, nullptr);
    EXPECT_EQ(Notice(), Expected("ProgressUnsavedTitle", "ProgressUnsavedText", "Retry"));
    // The disk must take writes again before the button is pressed, or Retry would end in the same
    // notice.
    engine::AtomicFile::SetStepHookForTests(nullptr);
    PressNoticeButton();
    EXPECT_NE(ui->player, nullptr);
    EXPECT_TRUE(Revealed(ui->mainMenuTutorial));
    EXPECT_FALSE(Shown(ui->loading));
    // The second error needs a first start too, so the profile that Retry just created is removed
    // along with the tree and the service state.
    ui.reset();
    PlayerService::ResetForTests();
    PlayerService::SetPlayerDataRootPath(dir_);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}

// A save this build cannot take (a newer build's password version) is never written over: the
// player reads that the progress could not be read, and nothing replaces the file.
TEST_F(TitleProgressTest, AProfileFromANewerBuildIsRefusedAndNeverWrittenOver) {
  EarlierRun();
  const std::filesystem::path profile = Profile();
  ASSERT_FALSE(profile.empty());
  SaveTests::Bytes bytes = Bytes(profile);
  // Guards the write at index 44 below.
  ASSERT_GT(bytes.size(), 45u);
  bytes[44] = 9;  // the password version field
  SaveTests::WriteBytes(profile, bytes);

  ConstructAndStart();
  Start();
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_EQ(ui->player, nullptr);
  EXPECT_EQ(Notice(), Expected("ProgressUnreadableTitle", "ProgressUnreadableText", "Retry"));
  PressNoticeButton();  // again: still refused, still the file as it was
  EXPECT_EQ(ui->player, nullptr);
  EXPECT_EQ(Notice(), Expected("ProgressUnreadableTitle", "ProgressUnreadableText", "Retry"));
  // Equal bytes show that the file was not rewritten by either attempt, and the absent .corrupt
  // file shows it was not treated as damaged.
  EXPECT_EQ(Bytes(profile), bytes);
  EXPECT_FALSE(std::filesystem::exists(profile.string() + ".corrupt"));
}

// A damaged save is set aside (its bytes kept) and a new game begins, and the player is told.
TEST_F(TitleProgressTest, ADamagedProfileIsSetAsideAndThePlayerIsTold) {
  EarlierRun();
  const std::filesystem::path profile = Profile();
  const SaveTests::Bytes whole = Bytes(profile);
  // Keeps only the first 30 bytes, so the file ends before the version field at 44 and is damaged
  // rather than from a newer build.
  const SaveTests::Bytes damaged(whole.begin(), whole.begin() + 30);
  SaveTests::WriteBytes(profile, damaged);
  ConstructAndStart();
  Start();
  ASSERT_NE(ui->player, nullptr);
  // Level 1 and not the saved 9: a new game began.
  EXPECT_EQ(ui->player->Data().levelIndex, 1);
  EXPECT_EQ(Notice(), Expected("ProgressUnreadableTitle", "ProgressDamagedText", "Okay"));
  EXPECT_EQ(Bytes(profile.string() + ".corrupt"), damaged);
  PressNoticeButton();
  EXPECT_TRUE(Notice().empty());
}

// A second copy of the game over the same data folder: it says so and reads nothing, and starts
// once the other copy has gone.
TEST_F(TitleProgressTest, ASecondCopyOverTheSameFolderSaysSoAndStartsOnceTheFirstHasGone) {
  // Locks this process still holds are let go first, so that the other holder can take the folder.
  engine::FolderLock::ReleaseAllForTests();
  engine::testing::LockHeldElsewhere other(dir_ / "vantu");
  ASSERT_TRUE(other.Taken());
  ConstructAndStart();
  Start();
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_EQ(ui->player, nullptr);
  EXPECT_EQ(Notice(), Expected("ProgressInUseTitle", "ProgressInUseText", "Retry"));

  // The lock must be free before Retry, which tries the folder again.
  other.Release();
  PressNoticeButton();
  EXPECT_NE(ui->player, nullptr);
  engine::FolderLock::ReleaseAllForTests();
}

// A profile that plays but whose saves fail: the player is told once, and play goes on.
TEST_F(TitleProgressTest, SavesThatFailDuringPlayAreToldOnceAndPlayGoesOn) {
  EarlierRun();
  ConstructAndStart();
  Start();
  ASSERT_NE(ui->player, nullptr);
  EXPECT_TRUE(Notice().empty());
  // Refused only after the load, so there is a player to go on with and the button reads Okay, not
  // Retry.
  RefuseWrites(EROFS);
  EXPECT_FALSE(SaveAnswers::SaveAndSettle(*ui->player));
  EXPECT_EQ(Notice(), Expected("ProgressUnsavedTitle", "ProgressUnsavedText", "Okay"));
  PressNoticeButton();
  EXPECT_FALSE(SaveAnswers::SaveAndSettle(*ui->player));
  EXPECT_TRUE(Notice().empty()) << "told once";
  engine::AtomicFile::SetStepHookForTests(nullptr);
  // One save that succeeds ends the silence, so the next failure is announced again.
  EXPECT_TRUE(SaveAnswers::SaveAndSettle(*ui->player));
  RefuseWrites(ENOSPC);
  EXPECT_FALSE(SaveAnswers::SaveAndSettle(*ui->player));
  EXPECT_FALSE(Notice().empty()) << "told again once saves fail anew";
}

}  // namespace
}  // namespace root_test

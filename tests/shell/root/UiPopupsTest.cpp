// The root view's shared popups, the cancel button and the account web view behind the curtain.
#include <gtest/gtest.h>

#include "engine/platform/FakePingService.h"
#include "engine/platform/FakeWebView.h"
#include "engine/scene/RectTransform.h"
#include "src/shell/root/DataConflictResolver.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/ThemeList.h"
#include "src/player/sdk/ConflictRecords.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// Exercises the root view's popups, cancel button, save conflict panel and web view against fake
// platform services. A test loads a player through ConstructStartAndLoad, makes one UI call, then
// clicks buttons found by name in the object tree and checks visibility, callbacks and the
// returned task. Calls that return a task move on while Run or RunUntil step frames, so what they
// lead to is checked after stepping. The conflict panel tests derive from the same fixture and add
// helpers that read one half of the panel.
class UiPopupsTest : public UiRootTest {
 protected:
  // The name is searched through the whole subtree of the given object. The assert leaves only
  // this helper, so after a missing button the calling test still runs on to its own checks.
  static void ClickUnder(engine::GameObject* under, const char* name) {
    engine::Transform* found = FindUtil::Child(under->transform(), name, true);
    ASSERT_NE(found, nullptr) << name;
    found->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  }
  std::string TextOf(const char* name) const {
    return FindUtil::Child<engine::Text>(ui->sessionIssuePopup->transform(), name, true)->text();
  }
  std::shared_ptr<engine::FakeWebViewService> WebViews() const {
    return std::dynamic_pointer_cast<engine::FakeWebViewService>(engine::PlatformServices::WebViews());
  }
  // Where the okay button stands across the box, and whether the cancel text shows beside it.
  std::pair<float, bool> ButtonRow() const {
    engine::Transform* popup = ui->sessionIssuePopup->transform();
    const auto* okay = dynamic_cast<const engine::RectTransform*>(FindUtil::Child(popup, "OKButton", true));
    const engine::Transform* cancel = FindUtil::Child(popup, "CancelText", true);
    // A missing okay button gives 999, a position no test expects, so the comparison fails with a
    // readable value instead of a crash. A missing cancel text counts as hidden.
    return {okay ? okay->anchoredPosition().x : 999.0f, cancel && cancel->gameObject()->activeSelf()};
  }
  bool InternetPopupShown() const { return ui->internetPopup->panel->activeSelf(); }
};

TEST_F(UiPopupsTest, TheSessionIssuePopupRunsItsActionsBeforeHiding) {
  ConstructStartAndLoad();
  std::vector<std::string> ran;
  // Both callbacks append to the same list, so one comparison shows which of them ran, how often
  // and in what order.
  ui->InitSessionIssuePopup("Invalid data", "Your save is damaged", "Proceed", "Quit", [&] { ran.push_back("okay"); },
                            [&] { ran.push_back("cancel"); });
  EXPECT_TRUE(Shown(ui->sessionIssuePopup));
  EXPECT_EQ(TextOf("Title"), "Invalid data");
  EXPECT_EQ(TextOf("CancelText"), "Quit");
  // With two buttons the okay button stands 110 units left of centre and leaves room for the
  // cancel text.
  EXPECT_EQ(ButtonRow(), std::make_pair(-110.0f, true));
  ClickUnder(ui->sessionIssuePopup.Get(), "Close");
  // In the long form "Close" counts as cancelling: the cancel callback runs once and the popup
  // hides.
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(Shown(ui->sessionIssuePopup));

  // The short form afterwards: its "Close" only hides, the old cancel text is gone.
  ui->InitSessionIssuePopup("Session conflict", "Played elsewhere", "Proceed", [&] { ran.push_back("okay2"); });
  // The popup object is reused between calls, so these checks show that the short form overwrites
  // the texts and the layout the long form left behind.
  EXPECT_EQ(TextOf("Description"), "Played elsewhere");
  EXPECT_EQ(TextOf("CancelText"), "");
  // One button, centred: no empty place is left where the cancel text stood.
  EXPECT_EQ(ButtonRow(), std::make_pair(0.0f, false));
  ClickUnder(ui->sessionIssuePopup.Get(), "Close");
  // The list still holds the single entry from the first popup. A cancel callback surviving into
  // the short form would have added a second one here.
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(Shown(ui->sessionIssuePopup));
  ui->InitSessionIssuePopup("Session conflict", "Played elsewhere", "Proceed", [&] { ran.push_back("okay2"); });
  ClickUnder(ui->sessionIssuePopup.Get(), "OKButton");
  EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "okay2"}));
  EXPECT_FALSE(Shown(ui->sessionIssuePopup));
  // The long form again puts both back.
  ui->InitSessionIssuePopup("Invalid data", "Your save is damaged", "Proceed", "Quit", nullptr, nullptr);
  // Null callbacks are accepted when the popup is filled; nothing is clicked afterwards, so this
  // round is about the layout alone.
  EXPECT_EQ(ButtonRow(), std::make_pair(-110.0f, true));
}

TEST_F(UiPopupsTest, TheQuitPopupsButtonsHideItAndOkayQuits) {
  ConstructStartAndLoad();
  // Each of the three controls hides the popup, so it has to be shown again before the next click.
  // Okay is left for last because every round here expects that the application is not quitting.
  for (const char* name : {"CloseBg", "Close", "Cancel"}) {
    ui->quitPopup->SetActive(true);
    ClickUnder(ui->quitPopup.Get(), name);
    EXPECT_FALSE(Shown(ui->quitPopup)) << name;
    EXPECT_FALSE(engine::Application::isQuitting());
  }
  ui->quitPopup->SetActive(true);
  ClickUnder(ui->quitPopup.Get(), "Okay");
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(UiPopupsTest, TheDataConflictScreenAndTheCancelButton) {
  ConstructStartAndLoad();
  // Called without a conflict, the screen still opens and its resolver is returned.
  DataConflictResolver* resolver = ui->ShowDataConflict();
  ASSERT_NE(resolver, nullptr);
  EXPECT_TRUE(resolver->gameObject()->activeSelf());
  EXPECT_EQ(resolver->gameObject()->name(), "DataConflict");

  int cancels = 0;
  // Setting an action also brings the button up; the test never activates it by hand here. One
  // click runs the action once and hides the button again.
  ui->SetCancelAction([&] { ++cancels; });
  EXPECT_TRUE(ui->cancelButton->gameObject()->activeSelf());
  ui->cancelButton->Click(0);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(ui->cancelButton->gameObject()->activeSelf());
  // The action is cleared directly rather than through SetCancelAction, so the button has to be
  // activated by hand to get the state of a visible button with nothing behind it.
  ui->CancelSomething = nullptr;
  ui->cancelButton->gameObject()->SetActive(true);
  ui->cancelButton->Click(0);  // nothing to cancel: it only hides
  EXPECT_FALSE(ui->cancelButton->gameObject()->activeSelf());
}

TEST_F(UiPopupsTest, HasInternetAccessPingsAgainWhenForcedAndShowsThePopupWhenOffline) {
  ConstructStartAndLoad();
  auto ping = std::dynamic_pointer_cast<engine::FakePingService>(engine::PlatformServices::Ping());
  ASSERT_NE(ping, nullptr);
  auto first = ui->HasInternetAccess(true);
  RunUntil(first);
  ASSERT_TRUE(first.Result());
  // The count is taken between the two checks, because a cached answer would also return true.
  // Only a higher count afterwards proves that the forced check went out again.
  const auto pingsAfterFirst = ping->calls().size();
  auto second = ui->HasInternetAccess(true);
  RunUntil(second);
  EXPECT_TRUE(second.Result());
  EXPECT_GT(ping->calls().size(), pingsAfterFirst);
  EXPECT_FALSE(InternetPopupShown());

  engine::FakeServiceSettings offline;
  offline.online = false;
  // The answer remembered so far is true, so the first offline round has to force a new check to
  // notice the change.
  engine::PlatformServices::UseFakes(offline);
  for (int i = 0; i < 2; ++i) {
    // The popup is closed at the start of each round, so finding it open afterwards shows that
    // this round's check opened it and not the one before.
    ui->internetPopup->Close();
    auto check = ui->HasInternetAccess(i == 0);  // the earlier true is reused unless forced; a false never is
    RunUntil(check);
    EXPECT_FALSE(check.Result());
    EXPECT_TRUE(InternetPopupShown()) << i;
  }
}

TEST_F(UiPopupsTest, CancellingWhileThePageLoadsEndsQuietlyAndLowersTheCurtain) {
  ConstructStartAndLoad();
  // The outcome is queued before the web view opens, so that its page load picks it up and never
  // finishes.
  WebViews()->loads.Push(engine::FakePageLoad{engine::FakePageLoad::Outcome::Stalls});
  engine::CancellationTokenSource caller;
  auto showing = ui->ShowWebviewTillClosed(ui->player, caller.Token());
  // 0.6 seconds are 36 frames, enough for the curtain and the small loading sign to be up and the
  // view to exist while the page is still stalled.
  Run(0.6);
  EXPECT_TRUE(Shown(ui->loading));
  EXPECT_TRUE(Shown(ui->miniLoading));
  ASSERT_TRUE(ui->cancelButton->gameObject()->activeSelf());
  auto view = WebViews()->LastView();
  ASSERT_NE(view, nullptr);
  // The caller's token is never cancelled in this test; the button alone has to end the wait.
  ui->cancelButton->Click(0);
  RunUntil(showing);
  // Cancelling by the button is a normal end. The task completes successfully, so a caller
  // awaiting it needs no handling for cancellation.
  EXPECT_TRUE(showing.IsCompletedSuccessfully());
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_FALSE(Shown(ui->miniLoading));
  EXPECT_FALSE(ui->cancelButton->gameObject()->activeSelf());
  EXPECT_TRUE(view->isClosed());
}

TEST_F(UiPopupsTest, APageClosedByThePlayerEndsTheWait) {
  // The page's messages count only on the service's own host.
  Tessaro::BackendSettings settings = Tessaro::BackendSettings::Current();
  // The current settings are copied, changed in one place and set again before the view is
  // constructed, which leaves their other values as they were.
  settings.production.Api = "https://api.vantu.test";
  Tessaro::BackendSettings::Set(settings);
  ConstructStartAndLoad();
  engine::CancellationTokenSource caller;
  auto showing = ui->ShowWebviewTillClosed(ui->player, caller.Token());
  Run(0.6);
  auto view = WebViews()->LastView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isVisible());  // until the page says it is ready
  // Loaded and close are separate steps: the first only makes the page visible and leaves the wait
  // running, the second ends it.
  view->SimulateMessage("quorbit://loaded");
  Run(0.1);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(showing.IsCompleted());
  view->SimulateMessage("quorbit://close");
  RunUntil(showing);
  EXPECT_TRUE(showing.IsCompletedSuccessfully());
  EXPECT_FALSE(Shown(ui->loading));
  // The settings are global and would outlive this test. The test below needs a state with no
  // service configured.
  Tessaro::BackendSettings::ResetForTests();
}

TEST_F(UiPopupsTest, APageOutsideTheServiceCannotCloseItselfButTheCancelButtonCan) {
  ConstructStartAndLoad();  // no service configured: the desktop game's case
  engine::CancellationTokenSource caller;
  auto showing = ui->ShowWebviewTillClosed(ui->player, caller.Token());
  Run(0.6);
  auto view = WebViews()->LastView();
  ASSERT_NE(view, nullptr);
  // These are the same two messages that show and close the page in the test above. Without a
  // configured service host neither ends the wait nor closes the view.
  view->SimulateMessage("quorbit://loaded");
  view->SimulateMessage("quorbit://close");
  Run(0.1);
  EXPECT_FALSE(showing.IsCompleted());
  EXPECT_FALSE(view->isClosed());
  // The cancel button does not depend on the page's messages, so it remains the way out for a page
  // that is not listened to.
  ui->cancelButton->Click(0);
  RunUntil(showing);
  EXPECT_TRUE(showing.IsCompletedSuccessfully());
  EXPECT_TRUE(view->isClosed());
}

// The conflict panel filled from the two saves, and each choice hiding it however the sync ends.
class DataConflictPanelTest : public UiPopupsTest {
 protected:
  using Conflict = Tessaro::Players::DataConflict<PlayerProfileData>;
  // Looks in the panel held by dataResolver, so ShowDataConflict must have run first. The two
  // halves use the same child names, which is why the other helpers take a half to search in.
  engine::Transform* Half(const char* name) const {
    return FindUtil::Child(ui->dataResolver->transform(), name, true);
  }
  std::string TextUnder(engine::Transform* half, const char* name) const {
    return FindUtil::Child<engine::Text>(half, name, true)->text();
  }
  // Reads the row's own active flag, so an inactive parent does not make a row count as hidden.
  bool RowShown(engine::Transform* half, const char* name) const {
    return FindUtil::Child(half, name, true)->gameObject()->activeSelf();
  }
  // What the panel shows through the localization (its fallbacks when none is loaded).
  static std::string N0(int value) {
    // Without a localization manager the plain digits are expected, so 1234 is "1234" with no
    // grouping.
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->FormatInt(value, "N0") : std::to_string(value);
  }
  static std::string Localized(const char* key) {
    LocalizationManager* m = LocalizationManager::Instance();
    // The key itself stands in for the text when no manager exists.
    return m ? m->GetText(key) : key;
  }
  // The stamp is a tick count. Saves that differ by one tick are already ordered, which lets the
  // cases below test the smallest possible difference.
  static PlayerProfileData Save(std::int64_t stamp, int level) {
    PlayerProfileData p;
    p.timeStamp = DateTime(stamp, DateTimeKind::Utc);
    p.levelIndex = level;
    return p;
  }
  // Shared by the conflicts of a test and left pending while the panel is read, so no sync result
  // can close the panel in between.
  engine::TaskCompletionSource<bool> sync;
};

TEST_F(DataConflictPanelTest, TheLatestMarkerAndTheFigures) {
  ConstructStartAndLoad();
  const std::int64_t t = DateTime(2026, 12, 20, 9, 5, 0, DateTimeKind::Utc).Ticks();
  struct Case {
    std::optional<PlayerProfileData> local, remote;
    bool localLatest, remoteLatest;
  };
  // The first case has the local save one tick ahead, so the marker goes to the local half. When
  // one save is missing, the other takes the marker without any comparison.
  const Case cases[] = {
      {Save(t + 1, 3), Save(t, 4), true, false},
      {Save(t, 3), Save(t, 4), false, true},  // equal stamps: the cloud copy counts as the latest
      {Save(t, 3), std::nullopt, true, false},
      {std::nullopt, Save(t, 4), false, true},
  };
  // The cases run on one UI, so each call also has to undo the markers and rows of the case before
  // it.
  for (const auto& c : cases) {
    ui->ShowDataConflict(std::make_shared<Conflict>(c.local, c.remote, sync.Task()), nullptr);
    EXPECT_TRUE(ui->dataResolver->gameObject()->activeSelf());
    EXPECT_EQ(RowShown(Half("Local"), "LatestSave"), c.localLatest);
    EXPECT_EQ(RowShown(Half("Remote"), "LatestSave"), c.remoteLatest);
    // A half without a save hides its figures instead of showing zeros.
    EXPECT_EQ(RowShown(Half("Local"), "PuzzleLevelAmount"), c.local.has_value());
    EXPECT_EQ(RowShown(Half("Remote"), "DateAmount"), c.remote.has_value());
  }
  // Two props bought in one scene and one in another (each list starts with the starting object).
  PlayerProfileData rich = Save(t, 1234);
  rich.virezeMoney = 56789;
  const auto& themes = ThemeList::completeList();
  // Guards the access to the second theme below; the test needs two different scenes as keys.
  ASSERT_GE(themes.size(), 2u);
  rich.purchasedProps[themes[0].second[0]] = {"StartingObject", "Bench", "Statue"};
  rich.purchasedProps[themes[1].second[0]] = {"StartingObject", "Lamp"};
  // The first object of each list is not counted: three entries give 2, two entries give 1,
  // together 3.
  EXPECT_EQ(DataConflictResolver::CountSceneItems(rich), 3);
  ui->ShowDataConflict(std::make_shared<Conflict>(rich, Save(t, 1), sync.Task()), nullptr);
  engine::Transform* local = Half("Local");
  EXPECT_EQ(TextUnder(local, "SceneItemsAmount"), N0(3));
  EXPECT_EQ(TextUnder(local, "PuzzleLevelAmount"), N0(1234));
  EXPECT_EQ(TextUnder(local, "VirezeMoneyAmount"), N0(56789));
  // The stamp was built in UTC as 20 December 2026, 09:05, and is expected month first with no
  // shift to local time.
  EXPECT_EQ(TextUnder(local, "DateAmount"), "12/20/2026 09:05");
  EXPECT_EQ(TextUnder(local, "Title"), Localized("DataConflictLocal"));
  // Ends the sync that the conflicts above were created with, so that none of them is left waiting
  // when the test finishes.
  sync.TrySetResult(true);
}

TEST_F(DataConflictPanelTest, EachChoiceHidesThePanelAndTheCloudCopyGoesToTheTitle) {
  ConstructStartAndLoad();
  for (const bool useRemote : {false, true}) {
    // The sync fails, or is cancelled by the player service letting the player go meanwhile.
    for (const int syncEnd : {0, 1, 2}) {
      // A completion source can end only once, so every one of the six combinations gets its own
      // source and its own conflict.
      engine::TaskCompletionSource<bool> s;
      auto conflict = std::make_shared<Conflict>(Save(1, 3), Save(2, 4), s.Task());
      ui->ShowDataConflict(conflict, nullptr);
      // Emptied so that an "UnloadLevel" entry found below can only come from this round's click.
      Journal().clear();
      engine::Transform* ok = FindUtil::Child(Half(useRemote ? "Remote" : "Local"), "OKButton", true);
      ok->gameObject()->GetComponent<RedererBallButton>()->Click(0);
      // The choice is settled inside the click, before any frame runs. Its result is true for the
      // cloud copy and false for the local one.
      EXPECT_TRUE(conflict->LocalOrRemoteChoice().IsCompleted());
      EXPECT_EQ(conflict->LocalOrRemoteChoice().Result(), useRemote);
      EXPECT_TRUE(Shown(ui->miniLoading));
      // The click alone does not hide the panel. It stays under the small loading sign because the
      // sync task is still open.
      EXPECT_TRUE(ui->dataResolver->gameObject()->activeSelf());  // until the sync has ended
      if (syncEnd == 0) {
        s.TrySetResult(true);
      } else if (syncEnd == 1) {
        s.TrySetException(std::make_exception_ptr(std::runtime_error("sync broke")));
      } else {
        s.TrySetCanceled();
      }
      Run(1.0);
      EXPECT_FALSE(ui->dataResolver->gameObject()->activeSelf());
      EXPECT_FALSE(Shown(ui->miniLoading));
      // Only the cloud copy leads to an unloaded level, and it does so in all three endings. The
      // local choice leaves the level alone.
      EXPECT_EQ(Noted("UnloadLevel"), useRemote) << useRemote << syncEnd;
      // A failed sync hides the panel like the others but must also leave its message in the error
      // log.
      if (syncEnd == 1) {
        EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "sync broke"));
      }
    }
  }
}

TEST_F(UiPopupsTest, ANetworkFailureOfflineShowsTheInternetPopupBeforeTheCurtainLowers) {
  ConstructStartAndLoad();
  engine::FakeServiceSettings offline;
  offline.online = false;
  engine::PlatformServices::UseFakes(offline);
  // Two things are arranged here: the next page load fails, and the connection check that may
  // follow it finds the game offline.
  WebViews()->loads.Push(engine::FakePageLoad{engine::FakePageLoad::Outcome::Fails});
  engine::CancellationTokenSource caller;
  auto showing = ui->ShowWebviewTillClosed(ui->player, caller.Token());
  bool curtainWhenPopupCame = false;
  // Steps one frame at a time, at most 300 frames or five seconds, and stops at the first frame
  // with the popup. A longer step could pass the moment when popup and curtain are both up.
  for (int i = 0; i < 300 && !InternetPopupShown(); ++i) Run(1.0 / 60.0);
  ASSERT_TRUE(InternetPopupShown());
  // Has to be read before RunUntil, since the curtain is down once the task has ended.
  curtainWhenPopupCame = Shown(ui->loading);
  RunUntil(showing);
  EXPECT_TRUE(curtainWhenPopupCame);
  EXPECT_TRUE(showing.IsCompletedSuccessfully());
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_TRUE(InternetPopupShown());
}

TEST_F(UiPopupsTest, ANewerWebViewCancelsTheOlderAndTheOldTokenCannotCloseIt) {
  ConstructStartAndLoad();
  engine::CancellationTokenSource first, second;
  auto one = ui->ShowWebviewTillClosed(ui->player, first.Token());
  Run(0.6);
  auto firstView = WebViews()->LastView();
  // The second view is requested while the first is still open, with a token of its own, so each
  // caller can be cancelled separately.
  auto two = ui->ShowWebviewTillClosed(ui->player, second.Token());
  Run(0.6);
  RunUntil(one);
  // The replaced call ends successfully, just as one ended by the cancel button does.
  EXPECT_TRUE(one.IsCompletedSuccessfully());
  EXPECT_TRUE(firstView->isClosed());
  auto secondView = WebViews()->LastView();
  ASSERT_NE(secondView, firstView);
  EXPECT_FALSE(secondView->isClosed());

  // The first call is already over, so its token must have no hold on the view that took its
  // place.
  first.Cancel();  // the old caller gives up later
  Run(0.1);
  EXPECT_FALSE(secondView->isClosed());
  EXPECT_FALSE(two.IsCompleted());
  second.Cancel();
  RunUntil(two);
  EXPECT_TRUE(two.IsCompletedSuccessfully());
  EXPECT_TRUE(secondView->isClosed());
}

TEST_F(UiPopupsTest, AnUnexpectedWebViewFailureStillLowersTheCurtainAndReachesTheCaller) {
  ConstructStartAndLoad();
  ui->player.reset();  // fine: the page opens without a device id
  engine::PlatformServices::SetWebViews(nullptr);
  // Throws while the view is being created, which is neither a cancellation nor a failed page
  // load.
  struct Broken : engine::IWebViewService {
    std::shared_ptr<engine::IWebView> Create() override { throw std::runtime_error("web view crashed"); }
  };
  engine::PlatformServices::SetWebViews(std::make_shared<Broken>());
  engine::CancellationTokenSource caller;
  auto showing = ui->ShowWebviewTillClosed(nullptr, caller.Token());
  RunUntil(showing);
  // Unlike a cancellation, this error reaches the caller as a faulted task. The checks below show
  // that the curtain, the loading sign and the cancel button are put away all the same.
  EXPECT_TRUE(showing.IsFaulted());
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_FALSE(Shown(ui->miniLoading));
  EXPECT_FALSE(ui->cancelButton->gameObject()->activeSelf());
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "web view crashed"));
}

}  // namespace
}  // namespace root_test

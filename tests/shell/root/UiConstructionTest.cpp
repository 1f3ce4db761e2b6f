// Building the root view, starting it and driving its frames.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "src/presentation/Sound.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// The back history as plain addresses, oldest first, so that tests can compare it with a list of
// strings.
std::vector<std::string> History() {
  std::vector<std::string> out;
  for (const auto& entry : UI::transitionManager->backHistory) out.push_back(entry.address);
  return out;
}

TEST_F(UiRootTest, ConstructionBuildsEveryScreenInOrderAndReportsEachStep) {
  std::vector<std::pair<float, std::string>> reports;
  auto building = Construct([&](float p, const std::string& m) { reports.emplace_back(p, m); });
  // No frame is run before this check: with the fixture's fakes the whole construction finishes
  // inside the call.
  ASSERT_TRUE(building.IsCompletedSuccessfully()) << (building.IsFaulted() ? "faulted" : "pending");

  std::vector<std::string> ids;
  for (const auto& child : ui->children()) ids.push_back(child->id);
  // The order is more than looks, because the root passes its updates to the children in the order
  // they were added.
  EXPECT_EQ(ids, (std::vector<std::string>{"Title", "MainMenu", "Options", "MainMenuTutorial", "SceneIntro", "Store",
                                           "SceneStore", "ThemeSelect", "Dedoreziziza", "Goals", "Events",
                                           "GamePlay"}));
  EXPECT_EQ(UI::instance, ui.get());
  EXPECT_EQ(UI::uiRootNode, ui.get());

  ASSERT_EQ(reports.size(), 23u);
  // Step k of 24 is reported as k/24: Title at 0, the theme data at 12/24 = 0.5 and the purchaser
  // at 22/24, about 0.92. Construction itself never reports 1.
  for (std::size_t k = 0; k < reports.size(); ++k) EXPECT_FLOAT_EQ(reports[k].first, k / 24.0f) << k;
  EXPECT_EQ(reports[0].second, "Loading UI - Title");
  EXPECT_EQ(reports[11].second, "Loading UI - Gameplay");
  EXPECT_EQ(reports[12].second, "Loading Theme Data");
  EXPECT_EQ(reports[21].second, "Loading VirezePortraitHandler");
  EXPECT_EQ(reports[22].second, "Loading UI - Purchaser");

  // The advertisement handler reaches only the screens that show advertisements.
  std::vector<std::string> withHandler;
  for (const auto& child : ui->children())
    if (dynamic_cast<SceneScreen*>(child.get())->adHandler) withHandler.push_back(child->id);
  // Title, MainMenuTutorial, SceneIntro and Events are left without the handler.
  EXPECT_EQ(withHandler, (std::vector<std::string>{"MainMenu", "Options", "Store", "SceneStore", "ThemeSelect",
                                                   "Dedoreziziza", "Goals", "GamePlay"}));

  engine::Transform* canvas = UI::uiCanvas->transform();
  std::vector<std::string> front;
  // Counted from the end, so the screens and other objects ahead of these eleven do not matter.
  // Their order among themselves does.
  for (int i = canvas->childCount() - 11; i < canvas->childCount(); ++i)
    front.push_back(canvas->GetChild(i)->gameObject()->name());
  EXPECT_EQ(front, (std::vector<std::string>{"OutOfLives", "PurchasePopups", "LoadingLarge", "AdPanel", "DataConflict",
                                             "InternetConnectionPopup", "SessionIssue", "Popup", "ErrorText",
                                             "LoadingDart", "CancelButton"}));
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_TRUE(Sound::IsInitialised());
  EXPECT_NE(ui->playerService.Get(), nullptr);
  // The main menu is entered in the history during construction, before any screen has been shown.
  EXPECT_EQ(History(), std::vector<std::string>{"+MainMenu"});
  EXPECT_FALSE(ui->Root()->activeSelf());  // until Start
}

TEST_F(UiRootTest, WithoutAReporterNothingIsReported) {
  auto building = Construct(nullptr);
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  // Every data load still ran, in order.
  std::vector<std::string> loads;
  // rfind with position 0 is a starts-with test, and substr(5) drops the "load " prefix: "load
  // ThemeData" becomes "ThemeData".
  for (const auto& entry : Journal())
    if (entry.rfind("load ", 0) == 0) loads.push_back(entry.substr(5));
  EXPECT_EQ(loads, std::vector<std::string>(std::begin(kLoads), std::end(kLoads)));
}

TEST_F(UiRootTest, TheCameraShowsAtLeastTheLevelsWidthAndAFixedHeight) {
  struct Case {
    int width, height;
    float size;
  };
  // Taking the size as half the visible height, 500x1000 shows 2400 units by 1200 across, and
  // 750x1000 about 2133 by 1600. The narrower screen gets the larger size so that the width still
  // fits.
  for (const Case& c : {Case{500, 1000, 1200.0f}, Case{750, 1000, 1066.6666f}}) {
    engine::Screen::SetSize(c.width, c.height);
    auto building = Construct();
    ASSERT_TRUE(building.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(ui->uiCamera->orthographicSize(), c.size) << c.width << "x" << c.height;
    // The root must be gone before the static state is reset, and both before the next case builds
    // a new root.
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiRootTest, AFailedStepStopsConstructionThereKeepingWhatWasBuilt) {
  // An empty factory under a known id makes the creation of that one screen fail, while the others
  // stay as registered.
  UiScreenRegistry::RegisterScreen("Goals", nullptr);
  auto building = Construct();
  ASSERT_TRUE(building.IsFaulted());
  try {
    // Result() rethrows the exception that the task stored. Its message has to name the screen
    // that failed.
    building.Result();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"Goals\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(ui->children().size(), 9u);  // Title .. Dedoreziziza
  // Events comes after Goals, and the data loads come after all the screens, so neither was
  // reached.
  EXPECT_EQ(ui->events, nullptr);
  EXPECT_FALSE(Noted("load ThemeData"));
}

TEST_F(UiRootTest, AFailedDataLoadStopsTheLoadsAfterIt) {
  // The loads run one after another: RedereRpriteLoader before this one, VirezeSpriteLoader after
  // it.
  failingLoad = "ObstacleSpriteLoader";
  auto building = Construct();
  ASSERT_TRUE(building.IsFaulted());
  EXPECT_TRUE(Noted("load RedereRpriteLoader"));
  EXPECT_FALSE(Noted("load VirezeSpriteLoader"));
  // All twelve screens are there, because they are built before the first data load.
  EXPECT_EQ(ui->children().size(), 12u);
  EXPECT_FALSE(Sound::IsInitialised());  // the shared popups were never wired
}

TEST_F(UiRootTest, StartShowsTheTitleWithEveryPopupHiddenAndStartsThePlaylist) {
  auto building = Construct();
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  ui->Start();
  // Start shows the title through asynchronous work, so a little time has to pass before the
  // result can be read.
  Run(0.1);
  EXPECT_TRUE(ui->Root()->activeSelf());
  EXPECT_TRUE(ui->IsRevealed());
  EXPECT_TRUE(dynamic_cast<IUiView*>(ui->title)->IsRevealed());
  EXPECT_FALSE(dynamic_cast<IUiView*>(ui->mainMenu)->IsRevealed());
  // The title goes on top of the main menu's entry, which has been there since construction,
  // although the main menu itself is not revealed.
  EXPECT_EQ(History(), (std::vector<std::string>{"+MainMenu", "+Title"}));
  for (const auto* popup : {&ui->outofLivesPopup, &ui->adPanel, &ui->loading, &ui->miniLoading,
                            &ui->sessionIssuePopup})
    EXPECT_FALSE(Shown(*popup)) << (*popup)->name();
  EXPECT_FALSE(ui->cancelButton->gameObject()->activeSelf());
  ASSERT_NE(Sound::musicSource(), nullptr);
  EXPECT_TRUE(Sound::musicSource()->isPlaying());
  EXPECT_TRUE(Sound::IsPlaylistWaiting());
}

TEST_F(UiRootTest, AStartThatFailsOnlyLogs) {
  auto building = Construct();
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  // Makes the title's reveal fail. Start must then neither throw nor crash; the error ends up in
  // the log.
  dynamic_cast<FakeScreen*>(ui->title)->failReveal = true;
  ui->Start();
  Run(0.1);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Title cannot be shown"));
  // The playlist comes after the title in the start sequence, so a failed title leaves it
  // unstarted.
  EXPECT_FALSE(Sound::IsPlaylistWaiting());
}

TEST_F(UiRootTest, WhileAnAdvertisementShowsOnlyTheLatePassRuns) {
  auto building = Construct();
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  // The same frame is driven twice, first without and then with an advertisement. The journal is
  // cleared each time so that entries of the first pass cannot answer for the second.
  for (bool watching : {false, true}) {
    Journal().clear();
    ui->watchingAd = watching;
    ui->Update(0.016f);
    ui->SimulationUpdate(0.02f);
    ui->LateUpdate();
    EXPECT_EQ(Noted("GamePlay.Update"), !watching);
    EXPECT_EQ(Noted("GamePlay.SimulationUpdate"), !watching);
    EXPECT_EQ(Noted("ProcessingUpdate"), !watching);
    // The late pass must run in both cases, unlike the two passes before it.
    EXPECT_TRUE(Noted("GamePlay.LateUpdate"));
    if (!watching) {
      // Children in the order they were added; the purchaser after the tree.
      EXPECT_EQ(Journal().front(), "Title.Update");
      // GamePlay is the last child, so the entry right after its update shows that the purchaser's
      // turn comes once the tree is done.
      auto update = std::find(Journal().begin(), Journal().end(), "GamePlay.Update");
      EXPECT_EQ(*(update + 1), "ProcessingUpdate");
    }
  }
}

TEST_F(UiRootTest, TheErrorSinkLogsAndShowsNothing) {
  auto building = Construct();
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  ui->LogError("level load failed: no file");
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "level load failed: no file"));
  // The message goes to the log only, and the overlay text stays empty.
  EXPECT_EQ(ui->errorText->text(), "");
  // A tap on the overlay hides and clears it.
  ui->errorText->gameObject()->SetActive(true);
  // Filled by hand because LogError does not do it; without this there would be nothing for the
  // tap to clear.
  ui->errorText->SetText("shown by hand");
  ui->errorText->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  EXPECT_FALSE(ui->errorText->gameObject()->activeSelf());
  EXPECT_EQ(ui->errorText->text(), "");
}

}  // namespace
}  // namespace root_test

namespace root_test {
namespace {

// A screen whose visuals are made in code, for a catalogue that holds only the root view's scene.
class BareScreen : public FakeScreen {
 public:
  BareScreen() : FakeScreen("") {}
  // Needs no scene from the catalogue: it makes an empty, hidden root object and returns a
  // finished task, so construction can go on at once.
  engine::Task<> Construct(engine::Transform* container) override {
    SetRoot(engine::GameObject::CreateUI("Bare", container));
    Root()->SetActive(false);
    return engine::Task<>::CompletedTask();
  }
};

TEST_F(UiRootTest, AMissingPopupObjectFailsConstructionNamingIt) {
  // The shipped root scene without "AdPanel" (and without its curtain animator and sound lists).
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "root")));
  // Every screen is replaced, since a single one that looked for its own scene in this small
  // catalogue would stop construction before the popups are reached.
  for (const char* screenId : {"Title", "MainMenu", "Options", "MainMenuTutorial", "SceneIntro", "Store", "SceneStore",
                               "ThemeSelect", "Dedoreziziza", "Goals", "Events", "GamePlay"})
    UiScreenRegistry::RegisterScreen(screenId, [] { return std::make_unique<BareScreen>(); });
  auto building = Construct();
  ASSERT_TRUE(building.IsFaulted());
  try {
    building.Result();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"AdPanel\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Could not find child with name: AdPanel"));
  // The steps before it stay; the ones after it never ran.
  EXPECT_EQ(ui->children().size(), 12u);
  // Asserted, not merely expected, because the next line goes through this handle.
  ASSERT_TRUE(ui->loading);  // the curtain came before it, hidden
  EXPECT_FALSE(ui->loading->activeSelf());
  EXPECT_EQ(ui->pipHandler, nullptr);
  EXPECT_FALSE(Sound::IsInitialised());
}

}  // namespace
}  // namespace root_test

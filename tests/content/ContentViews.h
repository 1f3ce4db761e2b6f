#pragma once
// What the screens' view tests share: the headless frame and start time, the golden images'
// size and tolerance (per channel 40, at most 1% of pixels), the drawn-content checks (every
// shown image has a picture that loads, no shown text is cut off), the golden comparison, and the
// fixture that starts the game as its executable starts it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "tests/GameStatics.h"

namespace content_views {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr std::int64_t kStartTicks = engine::kUnixEpochTicks + 1'767'614'400LL * engine::kTicksPerSecond;
inline constexpr std::int32_t kSeed = 1234;
inline constexpr int kWidth = 540, kHeight = 960;
inline constexpr int kChannelTolerance = 40;
inline constexpr double kMaxOffShare = 0.01;

inline const std::filesystem::path kGoldenDir = std::filesystem::path(QUORBIT_SOURCE_DIR) / "tests/fixtures/golden";

inline std::string PathOf(const engine::Transform* t) {
  std::string p = t->name();
  for (auto* up = t->parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

inline std::vector<std::string> DrawnProblems(engine::GameObject* root) {
  std::vector<std::string> out;
  for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
    if (!image->isActiveAndEnabled() || image->color().a <= 0.0f || image->spriteObject()) continue;
    const std::string& address = image->activeSprite();
    if (address.empty()) out.push_back("image without a picture: " + PathOf(image->transform()));
    else if (!engine::Sprite::Load(address))
      out.push_back("image picture " + address + " does not load: " + PathOf(image->transform()));
  }
  for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
    if (!text->isActiveAndEnabled() || text->text().empty()) continue;
    if (text->GenerateLayout().truncated)
      out.push_back("text cut off: " + PathOf(text->transform()) + " \"" + text->text() + "\"");
  }
  return out;
}

// Something drawn and where, in world space: a text's laid-out line or an image's rectangle.
struct DrawnBox {
  std::string what;
  engine::Rect box;
};

inline engine::Rect WorldBox(const engine::Transform* t, const engine::Rect& local) {
  const engine::Vector3 a = t->TransformPoint({local.xMin(), local.yMin(), 0.0f});
  const engine::Vector3 b = t->TransformPoint({local.xMax(), local.yMax(), 0.0f});
  return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// A price or counter named by its currency's icon: under `row`, the image `iconName` is shown with
// the currency's picture (its address holds `picture`) and sits before the text `amountName`
// (left of it, right of it in a right-to-left language) without covering it.
inline void ExpectIconBeside(engine::Transform* row, const std::string& iconName, const std::string& amountName,
                             const std::string& picture, bool rightToLeft = false);

// The guides of the hub and the first levels, in the order a new player meets them.
inline constexpr Quorbit::TutorialType kEveryGuide[] = {
    Quorbit::TutorialType::Intro,          Quorbit::TutorialType::FirstTowerIntro,
    Quorbit::TutorialType::ShopIntro,      Quorbit::TutorialType::ShopOutro,
    Quorbit::TutorialType::PombletoniumGain, Quorbit::TutorialType::Pombletonium,
    Quorbit::TutorialType::LargeSceneItemIntro, Quorbit::TutorialType::LargeSceneItem,
    Quorbit::TutorialType::DangerClose,    Quorbit::TutorialType::EndOfHandHold,
    Quorbit::TutorialType::DedorezizizaIntro};

// Every guide seen but `unseen` (Intro, seen first of all, stands for none), and the first
// canister's return guide, so a view shows its screen without a guide over it.
inline void SeeEveryGuideBut(Quorbit::PlayerProfileData& data, Quorbit::TutorialType unseen = Quorbit::TutorialType::Intro) {
  for (Quorbit::TutorialType t : kEveryGuide)
    if (t == Quorbit::TutorialType::Intro || t != unseen) data.SetTutorialAsSeen(t);
  data.seenReturnTutorials.insert("FirstTriggerCanister");
}

// A parameterised test's name for its language.
inline std::string LanguageName(const ::testing::TestParamInfo<Quorbit::Language>& info) {
  return std::string(Quorbit::LanguageEnumUtils::Name(info.param));
}

// The lines every shown text draws under `root` (only their glyphs' extent, not the text's box).
inline std::vector<DrawnBox> TextLines(engine::GameObject* root) {
  std::vector<DrawnBox> out;
  for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
    if (!text->isActiveAndEnabled() || text->text().empty() || text->color().a <= 0.0f) continue;
    for (const engine::TextLine& line : text->GenerateLayout().lines) {
      if (line.rect.width <= 0.0f || line.rect.height <= 0.0f) continue;
      out.push_back({PathOf(text->transform()) + " \"" + text->text() + "\"", WorldBox(text->transform(), line.rect)});
    }
  }
  return out;
}

// The rectangles of every shown image with a picture under `root`.
inline std::vector<DrawnBox> Pictures(engine::GameObject* root) {
  std::vector<DrawnBox> out;
  for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
    if (!image->isActiveAndEnabled() || image->color().a <= 0.0f || image->activeSprite().empty()) continue;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(image->transform());
    if (rt) out.push_back({PathOf(image->transform()), WorldBox(rt, rt->rect())});
  }
  return out;
}

// Every pair of boxes, one from each list, that cover each other by more than `slack` units both
// ways; a box is not compared with itself nor with another line of the same text.
inline std::vector<std::string> Overlapping(const std::vector<DrawnBox>& a, const std::vector<DrawnBox>& b,
                                            float slack = 1.0f) {
  std::vector<std::string> out;
  const bool same = &a == &b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = same ? i + 1 : 0; j < b.size(); ++j) {
      if (a[i].what == b[j].what) continue;
      const float w = std::min(a[i].box.xMax(), b[j].box.xMax()) - std::max(a[i].box.xMin(), b[j].box.xMin());
      const float h = std::min(a[i].box.yMax(), b[j].box.yMax()) - std::max(a[i].box.yMin(), b[j].box.yMin());
      if (w > slack && h > slack) out.push_back(a[i].what + " overlaps " + b[j].what);
    }
  }
  return out;
}

inline std::string CompareWithGolden(const std::vector<std::uint8_t>& pixels, const std::filesystem::path& golden) {
  SDL_Surface* raw = IMG_Load(golden.string().c_str());
  if (!raw) return "no golden image at " + golden.string() + " (run with QUORBIT_UPDATE_GOLDEN=1)";
  SDL_Surface* g = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!g || g->w != kWidth || g->h != kHeight) {
    if (g) SDL_FreeSurface(g);
    return golden.string() + " is not " + std::to_string(kWidth) + "x" + std::to_string(kHeight);
  }
  std::size_t off = 0;
  int worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(g->pixels) + static_cast<std::size_t>(y) * g->pitch;
    for (int x = 0; x < kWidth; ++x) {
      int diff = 0;
      for (int c = 0; c < 3; ++c)
        diff = std::max(diff, std::abs(pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4 + c] - row[x * 4 + c]));
      worst = std::max(worst, diff);
      if (diff > kChannelTolerance) ++off;
    }
  }
  SDL_FreeSurface(g);
  if (static_cast<double>(off) / (kWidth * kHeight) <= kMaxOffShare) return {};
  return golden.filename().string() + ": " + std::to_string(off) + " pixels differ by more than " +
         std::to_string(kChannelTolerance) + " (worst " + std::to_string(worst) + ")";
}

// The game started as its executable starts it: headless with the software renderer at
// kWidth x kHeight on a fixed clock and seed, a fresh preferences store, a persistent folder of
// its own and every log line captured. The game's statics are reset before and after each test,
// so the binary also runs whole in one process. Base is ::testing::Test or a
// ::testing::TestWithParam<T>.
template <class Base>
class GameViewFixture : public Base {
 protected:
  void SetUp() override {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    // Never the user's own stored choices: a fresh store.
    engine::PlayerPrefs::UseMemory();
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(kSeed);
    persistent_ = std::filesystem::temp_directory_path() / (FolderPrefix() + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    previous_ = engine::Debug::SetSink(log_);
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    // Only the frames a view test looks at are rasterised.
    options.drawWhenRead = true;
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
  }
  void TearDown() override {
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }

  // The persistent folder's name under the temp folder, before its random suffix.
  virtual std::string FolderPrefix() const { return "quorbit-views-"; }

  virtual void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.RunFrames(1, kFrame, *clock_);
  }

  // Start-up from the main scene until the root view reveals the title.
  void StartGame() {
    engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
    engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
    for (int frame = 0; frame < 60 * 30 && !(Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed()); ++frame)
      Frames(1);
    ASSERT_TRUE(Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed())
        << "the root view never revealed" << RevealFailureNote();
  }
  // Start-up to the title, then the player loaded.
  void StartAndLoadPlayer() {
    StartGame();
    if (this->HasFatalFailure()) return;
    auto loading = Quorbit::UI::instance->LoadPlayer();  // named first: see Task.h
    for (int frame = 0; frame < 60 * 10 && !loading.IsCompleted(); ++frame) Frames(1);
    ASSERT_TRUE(loading.IsCompleted() && Quorbit::UI::instance->player) << "the player never loaded";
  }
  // What a failed reveal adds to its message (nothing unless a test wants more).
  virtual std::string RevealFailureNote() const { return {}; }

  // Draws the frame, checks what is drawn under `root` (no missing picture or child, no text cut
  // off) and, when `compare`, compares the frame with its stored image (QUORBIT_UPDATE_GOLDEN=1
  // rewrites it). Each run's image is left in the build folder as golden-<name>.png.
  void ViewAsStored(const std::string& name, engine::GameObject* root, bool compare = true) {
    SCOPED_TRACE(name);
    backend_->RenderFrame();
    const std::vector<std::uint8_t> pixels = backend_->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/golden-" + name + ".png");
    ASSERT_NE(root, nullptr);
    for (const auto& problem : DrawnProblems(root)) ADD_FAILURE() << name << ": " << problem;
    for (const auto& entry : log_->entries)
      if (entry.message.find("Could not find child") != std::string::npos ||
          entry.message.find("Could not find object") != std::string::npos)
        ADD_FAILURE() << name << ": " << entry.message;
    if (!compare) return;
    const std::filesystem::path golden = kGoldenDir / (name + ".png");
    if (std::getenv("QUORBIT_UPDATE_GOLDEN")) {
      backend_->SaveScreenshot(golden.string());
      return;
    }
    const std::string difference = CompareWithGolden(pixels, golden);
    EXPECT_TRUE(difference.empty()) << difference << "; this run's image: " << QUORBIT_BUILD_DIR << "/golden-" << name
                                    << ".png";
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
};

using GameViewTest = GameViewFixture<::testing::Test>;

// The game started in the language of the test's parameter (English is the store's default).
class GameViewInLanguageTest : public GameViewFixture<::testing::TestWithParam<Quorbit::Language>> {
 protected:
  void SetUp() override {
    GameViewFixture::SetUp();
    if (GetParam() != Quorbit::Language::English)
      engine::PlayerPrefs::SetString(Quorbit::LocalizationManager::kPrefKey,
                                     Quorbit::LanguageEnumUtils::Name(GetParam()));
  }
};

inline void ExpectIconBeside(engine::Transform* row, const std::string& iconName, const std::string& amountName,
                             const std::string& picture, bool rightToLeft) {
  SCOPED_TRACE(row ? PathOf(row) : std::string("(none)"));
  ASSERT_NE(row, nullptr);
  auto* icon = Quorbit::FindUtil::Child<engine::Image>(row, iconName, false);
  auto* amount = Quorbit::FindUtil::Child<engine::Text>(row, amountName, false);
  ASSERT_TRUE(icon) << "no icon \"" << iconName << "\" beside the amount";
  ASSERT_TRUE(amount) << "no amount \"" << amountName << "\"";
  EXPECT_TRUE(icon->isActiveAndEnabled()) << "the icon is not shown";
  EXPECT_NE(icon->activeSprite().find(picture), std::string::npos) << icon->activeSprite();
  EXPECT_TRUE(engine::Sprite::Load(icon->activeSprite())) << icon->activeSprite();
  const auto* iconRect = dynamic_cast<const engine::RectTransform*>(icon->transform());
  ASSERT_NE(iconRect, nullptr);
  const engine::Rect iconBox = WorldBox(iconRect, iconRect->rect());
  const std::vector<DrawnBox> lines = TextLines(amount->gameObject());
  EXPECT_FALSE(lines.empty()) << "the amount shows nothing";
  for (const DrawnBox& line : lines) {
    if (rightToLeft) EXPECT_LE(line.box.xMax(), iconBox.xMin() + 1.0f) << line.what << " is not left of its icon";
    else EXPECT_GE(line.box.xMin(), iconBox.xMax() - 1.0f) << line.what << " is not right of its icon";
  }
}

}  // namespace content_views

// The level's views drawn by the software renderer from the shipped placeholder content, against
// the stored image: every pomble type, a shielded, a glued, a frozen and a camouflaged one, a doze
// at its second damage stage, an obstacle at 60 % damage, a projectile, a pop and a bolt. SVG
// rasterising may move a little anti-aliasing between library versions, so each channel may differ
// a little and a small share of pixels more (the widget golden's tolerance).
// QUORBIT_UPDATE_GOLDEN=1 rewrites the stored image from this run.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/assets/AtlasManager.h"
#include "src/assets/ResourceLoader.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/DozeDisplay.h"
#include "src/presentation/display/LightningEffect.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/presentation/display/ViewRandom.h"

namespace Quorbit {
namespace {

// Builds one fixed scene in a headless backend, steps it a set number of frames on a fake clock
// and compares the pixels read back with a stored PNG. Draw does the building: it resets the
// global state, registers the components, waits for the loads, places the views and returns the
// pixels. The test then counts the pixels that differ too much, or skips when the run rewrote the
// image. The size constants tie together the backend, the camera, the read-back buffer and the
// stored file, so changing them calls for a new image.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Compared with the largest colour difference in a pixel, out of 255. A difference of 40 still
// passes and 41 counts the pixel as off.
constexpr int kChannelTolerance = 40;
// Of 540 x 960 = 518400 pixels, 5184 may be off; one more fails.
constexpr double kMaxOffShare = 0.01;

const std::filesystem::path kGolden = std::filesystem::path(QUORBIT_FIXTURES_DIR) / "golden" / "displays.png";

template <typename Task>
void Await(const Task& task, engine::FrameLoop& loop, engine::FakeClock& clock) {
  // Loads make progress only while the loop runs, so waiting means stepping frames: at most 60,
  // one second of the fake clock.
  for (int i = 0; i < 60 && !task.IsCompleted(); ++i) loop.RunFrames(1, 1.0f / 60.0f, clock);
  ASSERT_TRUE(task.IsCompleted());
}

// Gives a plain view at stage 0 with its flags off; callers add a shield, glue, ice or camouflage
// afterwards. It is activated explicitly because the factory does not reset the views it pools.
std::shared_ptr<IPombleDisplay> Pomble(DisplayFactory& factory, PombleType type, float x, float y) {
  auto view = factory.CreatePombleDisplay();
  view->SetActive(true);
  view->SetPosition({x, y});
  view->SetScale(1.0f);
  view->SetSprite(&factory, type, false, false, false, false, 0);
  return view;
}

// Draws the board and returns its pixels (RGBA, kWidth x kHeight).
std::vector<std::uint8_t> Draw() {
  // Scene, time, caches and loaders are process-wide, so they are reset before anything is built.
  // Otherwise what an earlier test left behind could change the picture.
  engine::SceneManager::ResetForTests();
  engine::Application::ResetForTests();
  engine::Input::ResetForTests();
  engine::Time::Reset();
  engine::Sprite::ClearCache();
  engine::MainThread::Reset();
  engine::MainThread::Bind();
  auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(clock);
  engine::RenderComponents::Register();
  engine::Animator::RegisterComponent();
  RegisterDisplayComponents();
  ResourceLoader::ResetForTests();
  AtlasManager::ResetForTests();
  RedereRpriteLoader::ResetForTests();
  ObstacleSpriteLoader::ResetForTests();
  DozeDisplay::ResetForTests();
  ViewRandom::ResetForTests();
  engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");

  std::vector<std::uint8_t> pixels;
  {
    engine::SdlBackendOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    engine::SdlBackend backend(o);
    engine::FrameLoop loop;
    backend.Attach(loop);
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The size is half the visible height: 480 units above and below the centre, and 270 to either
    // side. Anything placed outside that range is not in the image.
    camera->SetOrthographicSize(kHeight / 2.0f);  // one level unit per pixel
    camera->SetBackgroundColor(engine::Color(0.16f, 0.17f, 0.26f, 1.0f));

    AtlasManager::sInit();
    // Both sprite loaders finish before the first view is given a sprite.
    Await(RedereRpriteLoader::Init(), loop, *clock);
    Await(ObstacleSpriteLoader::Init(), loop, *clock);
    auto* root = engine::GameObject::Create("Level");
    auto instance = ResourceLoader::InstantiateAsync("DisplayFactory", root->transform());
    Await(instance.Task(), loop, *clock);
    auto* factory = instance.Result()->GetComponent<DisplayFactory>();
    EXPECT_NE(factory, nullptr);
    // A fatal assertion needs a void function, so the failure is recorded above and an empty
    // buffer returned, which the caller's size check rejects.
    if (factory == nullptr) return pixels;

    std::vector<std::shared_ptr<IPombleDisplay>> views;
    for (int v = 1; v <= 18; ++v) {
      const int i = v - 1;
      // Three rows of six, 80 units apart. Type 8 has i = 7, so column 1 and row 1, at x = -120
      // and y = 310.
      views.push_back(Pomble(*factory, static_cast<PombleType>(v), -200.0f + 80.0f * static_cast<float>(i % 6),
                             390.0f - 80.0f * static_cast<float>(i / 6)));
    }
    auto shielded = Pomble(*factory, PombleType::Red, -200.0f, 140.0f);
    // Replaces the plain sprite set by the helper, this time with the shield flag on.
    shielded->SetSprite(factory, PombleType::Red, false, false, false, true, 0);
    auto glued = Pomble(*factory, PombleType::Green, -80.0f, 140.0f);
    glued->SetGlueActive(true, false, false);
    auto frozen = Pomble(*factory, PombleType::Blue, 40.0f, 140.0f);
    frozen->SetIceActive(true, true);
    auto camo = Pomble(*factory, PombleType::Yellow, 160.0f, 140.0f);
    // Camouflage takes two calls: a flag in the sprite choice and the overlay set below.
    camo->SetSprite(factory, PombleType::Yellow, false, false, true, false, 0);
    camo->SetCamoActive(true, true);

    auto doze = factory->CreateDozeDisplay();
    doze->SetActive(true);
    doze->SetPosition({0.0f, 0.0f});
    doze->SetScale(2.0f);
    doze->SetSprite(factory, PombleType::Doze, false, false, false, false, 2);  // shown once its models load

    auto obstacleLoad = factory->LoadPrefabAsync("Prefabs/Obstacles/Obstacle");
    Await(obstacleLoad, loop, *clock);
    auto obstacle = factory->CreateObstacleDisplay(obstacleLoad.Result());
    obstacle->SetActive(true);
    obstacle->SetPosition({-150.0f, -180.0f});
    obstacle->SetScale(1.0f);
    obstacle->SetSprite(ObstacleType::Brick);
    obstacle->SetDamageState(60);

    // A projectile's look: a template with one sprite.
    auto look = std::unique_ptr<engine::GameObject>(engine::GameObject::CreateDetached("Dart"));
    auto* body = engine::GameObject::Create("DartBody", look->transform())->AddComponent<engine::SpriteRenderer>();
    body->SetSprite(engine::Sprite::Load("Sprites/Overlays/DamageBuff.svg"));
    body->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    auto projectile = factory->CreateProjectileDisplay();
    // The template is passed as a raw pointer; the unique_ptr keeps the object alive until the
    // block ends, after the scene has been reset.
    projectile->Init(ObjectTemplate(look.get()), 20.0f, nullptr, "");
    projectile->SetPosition({150.0f, -180.0f});
    projectile->SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, -30.0f}));

    // The bolt: a lightning line between two ends.
    auto* bolt = engine::GameObject::Create("Bolt");
    auto* from = engine::GameObject::Create("From", bolt->transform());
    auto* to = engine::GameObject::Create("To", bolt->transform());
    from->transform()->SetPosition({-200.0f, -400.0f, 0.0f});
    to->transform()->SetPosition({200.0f, -380.0f, 0.0f});
    auto* line = bolt->AddComponent<engine::LineRenderer>();
    line->SetStartWidth(6.0f);
    line->SetEndWidth(6.0f);
    line->SetStartColor(engine::Color(0.7f, 0.9f, 1.0f, 1.0f));
    line->SetEndColor(engine::Color(0.7f, 0.9f, 1.0f, 1.0f));
    auto* lightning = bolt->AddComponent<LightningEffect>();
    // The component is built in code here, so its renderer and end points are wired by hand,
    // before the next frame runs.
    lightning->lineRenderer = line;
    lightning->startPos = from->transform();
    lightning->endPos = to->transform();
    lightning->randomnessStrength = 12.0f;
    lightning->sinWaveStrength = 10.0f;
    lightning->arcStrengh = 60.0f;

    loop.RunFrames(20, 1.0f / 60.0f, *clock);  // the doze's models arrive; the blends settle
    // Made only now, two frames before the picture, so that the pop is caught early in its run
    // instead of having played through the 20 settling frames. The empty template selects the
    // default pop.
    factory->CreatePopEffect(ObjectTemplate(), PombleType::Purple, {0.0f, -290.0f}, 0.0f, 0.0f, 0.0f, false);
    loop.RunFrames(2, 1.0f / 60.0f, *clock);
    pixels = backend.ReadPixels();
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    if (std::getenv("QUORBIT_UPDATE_GOLDEN")) {
      backend.SaveScreenshot(kGolden.string());
    } else {
      // Written whether or not the comparison passes, so this run's picture can be set beside the
      // stored one.
      const auto actual = std::filesystem::temp_directory_path() / "displays-actual.png";
      backend.SaveScreenshot(actual.string());
      std::cout << "This run's image: " << actual << "\n";
    }
    // The handles and the scene go while the backend still exists.
    views.clear();
    engine::SceneManager::ResetForTests();
  }
  // Cleared after the block has closed, when the backend and the loop that used them are gone.
  engine::AssetStore::SetCatalog(nullptr);
  engine::Clock::Set(nullptr);
  return pixels;
}

TEST(DisplayGoldenTest, TheViewsMatchTheStoredImage) {
  const std::vector<std::uint8_t> pixels = Draw();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
  // Draw has already overwritten the file, so comparing would only match this run with itself.
  if (std::getenv("QUORBIT_UPDATE_GOLDEN")) GTEST_SKIP() << "rewrote " << kGolden;

  SDL_Surface* raw = IMG_Load(kGolden.string().c_str());
  ASSERT_NE(raw, nullptr) << "no golden image at " << kGolden << " (run with QUORBIT_UPDATE_GOLDEN=1)";
  // Brings the file to the byte order of the read-back pixels, whatever format the PNG was decoded
  // to.
  SDL_Surface* golden = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(golden, nullptr);
  // Fatal, because the loops below index the stored image by these constants.
  ASSERT_EQ(golden->w, kWidth);
  ASSERT_EQ(golden->h, kHeight);
  std::size_t off = 0;
  int worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    // Rows of the surface are found by its pitch, which may include padding; the read-back buffer
    // is packed.
    const auto* row = static_cast<const std::uint8_t*>(golden->pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(golden->pitch);
    for (int x = 0; x < kWidth; ++x) {
      int diff = 0;
      // Red, green and blue only; alpha is not compared.
      for (int c = 0; c < 3; ++c) {
        // For x = 2, y = 1 and red this is (540 + 2) * 4 = 2168.
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4 +
                               static_cast<std::size_t>(c);
        diff = std::max(diff, std::abs(pixels[at] - row[x * 4 + c]));
      }
      worst = std::max(worst, diff);
      if (diff > kChannelTolerance) ++off;
    }
  }
  SDL_FreeSurface(golden);
  const double share = static_cast<double>(off) / (kWidth * kHeight);
  EXPECT_LE(share, kMaxOffShare) << off << " pixels differ by more than " << kChannelTolerance << " (worst " << worst
                                 << ")";
}

}  // namespace
}  // namespace Quorbit

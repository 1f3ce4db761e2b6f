// The game's executable.
//   quorbit                                  the game in a window, from its first scene (Main)
//   quorbit --headless --frames N --screenshot out.png
//                                            the game on a simulated clock, the last frame saved
//   quorbit --scene FILE                     a window showing the scene, until it is closed
//   quorbit --headless --scene FILE          runs frames on a simulated clock, prints the tree
//   quorbit --headless --scene FILE --frames N --screenshot out.png
//                                            draws the last frame offscreen and saves it
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentCopy.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Clock.h"
#include "engine/core/Random.h"
#include "src/shell/root/UI.h"
#include "engine/ui/UIComponents.h"
#include "src/backend/settings/RemoteSprites.h"
#include "src/backend/settings/WebRequestAnalyticsSender.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/level/LevelData.h"
#include "src/level/LevelDetails.h"
#include "src/level/PowerUpHandler.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizedTexts.h"
#include "src/model/AchievableEvent.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/sound/AudioComponents.h"
#include "src/presentation/sound/AudioData.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/startup/Main.h"
#include "src/shell/views/ShellViewComponents.h"
#include "src/tutorials/ScreenRegistration.h"
#include "apps/quorbit/GameStart.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A headless run that a missing or damaged data file stopped.
constexpr int kDataFaultExitCode = 3;

std::string TypeName(const engine::Component& c) {
  if (const auto* entry = engine::ComponentRegistry::Find(std::type_index(typeid(c)))) return entry->name;
  std::string name = engine::detail::ReadableTypeName(typeid(c));
  const std::string prefix = "engine::";
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  return name;
}

void PrintObject(std::ostream& out, const engine::GameObject& go, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "- " << go.name() << " ("
      << (go.activeSelf() ? "active" : "inactive") << ") [";
  auto components = go.GetAllComponents();
  for (std::size_t i = 0; i < components.size(); ++i) out << (i ? ", " : "") << TypeName(*components[i]);
  out << "]\n";
  for (int i = 0, n = go.transform()->childCount(); i < n; ++i)
    PrintObject(out, *go.transform()->GetChild(i)->gameObject(), depth + 1);
}

void PrintScene(std::ostream& out, const engine::Scene& scene) {
  out << "Scene \"" << scene.name() << "\"";
  if (!scene.path().empty()) out << " (" << scene.path() << ")";
  out << "\n";
  for (const engine::GameObject* root : scene.GetRootGameObjects()) PrintObject(out, *root, 0);
}

bool LoadScene(const std::string& scenePath) {
  engine::SceneManager::SetScenesFolder(engine::Application::dataPath() + "/Scenes");
  try {
    engine::SceneManager::LoadSceneFromFile(scenePath);
  } catch (const engine::SceneLoadException& e) {
    std::cerr << "quorbit: " << e.what() << "\n";
    return false;
  }
  return true;
}

struct Options {
  std::string scene;
  int frames = 1;
  bool framesGiven = false;
  std::string screenshot;
  int width = 540;
  int height = 960;
  bool software = false;
  bool mute = false;
  int level = 0;  // 0: none
  std::optional<std::int32_t> seed;
};

// The developer start: once the root view has started (revealed), loads the player when the
// title has not yet, then plays the asked level through the root view's own entry, exactly once.
engine::Task<> PlayLevelWithPlayer(Quorbit::UI* ui, int level) {
  if (!ui->player) {
    auto loading = ui->LoadPlayer();  // named first: see Task.h
    co_await loading;
  }
  if (Quorbit::UI::instance == ui) ui->PlayLevel(level);
}

struct DeveloperStart {
  int level = 0;
  bool done = false;
  void AfterFrame() {
    if (done || level <= 0) return;
    Quorbit::UI* ui = Quorbit::UI::instance;
    if (!ui || !ui->IsRevealed()) return;
    done = true;
    auto starting = PlayLevelWithPlayer(ui, level);  // named first: see Task.h
    starting.Forget();
  }
};

// A fixed seed for the engine's random and the clock's tick count (which the level's generator
// starts from), so two runs play the same.
void ApplySeed(const Options& o, engine::FakeClock* clock) {
  if (!o.seed) return;
  engine::Random::InitState(*o.seed);
  if (clock) clock->AdvanceMilliseconds(static_cast<double>(static_cast<std::uint32_t>(*o.seed)));
}

// Simulated frames on a clock of their own: real-time waits follow the frames, so a run does
// the same however fast the machine is. The date starts at the device's.
std::shared_ptr<engine::FakeClock> InstallSimulatedClock() {
  auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(clock);
  return clock;
}

// Images fetched from the remote image host arrive as bytes; SDL2_image decodes them as it does
// the shipped files.
void InstallRemoteImageDecoder() {
  Quorbit::RemoteSprites::SetDecoder(
      [](const std::string& bytes) { return engine::SdlImageDecoder::DecodeBytes(bytes, "remote image"); });
}

int RunHeadless(const Options& o) {
  engine::MainThread::Bind();
  auto clock = InstallSimulatedClock();
  quorbit_app::RegisterGame();
  std::unique_ptr<engine::SdlBackend> backend;
  if (!o.screenshot.empty()) {
    engine::SdlBackendOptions bo;
    bo.headless = true;
    bo.width = o.width;
    bo.height = o.height;
    backend = std::make_unique<engine::SdlBackend>(bo);
    InstallRemoteImageDecoder();
  }
  engine::FrameLoop loop;
  if (backend) backend->Attach(loop);
  ApplySeed(o, clock.get());
  // With no one to read the start's message on screen, a missing or damaged data file ends the run.
  auto faultToken = Quorbit::Main::DataFaultShown().Subscribe(
      [](const std::string&) { engine::Application::Quit(kDataFaultExitCode); });
  if (!LoadScene(o.scene)) return 1;
  DeveloperStart start{o.level};
  int run = 0;
  for (int i = 0; i < o.frames; ++i) {
    if (loop.RunFrames(1, kFrameSeconds, *clock) == 0) break;
    ++run;
    start.AfterFrame();
  }
  loop.Quit();
  if (backend) {
    if (run == 0) backend->RenderFrame();  // --frames 0 still shows the scene as loaded
    if (!backend->SaveScreenshot(o.screenshot)) return 1;
    std::cout << "Saved " << o.screenshot << " (" << backend->width() << "x" << backend->height() << ", "
              << backend->rendererName() << ")\n";
  }
  std::cout << "Ran " << run << " frame" << (run == 1 ? "" : "s") << " of " << kFrameSeconds << " s\n";
  if (!backend)
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) PrintScene(std::cout, engine::SceneManager::GetSceneAt(i));
  std::cout.flush();
  return engine::Application::isQuitting() ? engine::Application::exitCode() : 0;
}

int RunWindowed(const Options& o) {
  engine::MainThread::Bind();
  quorbit_app::RegisterGame();
  // The game reports save-file health to the analytics service; headless runs only record.
  Tessaro::WebRequestAnalyticsSender::Install();
  // Likewise only the windowed game asks the real network whether it is online.
  engine::PlatformServices::UseSystemNetworkUnlessFaked();
  engine::SdlBackendOptions bo;
  bo.width = o.width;
  bo.height = o.height;
  bo.forceSoftware = o.software;
  bo.audio = !o.mute;
  engine::SdlBackend backend(bo);
  InstallRemoteImageDecoder();
  std::cout << "Renderer: " << backend.rendererName() << std::endl;
  engine::FrameLoop loop;
  backend.Attach(loop);
  ApplySeed(o, nullptr);
  if (!LoadScene(o.scene)) return 1;
  DeveloperStart start{o.level};
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(16667);
  auto next = clock::now();
  for (int n = 0; !engine::Application::isQuitting(); ++n) {
    if (o.framesGiven && n >= o.frames) break;
    loop.RunFrame();
    start.AfterFrame();
    // Without vsync (software renderer) this keeps the loop near 60 frames a second.
    next += frame;
    const auto now = clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  loop.Quit();
  if (!o.screenshot.empty() && !backend.SaveScreenshot(o.screenshot)) return 1;
  return engine::Application::isQuitting() ? engine::Application::exitCode() : 0;
}

// The last level of the shipped run 1, 2, ...: the first index whose level file is missing, less one.
int LastShippedLevel() {
  const std::filesystem::path folder =
      std::filesystem::path(engine::Application::dataPath()) / "Data" / "LevelData" / "Levels";
  int last = 0;
  std::error_code ec;
  while (std::filesystem::exists(folder / (Quorbit::LevelData::GetLevelName(last + 1) + ".json"), ec)) ++last;
  return last;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quorbit, a puzzle-shooter. Starts the game (or a scene) in a window, or runs it headless."};
  bool headless = false;
  Options o;
  app.add_flag("--headless", headless, "Run without a window, sound or input");
  auto* framesOpt = app.add_option("--frames", o.frames, "Frames to run (headless: 1/60 s each; windowed: then close)")
                        ->check(CLI::NonNegativeNumber);
  app.add_option("--scene", o.scene, "Scene file to load instead of the game");
  app.add_option("--screenshot", o.screenshot, "Save the last frame as PNG");
  app.add_option("--width", o.width, "Window or screenshot width")->check(CLI::Range(16, 8192));
  app.add_option("--height", o.height, "Window or screenshot height")->check(CLI::Range(16, 8192));
  app.add_flag("--software", o.software, "Windowed: use the software renderer");
  app.add_flag("--mute", o.mute, "Windowed: do not open the sound device");
  auto* levelOpt = app.add_option("--level", o.level, "Developer start: play this level once the game has started");
  app.add_option("--seed", o.seed, "Fixed seed for the random generators and the tick count");
  std::string data;
  app.add_option("--data", data, "The game's data folder (default: the one beside the program)");
  CLI11_PARSE(app, argc, argv);
  o.framesGiven = framesOpt->count() > 0;
  if (!data.empty()) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(data, ec);
    const std::filesystem::path folder = (ec ? std::filesystem::path(data) : absolute).lexically_normal();
    engine::Application::SetDataPath(folder.string());
    try {
      engine::Assets::Initialise(folder);
    } catch (const std::exception& e) {
      if (!o.scene.empty()) {
        std::cerr << "quorbit: the data folder \"" << folder.string() << "\" is unusable: " << e.what() << "\n";
        return 1;
      }
      // Nothing is read from another folder; the game's start names the faulty file on screen.
      engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(folder));
    }
  }
  if (levelOpt->count() > 0) {
    const int last = LastShippedLevel();
    if (o.level < 1 || o.level > last) {
      std::cerr << "--level: " << o.level << " is not a shipped level; the levels are 1 to " << last << "\n";
      return 2;
    }
  }

  // Without a scene the game itself starts: its first scene carries the start-up component.
  if (o.scene.empty()) o.scene = engine::Application::dataPath() + "/Scenes/Main.scene.json";
  try {
    return headless ? RunHeadless(o) : RunWindowed(o);
  } catch (const std::exception& e) {
    std::cerr << "quorbit: " << e.what() << "\n";
    return 1;
  }
}

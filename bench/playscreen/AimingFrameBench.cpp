// Whole play-screen frames: fixed steps, Update, LateUpdate and the draw step. The game is started
// as its executable starts it (real start-up, real screens), headless at 540x960 on a fixed clock
// and seed with a fresh data folder, and kept for the whole process.
//   BM_PlayScreenFrame/N          level N waiting for its first shot, nothing touched (the board's
//                                 own animations run); the draw step builds the draw list only.
//   BM_PlayScreenFrameSoftware/N  the same, and the list rasterised with the software renderer.
//   BM_AimingFrame                level 1 while the player drags to aim the fourth shot, so the
//                                 aim guide is recomputed every frame: scripted input plays the
//                                 first three shots with the automated player's aim, then presses
//                                 over the board and keeps moving; draw list only.
//   BM_AimingFrameSoftware        the same, rasterised.
// Level 1 is the first level; 1662 the densest shipped board (431 pombles).
// texts_per_frame counts texts whose string changed during the frame, allocs_per_frame global
// operator new calls inside the frame; both should stay at zero while aiming. p99 is taken over
// the repetitions' means.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "common/AllocationCounter.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/level/Level.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/root/UI.h"
#include "src/tools/automation/AutomationUtilities.h"

namespace {

using namespace Quorbit;

constexpr float kFrame = 1.0f / 60.0f;
// 2026-01-05T12:00:00Z, the same fixed date as the end-to-end run.
constexpr std::int64_t kStartTicks = engine::kUnixEpochTicks + 1'767'614'400LL * engine::kTicksPerSecond;
constexpr std::int32_t kSeed = 1234;
constexpr int kShotsBeforeAim = 3;

// The running game, brought once per process to the aim of the fourth shot and kept there: every
// benchmark (and repetition) continues the same drag.
class AimingGame {
 public:
  static AimingGame& Get() {
    static AimingGame game;
    return game;
  }

  // One frame of the drag: the pointer moves a little every frame so the guide changes.
  void PrepareFrame() {
    ++step_;
    const float dx = 12.0f * std::sin(static_cast<float>(step_) * 0.2f);
    script_.MoveTo({aim_.x + dx, aim_.y}).NextFrame();
  }
  void RunFrame() { loop_.RunFrames(1, kFrame, *clock_); }

  void SetRasterise(bool rasterise) {
    if (rasterise)
      loop_.SetDrawHook([this] { backend_->RenderFrame(); });
    else
      loop_.SetDrawHook([this] { engine::DrawListBuilder::Build(list_); });
  }
  bool StillAiming() const {
    return play_ && play_->level && play_->level->CurrentStateType() == LevelStateType::WaitForShot;
  }

  // Texts whose string changed since the previous call.
  int TextsChanged() {
    int n = 0;
    for (auto& [ref, last] : texts_) {
      engine::Text* t = ref.Get();
      if (t && t->text() != last) {
        ++n;
        last = t->text();
      }
    }
    return n;
  }
  void WatchTexts() {
    texts_.clear();
    for (engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>(true)) {
      engine::Ref<engine::Text> ref;
      ref = t;
      texts_.emplace_back(ref, t->text());
    }
  }

 private:
  AimingGame() {
    engine::MainThread::Bind();
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(kSeed);
    clock_->AdvanceMilliseconds(static_cast<double>(kSeed));
    persistent_ = std::filesystem::temp_directory_path() / ("quorbit-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    const std::string data = std::string(QUORBIT_BENCH_DATA);
    engine::Application::SetDataPath(data);
    engine::Application::SetPersistentDataPath(persistent_.string());
    // The assets' default folder is relative to the working one; the benchmark runs from any.
    ::setenv("QUORBIT_DATA", data.c_str(), 0);
    // The start-up's own messages are not the benchmark's output.
    previous_ = engine::Debug::SetSink(std::make_shared<engine::CapturingLogSink>());
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
    loop_.SetInputHook(script_.Hook());
    engine::SceneManager::SetScenesFolder(data + "/Scenes");
    engine::SceneManager::LoadSceneFromFile(data + "/Scenes/Main.scene.json");
    if (!LoadPlayer()) throw std::runtime_error("the player never loaded");
  }
  ~AimingGame() {
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
  }

  // The end-to-end run's start, up to the loaded player. Levels are played without the first
  // level's guide (the guided road has its own test), so the in-level flags are set.
  bool LoadPlayer() {
    std::optional<engine::Task<std::shared_ptr<RuzavevArededUdedur>>> loading;
    for (int frame = 0; frame < 60 * 180; ++frame) {
      RunFrame();
      UI* ui = UI::instance;
      if (!loading && ui && ui->IsRevealed()) loading.emplace(ui->LoadPlayer());
      if (loading && loading->IsCompleted() && ui && ui->player) {
        for (TutorialType seen : {TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose})
          ui->player->Data().SetTutorialAsSeen(seen);
        return true;
      }
    }
    return false;
  }

 public:
  // The developer start of level `index`, up to the level waiting for its first shot with the
  // reveal over. A level already waiting there is kept.
  bool EnterLevel(int index) {
    if (play_ && play_->level && play_->initialized && play_->level->GetLevelIndex() == index &&
        play_->level->CurrentStateType() == LevelStateType::WaitForShot)
      return true;
    if (aiming_) {
      // Let go of the aim and let that shot play out before the next level starts.
      aiming_ = false;
      script_.Release().NextFrame();
      for (int frame = 0; frame < 60 * 60; ++frame) {
        RunFrame();
        if (frame > 10 && play_->level && play_->level->CurrentStateType() == LevelStateType::WaitForShot) break;
      }
    }
    Level* previous = play_ ? play_->level.get() : nullptr;
    // Past the first level the guides would stand over the board; they are all taken as seen.
    if (index != 1) UI::instance->player->Data().SetTutorialAsSeen(TutorialType::All);
    UI::instance->PlayLevel(index);
    for (int frame = 0; frame < 60 * 180; ++frame) {
      RunFrame();
      UI* ui = UI::instance;
      play_ = ui ? dynamic_cast<GameplayUI*>(ui->gameplay) : nullptr;
      if (!play_ || !play_->level || !play_->initialized || play_->level.get() == previous) continue;
      if (play_->level->GetLevelIndex() != index || play_->level->CurrentStateType() != LevelStateType::WaitForShot)
        continue;
      for (int i = 0; i < 180; ++i) RunFrame();  // the board's entrance and the HUD settle
      return play_->level->CurrentStateType() == LevelStateType::WaitForShot;
    }
    return false;
  }

  // Level 1 brought to the aim of its fourth shot and held down over the board, dragged a few
  // frames so the guide is up and everything warm.
  bool StartAiming() {
    if (aiming_) return StillAiming();
    if (!EnterLevel(1) || !PlayToFourthAim()) return false;
    aiming_ = true;
    script_.Press(aim_).NextFrame();
    for (int i = 0; i < 30; ++i) {
      PrepareFrame();
      RunFrame();
    }
    WatchTexts();
    return StillAiming();
  }

 private:
  // Three shots with the automated player's aim, up to the level waiting for the fourth.
  bool PlayToFourthAim() {
    bool scripted = false;
    int shots = 0;
    for (int frame = 0; frame < 60 * 180; ++frame) {
      RunFrame();
      if (!play_ || !play_->level || !play_->initialized) continue;
      Level& level = *play_->level;
      if (level.CurrentStateType() != LevelStateType::WaitForShot) {
        scripted = false;
        continue;
      }
      if (scripted || !script_.empty() || !play_->levelCamera) continue;
      const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(level);
      const engine::Vector3 screen = play_->levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
      aim_ = {screen.x, screen.y};
      if (shots == kShotsBeforeAim) return true;
      scripted = true;
      ++shots;
      script_.Press(aim_);
      for (int i = 0; i < 4; ++i) script_.NextFrame().MoveTo(aim_);
      script_.NextFrame().Release().NextFrame();
    }
    return false;
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
  engine::ScriptedInput script_;
  engine::DrawList list_;
  GameplayUI* play_ = nullptr;
  bool aiming_ = false;
  engine::Vector2 aim_;
  int step_ = 0;
  std::vector<std::pair<engine::Ref<engine::Text>, std::string>> texts_;
};

void RunWaitingFrames(benchmark::State& state, bool rasterise) {
  AimingGame& game = AimingGame::Get();
  const int index = static_cast<int>(state.range(0));
  if (!game.EnterLevel(index)) {
    state.SkipWithError("the level never waited for its first shot");
    return;
  }
  game.SetRasterise(rasterise);
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = BenchAllocations();
    game.RunFrame();
    allocs += BenchAllocations() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.SetLabel("level " + std::to_string(index));
}

void RunAimingFrames(benchmark::State& state, bool rasterise) {
  AimingGame& game = AimingGame::Get();
  if (!game.StartAiming()) {
    state.SkipWithError("level 1 never reached the fourth aim");
    return;
  }
  game.SetRasterise(rasterise);
  game.TextsChanged();
  std::size_t allocs = 0;
  int texts = 0;
  for (auto _ : state) {
    // Recording the script's next move allocates; that is the script's cost, not the frame's.
    state.PauseTiming();
    game.PrepareFrame();
    state.ResumeTiming();
    const std::size_t before = BenchAllocations();
    game.RunFrame();
    allocs += BenchAllocations() - before;
    state.PauseTiming();
    texts += game.TextsChanged();
    state.ResumeTiming();
  }
  if (!game.StillAiming()) state.SkipWithError("the level left the aiming state");
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["texts_per_frame"] =
      benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kAvgIterations);
}

double P99(const std::vector<double>& v) {
  if (v.empty()) return 0.0;
  std::vector<double> s(v);
  std::sort(s.begin(), s.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(s.size())));
  return s[std::clamp<std::size_t>(rank, 1, s.size()) - 1];
}

void BM_PlayScreenFrame(benchmark::State& state) { RunWaitingFrames(state, false); }
void BM_PlayScreenFrameSoftware(benchmark::State& state) { RunWaitingFrames(state, true); }
void BM_AimingFrame(benchmark::State& state) { RunAimingFrames(state, false); }
void BM_AimingFrameSoftware(benchmark::State& state) { RunAimingFrames(state, true); }

// Level 1 as the game starts into it, waiting and then aimed in; the densest board last, entered
// from level 1's play screen (what is left of level 1's board stays drawn under it).
BENCHMARK(BM_PlayScreenFrame)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayScreenFrameSoftware)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("p99", P99);
BENCHMARK(BM_AimingFrameSoftware)->Unit(benchmark::kMillisecond)->ComputeStatistics("p99", P99);
BENCHMARK(BM_PlayScreenFrame)->Arg(1662)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayScreenFrameSoftware)->Arg(1662)->Unit(benchmark::kMillisecond);

}  // namespace

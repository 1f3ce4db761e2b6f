#include "src/tools/editor/GeneratorCommands.h"

#include <algorithm>
#include <exception>

#include "engine/async/Delay.h"
#include "src/foundation/DebugLog.h"
#include "src/tools/authoring/LayoutTemplate.h"
#include "src/tools/generator/LevelFiles.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {

namespace {

// The generator's commands on the main thread. The progression run and the phase command let a
// frame pass after each level id; the others run to their end and answer a finished task.
class LevelGeneratorCommands final : public IGeneratorCommands {
 public:
  explicit LevelGeneratorCommands(LevelGenerator& generator) : generator_(generator) {}
  // A command waiting for its next frame ends there when the editor has gone.
  ~LevelGeneratorCommands() override { alive_.reset(); }

  void Init() override { generator_.Init(); }
  engine::Task<> GenerateOneLevel(int phaseId) override {
    std::weak_ptr<int> life = alive_;
    progress_ = {Progress::State::Running, 0, 1};
    // The press returns first; the level follows in the next frame.
    {
      auto frame = engine::Delay(1);  // named first: see Task.h
      co_await frame;
    }
    if (life.expired()) co_return;
    try {
      generator_.GenerateOneLevel(phaseId);
    } catch (...) {
      progress_.state = Progress::State::Failed;
      throw;
    }
    progress_ = {Progress::State::Done, 1, 1};
  }
  engine::Task<> GenerateProgressionLevelsRepeatedly() override {
    std::weak_ptr<int> life = alive_;
    const std::int32_t count = LevelGenerator::DefaultLevelCount;
    progress_ = {Progress::State::Running, 0, count};
    try {
      LevelFiles::DeleteOldProcgenLevels(generator_.outputDirectory);
      LevelGenerator::ProgressionRun run = generator_.BeginProgressionRun(count);
      while (!run.Finished()) {
        generator_.StepProgressionRun(run);
        progress_.done = run.progress.levelId;
        auto frame = engine::Delay(1);  // named first: see Task.h
        co_await frame;
        if (life.expired()) co_return;
      }
    } catch (...) {
      progress_.state = Progress::State::Failed;
      throw;
    }
    progress_.state = Progress::State::Done;
  }
  Progress CurrentProgress() const override { return progress_; }
  engine::Task<> GenerateTestPhaseLevel(int phaseId, const LevelScripts::LevelScript* script, bool useTestData) override {
    generator_.GenerateTestPhaseLevel(phaseId, script, useTestData);
    return engine::Task<>::CompletedTask();
  }
  void RenderSingleTemplateAsLevel(const LayoutTemplate& layoutTemplate, int phase) override {
    if (!generator_.progressionData || generator_.progressionData->phases.empty()) {
      DebugLog::LogError("RenderSingleTemplateAsLevel: no progression data loaded");
      return;
    }
    auto& phases = generator_.progressionData->phases;
    // A phase outside the data is clamped to the nearest one.
    const std::size_t index = static_cast<std::size_t>(std::clamp(phase, 0, static_cast<int>(phases.size()) - 1));
    LevelGenOptions options = phases[index].options;
    try {
      generator_.RenderSingleTemplateAsLevel(layoutTemplate, options);
    } catch (const std::exception& e) {
      DebugLog::LogError(e.what());
    }
  }

 private:
  LevelGenerator& generator_;
  Progress progress_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

std::unique_ptr<IGeneratorCommands> MakeGeneratorCommands(LevelGenerator& generator) {
  return std::make_unique<LevelGeneratorCommands>(generator);
}

bool GeneratorGuard::Run(const std::string& name, std::function<engine::Task<>()> command) {
  if (running_) {
    DebugLog::LogWarning(BusyMessage);
    return false;
  }
  running_ = true;
  Guarded(name, std::move(command)).Forget();
  return true;
}

engine::Task<> GeneratorGuard::Guarded(std::string name, std::function<engine::Task<>()> command) {
  try {
    auto running = command();  // named first: see Task.h
    co_await running;
  } catch (const std::exception& e) {
    DebugLog::LogError(name + " failed: " + e.what());
  }
  running_ = false;
}

}  // namespace Quorbit

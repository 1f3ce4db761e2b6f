#include "src/tools/editor/GeneratorCommands.h"

#include <algorithm>
#include <exception>

#include "src/foundation/DebugLog.h"
#include "src/tools/authoring/LayoutTemplate.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {

namespace {

// The generator's commands run to their end on the main thread; each answers a finished task.
class LevelGeneratorCommands final : public IGeneratorCommands {
 public:
  explicit LevelGeneratorCommands(LevelGenerator& generator) : generator_(generator) {}

  void Init() override { generator_.Init(); }
  engine::Task<> GenerateOneLevel(int phaseId) override {
    generator_.GenerateOneLevel(phaseId);
    return engine::Task<>::CompletedTask();
  }
  engine::Task<> GenerateProgressionLevelsRepeatedly() override {
    generator_.GenerateProgressionLevelsRepeatedly();
    return engine::Task<>::CompletedTask();
  }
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

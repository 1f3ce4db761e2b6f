#pragma once
// What the editor's panels and viewers ask of the level generator, behind one interface so the
// panels can be driven without a generator run, and the guard that lets one command run at a
// time: the generator's document, options and random state are shared by every command.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/tools/authoring/LevelScripts.h"

namespace Quorbit {

class LayoutTemplate;
class LevelGenerator;

class IGeneratorCommands {
 public:
  // Where the last progression run or phase command stands: `done` of its `count` level ids.
  struct Progress {
    enum class State { Idle, Running, Done, Failed };
    State state = State::Idle;
    int done = 0;
    int count = 0;
  };

  virtual ~IGeneratorCommands() = default;
  virtual void Init() = 0;
  // Both let a frame pass after each level id, so the editor keeps drawing and taking input.
  virtual engine::Task<> GenerateOneLevel(int phaseId) = 0;
  virtual engine::Task<> GenerateProgressionLevelsRepeatedly() = 0;
  virtual Progress CurrentProgress() const = 0;
  virtual engine::Task<> GenerateTestPhaseLevel(int phaseId, const LevelScripts::LevelScript* customLevelScript,
                                                bool useTestLevelData) = 0;
  virtual void RenderSingleTemplateAsLevel(const LayoutTemplate& layoutTemplate, int phase) = 0;
};

// The commands of a real generator.
std::unique_ptr<IGeneratorCommands> MakeGeneratorCommands(LevelGenerator& generator);

// Set by the command line before a tool starts: the generator's output folder (empty: its default).
struct EditorSettings {
  static inline std::filesystem::path outputDirectory;
};

class GeneratorGuard {
 public:
  static constexpr const char* BusyMessage = "A generator command is already running";
  // Starts the command unless one is running (then logs BusyMessage and returns false). A
  // failure of the command is logged; the guard opens again when it ends either way.
  static bool Run(const std::string& name, std::function<engine::Task<>()> command);
  static bool IsRunning() { return running_; }
  static void ResetForTests() { running_ = false; }

 private:
  static engine::Task<> Guarded(std::string name, std::function<engine::Task<>()> command);
  static inline bool running_ = false;
};

}  // namespace Quorbit

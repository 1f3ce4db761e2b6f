// The progression run: levels 1 to N, phase by phase, each validated and generated again until
// it passes (or runs out of retries), then saved as a level file.
#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "src/foundation/DebugLog.h"
#include "src/foundation/LinqExtensions.h"
#include "src/foundation/Random.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelFiles.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {

std::filesystem::path LevelGenerator::ProcgenOutputDirectory() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / "ProcGenLevels";
}

std::filesystem::path LevelGenerator::IngameLevelsDirectory() {
  return std::filesystem::path(engine::Application::dataPath()) / "Data" / "LevelData" / "Levels";
}

// Fills slot 0 of the progression, so that a level's number is also its index in phases: level 1
// reads phases[1]. StepProgressionRun skips level 0, so a run never generates it.
ProgressionPhase LevelGenerator::GetPaddingLevel() {
  ProgressionPhase pad;
  pad.name = "Zeroth Level";
  pad.numberOfLevels = 1;
  pad.options.phaseName = "Zeroth Level";
  pad.options.isFullCustom = true;
  LevelScripts::LevelScript script;
  script.name = "Zeroth Level";
  script.levelSize = LevelScripts::LevelSize::Small;
  LevelScripts::LevelScriptLayer layer;
  layer.tags.emplace_back("zeroth", 1.0f);
  script.layers.push_back(layer);
  pad.options.customLevelScript = script;
  pad.options.CreateEmptyContainers();
  return pad;
}

// Loads what the generation methods read and forgets which templates were used. The progression
// data and the scripts may still be absent afterwards, which RequireData checks before use; a
// missing list of locked levels counts as empty. The test data is loaded without the padding
// phase.
void LevelGenerator::Init() {
  const ProgressionPhase pad = GetPaddingLevel();
  CycleDifficultyList();
  progressionData = ProcGenProgressionData::Load(ProcGenProgressionData::ProgressionPath, &pad);
  testLevelData = ProcGenProgressionData::Load(ProcGenProgressionData::TestLevelsPath, nullptr);
  levelScripts = LevelScripts::Load();
  lockedLevels = ProcGenProgressionData::LoadLockedLevels().value_or(std::vector<std::int32_t>{});
  templatesUsed.clear();
}

// Lays out the difficulties of ten levels, looked up by levelId % 10. Each hard or extreme slot is
// followed by an easy one, slot 0 by slot 1 of the next ten. With slot 0 hard, a = 4 and b = 7,
// slots 4 and 5 are hard and easy, 7 and 8 extreme and easy, and 2, 3, 6 and 9 medium. The mix is
// always two hard, one extreme, three easy and four medium.
void LevelGenerator::CycleDifficultyList() {
  std::array<std::string, 10> slots;
  slots[0] = engine::Random::Range(0, 2) > 0 ? "hard" : "extreme";
  slots[1] = "easy";
  // The pair takes slots a and a + 1, so a must stay at 8 or below to fit the ten slots.
  const std::int32_t a = engine::Random::Range(2, 9);
  slots[static_cast<std::size_t>(a)] = "hard";
  slots[static_cast<std::size_t>(a + 1)] = "easy";
  std::int32_t b = 0;
  // Draws again until both slots are free. This ends because the first pair, wherever it lies in
  // slots 2 to 9, leaves two neighbouring slots empty.
  do {
    b = engine::Random::Range(2, 9);
  } while (!slots[static_cast<std::size_t>(b)].empty() || !slots[static_cast<std::size_t>(b + 1)].empty());
  slots[static_cast<std::size_t>(b)] = slots[0] == "hard" ? "extreme" : "hard";
  slots[static_cast<std::size_t>(b + 1)] = "easy";
  for (std::size_t i = 2; i < slots.size(); ++i)
    if (slots[i].empty()) slots[i] = "medium";
  difficultyList = slots;
}

// The chance rises with the count since the last powerups: none right after them, then 0.2, then
// 0.5, then certain. At most three generations in a row therefore go without.
float LevelGenerator::PowerupChance(std::int32_t levelsSincePowerups) {
  switch (levelsSincePowerups) {
    case 0: return 0.0f;
    case 1: return 0.2f;
    case 2: return 0.5f;
    default: return levelsSincePowerups < 0 ? 0.0f : 1.0f;
  }
}

// A forced UID outranks the size override, and if neither yields a script, one is drawn by tags
// alone. The result is null when no scripts are loaded or nothing fits, so callers pass it through
// ScriptOrFail.
const LevelScripts::LevelScript* LevelGenerator::LevelScriptOfPhase(const ProgressionPhase& phase) {
  if (!levelScripts) return nullptr;
  const std::vector<std::string>* tags = phase.levelscriptTags ? &*phase.levelscriptTags : nullptr;
  const LevelScripts::LevelScript* script = nullptr;
  if (phase.options.sizeOverride) script = levelScripts->GetRandom(*phase.options.sizeOverride, tags);
  if (!phase.options.forceLevelScript.empty()) script = levelScripts->GetByUID(phase.options.forceLevelScript);
  if (!script) script = levelScripts->GetRandom(tags);
  return script;
}

namespace {

// Takes the eight characters after the prefix of the level's file name. SaveValidated puts the
// prefix back in front, so both must use LevelFiles::Prefix.
std::string Padded(std::int32_t id) {
  const std::string name = LevelFiles::FileName(id);
  return name.substr(std::string(LevelFiles::Prefix).size(), 8);
}

void RequireData(const LevelGenerator& generator) {
  if (!generator.progressionData) throw GenerationError("The progression data did not load");
  if (!generator.levelScripts) throw GenerationError("The level scripts did not load");
}

// The script to follow: the phase's own custom script wins inside GenerateSingleLevel, so a
// phase with one needs no other.
const LevelScripts::LevelScript& ScriptOrFail(const LevelScripts::LevelScript* script, const ProgressionPhase& phase,
                                              std::int32_t levelId) {
  if (script) return *script;
  if (phase.options.customLevelScript) return *phase.options.customLevelScript;
  throw GenerationError("No level script for phase " + phase.name + " (level " + std::to_string(levelId) + ")");
}

}  // namespace

// Counts the failed attempt in the caller's fails, and only this increment brings the retry loops
// to their limit. The analysis adds up types that missed their expected frequency, which need not
// be the reason the level was rejected.
void LevelGenerator::LogFailure(const ProgressionPhase& phase, const LevelValidation::ValidationResult& result,
                                std::int32_t& fails, std::map<PombleType, std::int32_t>& failAnalysis) {
  ++fails;
  for (const auto& [type, entry] : result.pombleFrequencies)
    if (!entry.passed) ++failAnalysis[type];
  DebugLog::LogFormat("Phase: {0} fails: {1}", phase.name, fails);
  std::string analysis = "Fail Analysis phase " + phase.name + ": \n ";
  for (const auto& [type, count] : failAnalysis)
    analysis += PombleTypeEnumUtil::AsString(type) + " " + std::to_string(count) + "\n";
  DebugLog::Log(analysis);
}

void LevelGenerator::SaveValidated(const std::string& name, std::int32_t totalHp, const ProgressionPhase& phase,
                                   const LevelValidation::ValidationResult& result) {
  // The totals must be in levelMetaData before SaveLevelJSON, which builds the record from it. The
  // victory conditions come from the result because its copy holds the counts worked out for this
  // level; those in the options do not.
  levelMetaData.totalRedererInLevel = result.totalRedererInLevel;
  levelMetaData.totalHPInLevel = result.totalHPInLevel;
  levelMetaData.totalLayersInLevel = result.totalLayersInLevel;
  const auto& options = phase.options;
  if (!SaveLevelJSON(LevelFiles::Prefix + name, totalHp, options.minimumShotsPerGame, options.maximumShotsPerGame,
                     options.shotsMod, result.victoryConditions)) {
    throw GenerationError("Could not save level " + name);
  }
}

void LevelGenerator::GenerateProgressionLevels(std::int32_t count) {
  LevelFiles::DeleteOldProcgenLevels(outputDirectory);
  GenerateProgressionLevelsInner(count);
}

void LevelGenerator::GenerateProgressionLevelsInner(std::int32_t count) {
  ProgressionRun run = BeginProgressionRun(count);
  while (!run.Finished()) StepProgressionRun(run);
}

// Prepares the state that StepProgressionRun advances. The pools hold pointers into
// progressionData->phases, so that vector must not be reloaded or resized while the run is in use.
LevelGenerator::ProgressionRun LevelGenerator::BeginProgressionRun(std::int32_t count) {
  RequireData(*this);
  auto& phases = progressionData->phases;
  exhaustedLevels.clear();
  ProgressionRun run;
  run.count = count;
  run.progress.count = count;
  run.pools = {{"easy", {}}, {"medium", {}}, {"hard", {}}, {"extreme", {}}};
  // The first ten phases stay out of the pools and are reached only by their own level number. A
  // phase with an unknown difficulty joins the medium pool.
  for (std::size_t i = 10; i < phases.size(); ++i) {
    auto it = run.pools.find(phases[i].options.difficulty);
    (it != run.pools.end() ? it->second : run.pools["medium"]).push_back(&phases[i]);
  }
  // One generator shuffles all four pools in turn, so the same poolShuffleSeed and phases give the
  // same order. Changing the sequence of names below would change it.
  Random shuffle(poolShuffleSeed);
  for (const char* name : {"easy", "medium", "hard", "extreme"}) {
    std::vector<ProgressionPhase*> ordered;
    for (ProgressionPhase* p : LinqExtensions::Shuffle(run.pools[name], shuffle)) ordered.push_back(p);
    run.pools[name] = std::move(ordered);
    run.indices[name] = 0;
  }
  return run;
}

// Finishes or skips exactly one level per call, however many attempts that takes, and then reports
// progress. levelId refers to the run's own counter and moves on only after a save or a skip, so
// after an exception the next call takes up the same level.
void LevelGenerator::StepProgressionRun(ProgressionRun& run) {
  if (run.Finished()) return;
  RequireData(*this);
  auto& phases = progressionData->phases;
  std::int32_t& levelId = run.levelId;
  RunProgress& progress = run.progress;
  std::int32_t fails = 0;
  std::map<PombleType, std::int32_t> failAnalysis;
  for (;;) {
    if (levelId == 0 || std::find(lockedLevels.begin(), lockedLevels.end(), levelId) != lockedLevels.end()) {
      DebugLog::Log("Level Skipped due to Lock (" + std::to_string(levelId) + ")");
      ++levelId;
      break;
    }
    ProgressionPhase* phase = nullptr;
    // Up to RandomLevelGenStartIndex the level number picks its phase directly; above it, the
    // difficulty slot picks a pool. A retry passes through here again and so takes the pool's next
    // phase.
    if (levelId > RandomLevelGenStartIndex) {
      const std::string& d = difficultyList[static_cast<std::size_t>(levelId % 10)];
      auto& pool = run.pools[d];
      if (pool.empty()) {
        DebugLog::LogError("The " + d + " pool has no phase (level " + std::to_string(levelId) + ")");
        throw GenerationError("The " + d + " pool has no phase (level " + std::to_string(levelId) + ")");
      }
      // The index only grows and wraps by the pool size: with 3 phases, index 4 gives phase 1
      // again. The pool must not be empty here, or the modulo would divide by zero.
      phase = pool[run.indices[d] % pool.size()];
      ++run.indices[d];
    } else {
      if (static_cast<std::size_t>(levelId) >= phases.size()) {
        DebugLog::LogError("No progression phase for level " + std::to_string(levelId));
        throw GenerationError("No progression phase for level " + std::to_string(levelId));
      }
      phase = &phases[static_cast<std::size_t>(levelId)];
    }
    // Runs after the difficulty has been read, so level 40 still uses slot 0 of the old list and
    // level 41 is the first to use the new one.
    if (levelId > RandomLevelGenStartIndex && levelId % 10 == 0) CycleDifficultyList();

    const bool includePowerups = rnd.NextFloat() < PowerupChance(run.levelsSincePowerups);
    // Counts attempts, not saved levels, so a rejected attempt also moves the powerup chance.
    run.levelsSincePowerups = includePowerups ? 0 : run.levelsSincePowerups + 1;
    const auto& script = ScriptOrFail(LevelScriptOfPhase(*phase), *phase, levelId);
    ++progress.attempts;
    // The seed of -1 gives every attempt new draws; with a fixed seed, a retry would go through
    // the same random sequence again.
    const std::int32_t totalHp = GenerateSingleLevel(levelId, phase->options, script, includePowerups, true, -1, true);
    const std::string name = Padded(levelId);
    const auto result = LevelValidation::ValidateLevel(document, phase->options);
    // Both the victory conditions and the shot estimate can reject a level. The frequency verdict
    // is left out and only feeds the log.
    const bool failed = !result.passedVictoryConditions || !result.passedShotThresholds;
    // A limit of 3 allows four attempts: three are logged and repeated, and the fourth goes on to
    // be saved whatever its result. Such a level is listed in exhaustedLevels.
    if (failed && fails < VictoryFailLimit) {
      ++progress.failures;
      LogFailure(*phase, result, fails, failAnalysis);
      continue;
    }
    if (failed) {
      exhaustedLevels.push_back(levelId);
      if (!result.passedVictoryConditions) {
        DebugLog::LogError("Failed victory condition validation and exceeded retry limit!");
        std::string lines = "Victory validation logs: \n";
        for (const auto& line : result.logs) lines += line + "\n";
        DebugLog::LogError(lines);
      }
    }
    SaveValidated(name, totalHp, *phase, result);
    DebugLog::Log("Level Created: " + std::to_string(levelId) + " (" + phase->name + ") - " +
                  phase->options.difficulty);
    ++levelId;
    break;
  }
  // levelId already points at the next level, so the one just handled is one less.
  progress.levelId = std::min(levelId - 1, run.count);
  if (onProgress) onProgress(progress);
}

// The id is an index into phases and doubles as the level number. It is checked before the delete,
// so a bad id leaves the existing file in place.
void LevelGenerator::GenerateOneLevel(std::int32_t phaseId) {
  RequireData(*this);
  if (phaseId < 0 || static_cast<std::size_t>(phaseId) >= progressionData->phases.size()) {
    DebugLog::LogError("No progression phase " + std::to_string(phaseId));
    throw GenerationError("No progression phase " + std::to_string(phaseId) + " (the data has " +
                          std::to_string(progressionData->phases.size()) + ", padding included)");
  }
  LevelFiles::DeleteSpecificProcgenLevel(outputDirectory, phaseId);
  GenerateSingleProgressionLevelInner(phaseId);
}

// Unlike a step of the run, this keeps the same phase for every retry, never asks for powerups,
// and repeats only for failed victory conditions. A level that misses the shot estimate is saved
// at once, and one that uses up its retries is not added to exhaustedLevels.
void LevelGenerator::GenerateSingleProgressionLevelInner(std::int32_t phaseIndex) {
  RequireData(*this);
  ProgressionPhase& phase = progressionData->phases.at(static_cast<std::size_t>(phaseIndex));
  std::int32_t fails = 0;
  std::map<PombleType, std::int32_t> failAnalysis;
  for (;;) {
    const auto& script = ScriptOrFail(LevelScriptOfPhase(phase), phase, phaseIndex);
    const std::int32_t totalHp = GenerateSingleLevel(phaseIndex, phase.options, script, false, true, -1, true);
    const std::string name = Padded(phaseIndex);
    const auto result = LevelValidation::ValidateLevel(document, phase.options);
    if (!result.passedVictoryConditions && fails < VictoryFailLimit) {
      LogFailure(phase, result, fails, failAnalysis);
      continue;
    }
    if (!result.passedVictoryConditions) {
      DebugLog::Log("Failed victory condition validation and exceeded retry limit!");
      std::string lines = "Victory validation logs: \n";
      for (const auto& line : result.logs) lines += line + "\n";
      DebugLog::Log(lines);
    }
    SaveValidated(name, totalHp, phase, result);
    DebugLog::Log("Level Created: " + phase.name);
    return;
  }
}

// Generates and validates one level without saving it or trying again, so the caller gets the
// result even if it failed. The script is drawn by tags only; the phase's size override and forced
// UID are not used.
LevelValidation::ValidationResult LevelGenerator::GenerateTestPhaseLevel(
    std::int32_t phaseId, const LevelScripts::LevelScript* customLevelScript, bool useTestLevelData) {
  auto& data = useTestLevelData ? testLevelData : progressionData;
  if (!data || data->phases.empty()) {
    throw GenerationError(useTestLevelData ? "The test level data did not load" : "The progression data did not load");
  }
  const auto last = static_cast<std::int32_t>(data->phases.size()) - 1;
  // An id beyond the data falls back to the nearest phase: with 12 phases, 50 uses index 11. The
  // original id is still passed on as the level number, so the template history records 50.
  const std::int32_t index = std::clamp(phaseId, 0, last);
  ProgressionPhase& phase = data->phases[static_cast<std::size_t>(index)];
  const LevelScripts::LevelScript* script = customLevelScript;
  if (!script && levelScripts) {
    script = levelScripts->GetRandom(phase.levelscriptTags ? &*phase.levelscriptTags : nullptr);
  }
  const auto& followed = ScriptOrFail(script, phase, phaseId);
  const bool includePowerups = engine::Random::value() < 0.4f;
  // A script given by the caller must beat the phase's own custom one, so custom scripts are
  // allowed only when none was given.
  GenerateSingleLevel(phaseId, phase.options, followed, includePowerups, false, -1, customLevelScript == nullptr);
  return LevelValidation::ValidateLevel(document, phase.options);
}

bool LevelGenerator::SaveLevelJSON(const std::string& levelName, std::int32_t totalHp,
                                   std::int32_t minimumShotsPerGame, std::int32_t maximumShotsPerGame, float shotsMod,
                                   const VictoryConditionsDefinition& victoryConditions) {
  const std::filesystem::path path = outputDirectory / (levelName + ".json");
  DebugLog::Log("Saving File: " + path.string());
  LevelData record = document.BuildGameLevelRecord(totalHp, minimumShotsPerGame, maximumShotsPerGame, levelMetaData,
                                                   &victoryConditions, shotsMod);
  // With a writer, the record is moved into it and must not be used here again. The error checked
  // is the first the writer holds, so it may concern an earlier file than this one.
  if (fileWriter) {
    fileWriter->Submit(path, std::move(record));
    if (auto error = fileWriter->FirstError()) {
      DebugLog::LogError("Could not save " + *error);
      return false;
    }
    return true;
  }
  std::string error;
  if (!LevelFiles::Write(path, record, &error)) {
    DebugLog::LogError("Could not save " + path.string() + ": " + error);
    return false;
  }
  return true;
}

}  // namespace Quorbit

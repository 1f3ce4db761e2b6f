/*
 * Generates progression levels, tries out single phases, copies generated files over the game's
 * levels and checks level files. Parsing stores a mode and its options, and RunGenerate dispatches
 * on that mode with the engine's log redirected to standard output. The three generating modes
 * share StartGenerator, which prepares the folders, loads the templates, seeds the random
 * generator and only then initialises the level generator. The copying and checking modes build no
 * generator and work on the level folder directly. Exit codes are 0 for success, 1 for a fault and
 * 2 for wrong usage.
 */
#include "GenerateCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/tools/authoring/AuthoringCheck.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelCheck.h"
#include "src/tools/generator/LevelFiles.h"
#include "src/tools/generator/LevelGenerator.h"

namespace QuorbitTools {

namespace fs = std::filesystem;
using namespace Quorbit;

namespace {

// The generator's log goes to standard output, one line a message, so standard error carries
// only the progress line and the final error.
class StdoutLogSink final : public engine::ILogSink {
 public:
  // Ordinary messages are printed bare; the other log types get their type name in brackets in
  // front, so they can be picked out of the output.
  void Write(const engine::LogEntry& entry) override {
    if (entry.type == engine::LogType::Log) std::cout << entry.message << "\n";
    else std::cout << "[" << engine::LogTypeName(entry.type) << "] " << entry.message << "\n";
  }
};

// Redirects the log for the lifetime of the object. SetSink hands back the sink it replaces, and
// the destructor puts that one back, also when an exception leaves the scope.
struct ScopedSink {
  std::shared_ptr<engine::ILogSink> previous;
  ScopedSink() : previous(engine::Debug::SetSink(std::make_shared<StdoutLogSink>())) {}
  ~ScopedSink() {
    // Flushed before the old sink returns, so buffered generator messages come out ahead of later
    // output.
    std::cout << std::flush;
    engine::Debug::SetSink(previous);
  }
};

// Makes a path absolute without throwing; if that fails, the path is used as given.
fs::path Absolute(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? fs::path(path) : absolute;
}

// Everything the generator and the check read: the authoring project, the game's catalogue and
// caches (obstacle definitions, the headless level).
void Prepare(const GenerateOptions& o) {
  const fs::path data = Absolute(o.data);
  engine::Application::SetDataPath(data.string());
  DarivirOvizaResources::SetRoots(Absolute(o.authoring), data);
  AutomationSetup::Prepare(data);
}

// Gives an empty list both when the file cannot be resolved and when it does not load, so a check
// can go on without it and then treats no level as locked. Replace does not use this helper,
// because there a missing list must stop the command.
std::vector<std::int32_t> LockedLevels() {
  const auto file = DarivirOvizaResources::Resolve(ProcGenProgressionData::LockedLevelsPath);
  if (!file) return {};
  return ProcGenProgressionData::LoadLockedLevels().value_or(std::vector<std::int32_t>{});
}

// Writes the progress of a run to standard error and measures its time from construction. A
// terminal gets one line rewritten in place; a file or pipe gets occasional whole lines instead.
class Progress {
 public:
  // Descriptor 2 is standard error, the stream the progress goes to; redirecting standard output
  // does not change the style.
  explicit Progress(std::int32_t count) : count_(count), terminal_(::isatty(2) != 0) {}
  void Show(const LevelGenerator::RunProgress& p) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    const std::string line = "level " + std::to_string(p.levelId) + " of " + std::to_string(count_) + ", attempts " +
                             std::to_string(p.attempts) + ", failures " + std::to_string(p.failures) + ", " +
                             AutomationUtilities::FormatTimespan(ms);
    // The carriage return goes back to the start of the line and the escape sequence clears it, so
    // a shorter text leaves no remains of a longer one. Without a terminal, a line is written at
    // multiples of 100 and at the end: with a count of 250, for levels 100, 200 and 250.
    if (terminal_) std::cerr << "\r\033[K" << line << std::flush;
    else if (p.levelId % 100 == 0 || p.levelId >= count_) std::cerr << line << "\n" << std::flush;
    last_ = line;
  }
  // Moves off the line rewritten in place so that the next message starts on a fresh one. Nothing
  // is written if no progress was shown or the output is not a terminal.
  void End() {
    if (terminal_ && !last_.empty()) std::cerr << "\n";
  }
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

 private:
  std::int32_t count_;
  bool terminal_;
  std::string last_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// What a generating mode keeps alive while it works. The order of the members matters: they are
// destroyed in reverse, so the generator goes before the document and the database it was built
// on.
struct Session {
  std::shared_ptr<TemplateDatabase> database;
  Document document;
  std::unique_ptr<LevelGenerator> generator;
};

// Input faults stop the command before it writes anything.
bool StartGenerator(const GenerateOptions& o, Session& s, bool checkTemplates) {
  // Comes first because the template check and the parser read through the roots set here.
  Prepare(o);
  // Faults are all printed before giving up, so the templates can be corrected in one go. The test
  // mode passes false and skips this check.
  if (checkTemplates) {
    const auto faults = AuthoringCheck::Run();
    if (!faults.empty()) {
      for (const auto& fault : faults) std::cerr << fault << "\n";
      std::cerr << "quorbit-tools: templates check failed; nothing generated\n";
      return false;
    }
  }
  LayoutTemplateParser parser;
  s.database = parser.Load();
  // Seeded before Init, which draws the first difficulty pattern from the engine's generator.
  const std::int32_t seed =
      o.seed ? *o.seed
             : static_cast<std::int32_t>(
                   std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
  // Printed so that a run seeded from the clock can be repeated with --seed. The mask keeps the
  // low 31 bits, so a drawn seed is not negative and passes that option's own check. The flush
  // makes it visible before the long work begins.
  std::cout << "seed " << seed << "\n" << std::flush;
  engine::Random::InitState(seed);
  s.generator = std::make_unique<LevelGenerator>(s.document, GridConfig{}, *s.database);
  // The pool shuffle gets the same seed, set before Init, so the one printed number covers both.
  s.generator->poolShuffleSeed = seed;
  s.generator->Init();
  // Missing data files show up as null members after Init, not as an exception here, and the modes
  // must not go on to generate with them.
  if (!s.generator->progressionData || !s.generator->levelScripts) {
    std::cerr << "quorbit-tools: the generator's data files did not load\n";
    return false;
  }
  // Overrides the generator's own output folder; an empty --out keeps it.
  if (!o.out.empty()) s.generator->outputDirectory = Absolute(o.out);
  return true;
}

// Generates the progression up to o.count and writes the files through a separate writer with
// o.jobs workers. Both a generation fault and a failed write give exit code 1, yet the summary is
// printed in either case.
int Run(const GenerateOptions& o) {
  Session s;
  if (!StartGenerator(o, s, true)) return 1;
  auto& g = *s.generator;
  LevelFileWriter writer(o.jobs);
  g.fileWriter = &writer;
  Progress progress(o.count);
  g.onProgress = [&progress](const LevelGenerator::RunProgress& p) { progress.Show(p); };
  int rc = 0;
  // A fault does not return at once, because files already handed to the writer still have to be
  // finished and reported below.
  try {
    g.GenerateProgressionLevels(o.count);
  } catch (const std::exception& e) {
    progress.End();
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    rc = 1;
  }
  // The handler above has already ended the progress line after a fault; a second call would print
  // an empty line on a terminal.
  if (rc == 0) progress.End();
  // Finish comes before Written is read, so the summary counts the files after the writer is done.
  // A single error is enough to turn the result into 1.
  for (const auto& error : writer.Finish()) {
    std::cerr << "quorbit-tools: could not write " << error << "\n";
    rc = 1;
  }
  std::cout << "generate run: " << writer.Written() << " files in " << g.outputDirectory.string() << ", "
            << progress.Seconds() << " s\n";
  // These levels were saved although their retries ran out. They are listed for attention and
  // leave the exit code unchanged.
  if (!g.exhaustedLevels.empty()) {
    std::cout << "levels saved after exhausting their retries:";
    for (auto id : g.exhaustedLevels) std::cout << " " << id;
    std::cout << "\n";
  }
  return rc;
}

// Generates one phase after the same start as a full run, but with no separate file writer and no
// progress line attached.
int Phase(const GenerateOptions& o) {
  Session s;
  if (!StartGenerator(o, s, true)) return 1;
  try {
    s.generator->GenerateOneLevel(o.phase);
  } catch (const std::exception& e) {
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// Generates a test level and prints its validation. The exit code tells whether the generation
// ran: a level that fails its thresholds still gives 0, so read the printed verdicts for quality.
int Test(const GenerateOptions& o) {
  Session s;
  if (!StartGenerator(o, s, false)) return 1;
  LevelValidation::ValidationResult result;
  try {
    result = s.generator->GenerateTestPhaseLevel(o.phase, nullptr, o.testData);
  } catch (const std::exception& e) {
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    return 1;
  }
  std::cout << "victory conditions " << (result.passedVictoryConditions ? "passed" : "failed") << ", frequencies "
            << (result.passedFrequencyThresholds ? "passed" : "failed") << ", shots "
            << (result.passedShotThresholds ? "passed" : "failed") << "\n";
  std::cout << "pombles " << result.totalRedererInLevel << ", health " << result.totalHPInLevel << ", layers "
            << result.totalLayersInLevel << "\n";
  for (const auto& [type, f] : result.pombleFrequencies) {
    // snprintf is given the buffer's size, so an overlong type name would be cut off and not run
    // past the end. The fixed widths line the columns up, and shares are printed as fractions,
    // 0.250 for a quarter.
    char line[160];
    std::snprintf(line, sizeof line, "  %-10s %5d  share %.3f expected %.3f  %s", PombleTypeEnumUtil::AsString(type).c_str(),
                  f.instanceCount, f.instanceProportion, f.expectedInstanceProportion, f.passed ? "ok" : "outside");
    std::cout << line << "\n";
  }
  for (std::size_t i = 0; i < result.victoryConditions.victoryCounts.size(); ++i)
    std::cout << "  victory count " << i << ": " << result.victoryConditions.victoryCounts[i] << "\n";
  for (const auto& line : result.logs) std::cout << "  " << line << "\n";
  return 0;
}

// The folder used by both the copying and the checking mode: --levels if given, otherwise
// Data/LevelData/Levels under the data folder.
fs::path LevelsFolder(const GenerateOptions& o) {
  return o.levels.empty() ? Absolute(o.data) / "Data" / "LevelData" / "Levels" : Absolute(o.levels);
}

// Needs just the roots and the data path, for the locked list and the default folders, so it skips
// the fuller set-up of Prepare.
int Replace(const GenerateOptions& o) {
  DarivirOvizaResources::SetRoots(Absolute(o.authoring), Absolute(o.data));
  engine::Application::SetDataPath(Absolute(o.data).string());
  const fs::path out = o.out.empty() ? LevelGenerator::ProcgenOutputDirectory() : Absolute(o.out);
  // Without the locked list nothing would keep generated files off the hand-made levels.
  const auto locked = ProcGenProgressionData::LoadLockedLevels();
  // An absent value means the list could not be loaded, which differs from a loaded list that is
  // empty; the latter lets the copy go ahead.
  if (!locked) {
    std::cerr << "quorbit-tools: " << ProcGenProgressionData::LockedLevelsPath
              << " did not load (check --authoring); nothing copied\n";
    return 1;
  }
  const auto copied = LevelFiles::ReplaceInGameLevels(out, LevelsFolder(o), *locked);
  std::cout << "replace-ingame: " << copied << " files copied from " << out.string() << " to "
            << LevelsFolder(o).string() << "\n";
  return 0;
}

// Checks an inclusive range of ids or, without one, the levels found in the folder. Returns 2 for
// a bad range, 1 if a level has faults or none was checked, and 0 otherwise.
int Check(const GenerateOptions& o) {
  // The first part catches one bound without the other: --start 5 alone compares true with false.
  // Once it has passed, a present start implies a present end, so the second part can read both,
  // and 9 to 3 is refused.
  if (o.start.has_value() != o.end.has_value() || (o.start && *o.start > *o.end)) {
    std::cerr << "quorbit-tools: --start and --end go together, with start <= end\n";
    return 2;
  }
  Prepare(o);
  const fs::path folder = LevelsFolder(o);
  std::vector<std::int32_t> ids;
  // Ids of an explicit range are passed on without looking whether a file exists, while the
  // listing yields ids from the folder's files.
  if (o.start) {
    for (std::int32_t id = *o.start; id <= *o.end; ++id) ids.push_back(id);
  } else {
    for (const auto& [id, path] : LevelFiles::List(folder)) ids.push_back(id);
  }
  const auto locked = LockedLevels();
  const auto reports = LevelCheck::CheckLevels(folder, ids, locked, o.jobs);
  std::size_t faulty = 0, checked = 0;
  for (const auto& r : reports) {
    // Locked levels count neither as checked nor as faulty, and their faults are not printed.
    if (r.locked) continue;
    ++checked;
    // Counts levels and not faults: a level with three faults prints three lines but adds one
    // here.
    if (!r.faults.empty()) ++faulty;
    for (const auto& fault : r.faults) std::cout << "level " << r.levelId << ": " << fault << "\n";
  }
  // Stays null when the templates cannot be loaded. The check of the levels still stands; the
  // summary just lacks the unused templates.
  std::shared_ptr<TemplateDatabase> database;
  try {
    LayoutTemplateParser parser;
    database = parser.Load();
  } catch (const std::exception& e) {
    std::cout << "no template database (" << e.what() << "); unused templates not listed\n";
  }
  std::cout << LevelCheck::Describe(LevelCheck::Summarise(reports, database.get()));
  std::cout << "generate check: " << checked << " levels in " << folder.string() << ", " << faulty << " with faults\n";
  // Zero checked levels is a failure too, so an empty folder or a range of locked levels does not
  // pass as a success.
  return faulty == 0 && checked > 0 ? 0 : 1;
}

}  // namespace

// Binds the options to o, which must outlive the parsing. Several subcommands share a field, such
// as --jobs in run and check or N in phase and test; this works because exactly one subcommand is
// required.
void AddGenerateCommands(CLI::App& app, GenerateOptions& o) {
  auto* generate = app.add_subcommand("generate", "Generate progression levels; copy and check level files");
  generate->require_subcommand(1);
  generate->add_option("--authoring", o.authoring, "The authoring project folder (default: beside the data folder)");
  generate->add_option("--data", o.data, "The game's data folder (default: the one beside the program)");
  generate->add_option("--out", o.out, "The generator's output folder (default <persistent data>/ProcGenLevels)");
  // The optional stays empty when the option is absent, which tells StartGenerator to draw a seed.
  // Zero is therefore a usable seed.
  generate->add_option("--seed", o.seed, "Seed of the run (drawn from the clock and printed when absent)")
      ->check(CLI::NonNegativeNumber);

  auto* run = generate->add_subcommand("run", "Generate, validate and save levels 1 to N (locked levels skipped)");
  run->add_option("--count", o.count, "The last level id (default 5000)")->check(CLI::Range(1, 99999999));
  run->add_option("--jobs", o.jobs, "Workers that encode and write the files")->check(CLI::Range(1, 256));
  // Passes unmatched options up to the parent, so "generate run --seed 7" is accepted although
  // --seed belongs to generate.
  run->fallthrough();
  run->callback([&o] { o.mode = "run"; });

  auto* phase = generate->add_subcommand("phase", "Generate the level of one phase (its id is the level id)");
  phase->add_option("N", o.phase, "Phase number (0 is the padding phase)")->required()->check(CLI::NonNegativeNumber);
  phase->fallthrough();
  phase->callback([&o] { o.mode = "phase"; });

  auto* test = generate->add_subcommand("test", "Generate a level of a phase and print its validation; saves nothing");
  // Accepts negative numbers, unlike the phase command, which refuses them while parsing.
  test->add_option("N", o.phase, "Phase number (clamped into the phases)")->required();
  test->add_flag("--test-data", o.testData, "Use the test-level phases instead of the progression");
  test->fallthrough();
  test->callback([&o] { o.mode = "test"; });

  auto* replace = generate->add_subcommand("replace-ingame", "Copy the generated level files over the game's");
  replace->add_option("--levels", o.levels, "The game's level folder (default <data>/Data/LevelData/Levels)");
  replace->fallthrough();
  replace->callback([&o] { o.mode = "replace-ingame"; });

  auto* check = generate->add_subcommand("check", "Check level files; print the variety of their templates");
  check->add_option("--levels", o.levels, "The level folder (default <data>/Data/LevelData/Levels)");
  // Kept as optionals so that Check can tell a missing bound from a bound of 0.
  check->add_option("--start", o.start, "First level id")->check(CLI::NonNegativeNumber);
  check->add_option("--end", o.end, "Last level id, inclusive")->check(CLI::NonNegativeNumber);
  check->add_option("--jobs", o.jobs, "Levels checked at once, in worker processes")->check(CLI::Range(1, 256));
  check->fallthrough();
  check->callback([&o] { o.mode = "check"; });
}

// Runs the mode recorded during parsing. Exceptions the modes do not handle themselves, such as a
// failed template load, end up here as exit code 1; a mode that matches nothing gives 2.
int RunGenerate(const GenerateOptions& o) {
  // Declared outside the try block, so the redirection still holds while the handler runs and is
  // undone on every return.
  ScopedSink sink;
  try {
    if (o.mode == "run") return Run(o);
    if (o.mode == "phase") return Phase(o);
    if (o.mode == "test") return Test(o);
    if (o.mode == "replace-ingame") return Replace(o);
    if (o.mode == "check") return Check(o);
  } catch (const std::exception& e) {
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    return 1;
  }
  return 2;
}

}  // namespace QuorbitTools

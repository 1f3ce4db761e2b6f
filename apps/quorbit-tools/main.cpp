// quorbit-tools: developer tools that run outside the game. `levelrun measure|evaluate` plays
// levels with an automated player; measure rewrites their attempt counts from the statistics.
// `levelrun watch` plays a level in real time in a window with the level's debug drawing.
// `templates list|check` parses the layout-template sheets and checks the generator's data files.
// `generate run|phase|test|replace-ingame|check` makes, copies and checks progression levels.
// `editor layout|viewer|gridtest|paper` opens the layout editor, the template viewer or a demo.
// Exit codes: 0 done, 1 a level or the batch failed, 2 bad usage.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EditorCommand.h"
#include "Folders.h"
#include "GenerateCommand.h"
#include "WatchCommand.h"
#include "engine/app/Application.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/automation/Automaton.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tools/automation/LevelRunner.h"
#include "src/tools/authoring/AuthoringCheck.h"
#include "src/tools/authoring/DarivirOvizaResources.h"

namespace {

namespace fs = std::filesystem;
using Quorbit::LevelRunner;

// CLI11 parses the command line into option structs, and the chosen subcommand leaves its name in
// a mode string. The main function then dispatches on whichever mode is not empty: generate,
// editor, templates, and otherwise levelrun. For levelrun, StartRunner builds the automated player
// and the runner, and RunLevels attaches the outputs before it starts the watch, measure or
// evaluate run. Results go to standard output, while progress and errors go to standard error, so
// the results can be piped on their own.
struct LevelRunOptions {
  // "measure", "evaluate" or "watch", set by the subcommand's callback; it stays empty when
  // another command was chosen.
  std::string mode;
  // Both ends are inclusive. The watch command sets neither and takes its level from the watch
  // options.
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::string automaton;
  std::int32_t runs = 1;
  std::uint32_t seed = 0;
  // Worked out after parsing from the option count, not from the value, so an explicit --seed 0
  // counts as given.
  bool seedGiven = false;
  // Empty means Data/LevelData/Levels under the data folder.
  std::string levels;
  std::int32_t jobs = 1;
  // Empty means that no reports are written.
  std::string events;
  QuorbitTools::WatchOptions watch;
};

// Builds the one line of standard output for a level. A locked level stops after its index, for
// example "level 12 locked, not played", because it has no run statistics to show.
std::string Line(const LevelRunner::LevelOutcome& o) {
  const auto& s = o.stats;
  std::string line = "level " + std::to_string(o.levelIndex);
  if (o.skipped) return line + " locked, not played";
  line += " runs " + std::to_string(s.runs) + " failures " + std::to_string(s.failures) + " min " +
          std::to_string(s.min) + " max " + std::to_string(s.max) + " median " + std::to_string(s.median) +
          " average " + std::to_string(s.average) + " shots " + std::to_string(o.shotsBefore) + " -> " +
          std::to_string(o.shotsAfter);
  // Appended only when there were timeouts, so a reader of these lines must treat the field as
  // optional.
  if (s.timeouts > 0) line += " timeouts " + std::to_string(s.timeouts);
  return line;
}

// The runner as its set-up leaves it: the configured automaton reset, the caches loaded, the
// game's analytics off and the pipeline staging, the level folder and the two index lists.
struct RunnerSession {
  // Declared before the runner, which is built from a reference to it: members are destroyed in
  // reverse order, so the runner goes first. Returning the session moves the pointers but not the
  // objects, so that reference stays valid.
  std::unique_ptr<Quorbit::Automaton> automaton;
  std::unique_ptr<LevelRunner> runner;
};

// Builds the session for all three levelrun modes. The options are copied into the runner's fields
// here; the callbacks for output are left to RunLevels.
RunnerSession StartRunner(const LevelRunOptions& o) {
  const fs::path data = engine::Application::dataPath();
  const fs::path authoring = QuorbitTools::DefaultAuthoringFolder();
  RunnerSession s;
  s.automaton = Quorbit::AutomationSetup::MakeConfigured(o.automaton, authoring / "Automation");
  Quorbit::AutomationSetup::Prepare(data);
  Quorbit::TXAnalytics::Keep(std::make_shared<Quorbit::TXAnalytics>());
  Quorbit::TXAnalytics::Initialise(true, std::nullopt);

  s.runner = std::make_unique<LevelRunner>(*s.automaton);
  LevelRunner& runner = *s.runner;
  runner.startIndex = o.start;
  runner.endIndex = o.end;
  runner.runCount = o.runs;
  runner.jobs = o.jobs;
  runner.seed = o.seed;
  runner.levelsFolder = o.levels.empty() ? data / "Data" / "LevelData" / "Levels" : fs::path(o.levels);
  // The index lists are found like every authoring file, through the authoring loader.
  Quorbit::DarivirOvizaResources::SetRoots(authoring, data);
  // A list that cannot be resolved gives an empty vector, so a missing file means no bonus shots
  // or no locked levels instead of an error.
  const auto indexList = [](const char* name) {
    const auto file = Quorbit::DarivirOvizaResources::Resolve(std::string("Assets/DarivirOviza/Assets/Procgen/Data/") + name);
    return file ? LevelRunner::ReadIndexList(*file) : std::vector<std::int32_t>{};
  };
  runner.bonusShots = indexList("level_bonus_shots.json");
  runner.lockedLevels = indexList("locked_levels.json");
  s.automaton->Reset();
  return s;
}

// Returns 1 when the events file cannot be opened or a measure or evaluate run throws. Exceptions
// from the set-up or from the watch window pass through to the handler in main.
int RunLevels(const LevelRunOptions& o) {
  RunnerSession session = StartRunner(o);
  LevelRunner& runner = *session.runner;

  std::ofstream events;
  if (!o.events.empty()) {
    // Opened before any level is played, so a bad path ends the command early. An existing file is
    // emptied.
    events.open(o.events, std::ios::trunc);
    if (!events) {
      std::cerr << "quorbit-tools: cannot write " << o.events << "\n";
      return 1;
    }
    // The reports travel the analytics pipeline like the game's events; its send hook writes
    // them. The tools' pipeline has no service, so nothing ever reaches a host.
    Quorbit::TXAnalytics::SetSendHook([&events](const Quorbit::AnalyticsData& data) {
      // The ordered JSON type keeps insertion order, so each line reads event, group, filter,
      // values, with the values in the order the event data yields them.
      nlohmann::ordered_json values = nlohmann::ordered_json::object();
      for (const auto& [name, value] : data.EventData) values[name] = value;
      nlohmann::ordered_json line = {{"event", data.EventName}, {"group", "global"}, {"filter", 0},
                                     {"values", values}};
      // One object per line, flushed at once, so the reports written so far are on file even if a
      // later level stops the batch.
      events << line.dump() << "\n" << std::flush;
    });
    // Turns the runner's columns into an AutomationResult event and sends it; the hook set above
    // then receives it. Without --events neither is installed.
    runner.sendEvent = [](const LevelRunner::EventColumns& columns) {
      Quorbit::AnalyticsData data("AutomationResult");
      for (const auto& [name, value] : columns) data.AddPair(name, value);
      Quorbit::TXAnalytics::Send(std::move(data), Quorbit::AnalyticsEventGroup::global, 0);
    };
  }
  // Descriptor 2 is standard error. On a terminal the progress line is redrawn in place; otherwise
  // at most one closing line is written.
  const bool terminal = ::isatty(2) != 0;
  const auto started = std::chrono::steady_clock::now();
  // Both ends count: start 5 and end 9 give 9 - 5 + 1 = 5 levels. An end below the start gives 0.
  const std::int32_t total = o.end >= o.start ? o.end - o.start + 1 : 0;
  std::int32_t finished = 0, runs = 0;
  // Captures this function's locals by reference, so the runner may call it only while RunLevels
  // is still running. A locked level that is reported counts as finished too, which lets the
  // counter reach the total.
  runner.onLevel = [&](const LevelRunner::LevelOutcome& outcome) {
    std::cout << Line(outcome) << "\n" << std::flush;
    ++finished;
    runs += outcome.stats.runs;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const std::string progress = "levels " + std::to_string(finished) + " of " + std::to_string(total) + ", runs " +
                                 std::to_string(runs) + ", " + Quorbit::AutomationUtilities::FormatTimespan(ms);
    // The carriage return and the escape code go back to the line's start and clear it, so a
    // shorter text leaves no remains of a longer one. Only the last level ends the line.
    if (terminal) std::cerr << "\r\033[K" << progress << (finished == total ? "\n" : "") << std::flush;
    else if (finished == total && total > 1) std::cerr << progress << "\n";
  };

  // Printed before play starts, so a run with a drawn seed can be repeated by passing that number
  // to --seed.
  std::cout << "seed " << o.seed << "\n" << std::flush;
  if (o.mode == "watch") return QuorbitTools::RunWatch(o.watch, runner, *session.automaton);
  try {
    if (o.mode == "measure") runner.CalculateShotAverages();
    else runner.EvaluateLevels();
  } catch (const std::exception& e) {
    // The progress line is still open when a run stops midway; this puts the error on a line of
    // its own.
    if (terminal) std::cerr << "\n";
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// The folder defaults are worked out when the struct is built, and parsing then overwrites them if
// the options are given. An empty tag or width means no filter, and the check mode ignores tag,
// width and print.
struct TemplateOptions {
  std::string mode;
  std::string authoring = QuorbitTools::DefaultAuthoringFolder();
  std::string data = QuorbitTools::DefaultDataFolder();
  std::string tag;
  std::string width;
  bool print = false;
};

int RunTemplates(const TemplateOptions& o) {
  // Neither the check nor the parser is handed a folder, so the roots must be set before either
  // runs.
  Quorbit::DarivirOvizaResources::SetRoots(o.authoring, o.data);
  if (o.mode == "check") {
    const auto faults = Quorbit::AuthoringCheck::Run();
    for (const auto& fault : faults) std::cout << fault << "\n";
    if (faults.empty()) std::cout << "templates check: no faults\n";
    // Faults are results, so they go to standard output and give exit code 1, which a script can
    // test.
    return faults.empty() ? 0 : 1;
  }
  Quorbit::AuthoringCheck::ListOptions list;
  if (!o.tag.empty()) list.tag = o.tag;
  if (!o.width.empty()) {
    list.width = Quorbit::AuthoringCheck::ParseWidthRange(o.width);
    // An empty result means the text was not a valid range; that is bad usage, hence exit code 2
    // and not 1.
    if (!list.width) {
      std::cerr << "quorbit-tools: --width wants A-B with 0 <= A <= B, not \"" << o.width << "\"\n";
      return 2;
    }
  }
  list.print = o.print;
  Quorbit::LayoutTemplateParser parser;
  const auto database = parser.Load();
  std::cout << Quorbit::AuthoringCheck::List(*database, list);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quorbit developer tools."};
  app.require_subcommand(1);
  auto* levelrun = app.add_subcommand("levelrun", "Play levels with an automated player");
  levelrun->require_subcommand(1);
  // CLI11 keeps references to these fields and writes them during parsing, so the struct must
  // outlive the parse call.
  LevelRunOptions o;
  // Both subcommands bind the same fields. That is harmless because exactly one levelrun
  // subcommand may be given.
  for (const char* mode : {"measure", "evaluate"}) {
    const bool measure = std::string(mode) == "measure";
    auto* sub = levelrun->add_subcommand(
        mode, measure ? "Play levels and rewrite their attempt counts from the shots the wins took"
                      : "Play levels and report their shot statistics; changes no file");
    sub->add_option("--start", o.start, "First level index")->required()->check(CLI::NonNegativeNumber);
    sub->add_option("--end", o.end, "Last level index, inclusive")->required()->check(CLI::NonNegativeNumber);
    // As a transform, the membership test also replaces the input with the listed spelling, so
    // "Vellquist" is stored as "vellquist".
    sub->add_option("--automaton", o.automaton, "The automated player")
        ->required()
        ->transform(CLI::IsMember({"vellquist", "quennith", "grubbett"}, CLI::ignore_case));
    sub->add_option("--runs", o.runs, "Wins wanted per level (at most 50 runs)")->check(CLI::Range(1, 50));
    sub->add_option("--seed", o.seed, "Seed of every run (drawn and printed when absent)");
    sub->add_option("--levels", o.levels, "Folder of the level files (default: the data folder's)");
    sub->add_option("--jobs", o.jobs, "Levels measured at once, in worker processes")->check(CLI::Range(1, 256));
    sub->add_option("--events", o.events, "Write the AutomationResult reports to this JSON-lines file");
    // The mode is captured by value because the loop variable changes on the next pass and is gone
    // by the time the callback runs.
    sub->callback([&o, mode] { o.mode = mode; });
  }
  auto* watch = levelrun->add_subcommand("watch", "Play a level in a window as the automaton plays it, with its debug drawing");
  auto* levelOpt = watch->add_option("--level", o.watch.level, "The level index (default 1)")->check(CLI::NonNegativeNumber);
  // Giving both --all and --level is a parse error, which ends with exit code 2.
  watch->add_flag("--all", o.watch.all, "Play every shipped level, 1 to " + std::to_string(LevelRunner::kShippedLevelCount))
      ->excludes(levelOpt);
  watch->add_option("--automaton", o.automaton, "The automated player (default vellquist)")
      ->transform(CLI::IsMember({"vellquist", "quennith", "grubbett"}, CLI::ignore_case));
  watch->add_flag("--visualise", o.watch.visualise, "Show the trial shots too, a step at a time");
  watch->add_option("--seed", o.seed, "Seed of the run (drawn and printed when absent)");
  watch->add_option("--levels", o.levels, "Folder of the level files (default: the data folder's)");
  watch->add_flag("--headless", o.watch.headless, "Run without a window on a simulated clock");
  // The extra step records that a value was given, which the number alone cannot show.
  watch->add_option("--frames", o.watch.frames, "Frames to run at most (headless: 1/60 s each; windowed: then close)")
      ->check(CLI::NonNegativeNumber)
      ->each([&o](const std::string&) { o.watch.framesGiven = true; });
  watch->add_option("--screenshot", o.watch.screenshot, "Save the last frame as PNG");
  watch->add_option("--width", o.watch.width, "Window or screenshot width")->check(CLI::Range(16, 8192));
  watch->add_option("--height", o.watch.height, "Window or screenshot height")->check(CLI::Range(16, 8192));
  watch->add_flag("--software", o.watch.software, "Windowed: use the software renderer");
  // Unlike measure and evaluate, watch does not require --automaton, so the default is filled in
  // here, once the options have been read.
  watch->callback([&o] {
    o.mode = "watch";
    if (o.automaton.empty()) o.automaton = "vellquist";
  });
  auto* templates = app.add_subcommand("templates", "Parse the layout-template sheets; check the generator data");
  templates->require_subcommand(1);
  TemplateOptions t;
  templates->add_option("--authoring", t.authoring, "The authoring project folder (default: beside the data folder)");
  templates->add_option("--data", t.data, "The game's data folder (default: the one beside the program)");
  auto* list = templates->add_subcommand("list", "Every template: sheet, size, bands, islands, tags, summary");
  list->add_option("--tag", t.tag, "Only templates carrying this tag");
  list->add_option("--width", t.width, "Only widths from A to B (A-B)");
  list->add_flag("--print", t.print, "Also print each template's islands and fractal space as text");
  // Lets options of the parent command follow the subcommand, as in "templates list --data DIR".
  list->fallthrough();
  list->callback([&t] { t.mode = "list"; });
  auto* check = templates->add_subcommand("check", "Exit 1 with one line per fault of sheets, phases and scripts");
  check->fallthrough();
  check->callback([&t] { t.mode = "check"; });
  QuorbitTools::GenerateOptions generate;
  QuorbitTools::AddGenerateCommands(app, generate);
  QuorbitTools::EditorOptions editorOptions;
  QuorbitTools::AddEditorCommands(app, editorOptions);
  // The two help exceptions derive from ParseError, so they must be caught first; otherwise asking
  // for help would return 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints. CLI11's own exit code is dropped in favour of the
    // documented 2.
    app.exit(e);
    return 2;
  }
  // Exactly one top-level command is required, so when none of these three modes is set, levelrun
  // was chosen.
  if (!generate.mode.empty()) return QuorbitTools::RunGenerate(generate);
  if (!editorOptions.mode.empty()) return QuorbitTools::RunEditor(editorOptions);
  if (!t.mode.empty()) {
    try {
      return RunTemplates(t);
    } catch (const std::exception& e) {
      std::cerr << "quorbit-tools: " << e.what() << "\n";
      return 1;
    }
  }
  o.seedGiven = false;
  // With no filter this lists the subcommands that were actually parsed. Each levelrun subcommand
  // must define --seed, since CLI11 throws when asked to count an option it does not know.
  for (auto* sub : levelrun->get_subcommands())
    if (sub->count("--seed") > 0) o.seedGiven = true;
  if (!o.seedGiven) o.seed = std::random_device{}();
  try {
    return RunLevels(o);
  } catch (const std::exception& e) {
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    return 1;
  }
}

/*
 * Checks level files and sums up how varied their templates are. Each unlocked id becomes a file
 * that is decoded, has its record examined and is then loaded as a headless level, with problems
 * gathered as text in a report instead of being thrown. A set of ids is checked in this process or
 * shared among forked workers, which pass their reports back as JSON lines in a scratch folder.
 * The reports then feed the variety figures, which are formatted as plain text.
 */
#include "src/tools/generator/LevelCheck.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/async/MainThread.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Pomble.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/tools/authoring/TemplateDatabase.h"
#include "src/tools/generator/LevelFiles.h"

namespace Quorbit {

namespace fs = std::filesystem;

// The match is exact and in lower case: "Easy" or an empty string is not a class.
bool LevelCheck::IsDifficultyClass(const std::string& difficulty) {
  return difficulty == "easy" || difficulty == "medium" || difficulty == "hard" || difficulty == "extreme";
}

// Appends to the list without clearing it, and keeps going after a fault so that one pass shows as
// many as possible. The one early return is for victory lists of unequal length.
void LevelCheck::CheckRecord(const LevelData& level, std::vector<std::string>& faults) {
  if (level.numberOfAttempts < 1) faults.push_back("attempts " + std::to_string(level.numberOfAttempts) + " (below 1)");
  if (!level.metaData) {
    faults.push_back("no generation record");
  } else {
    const auto& meta = *level.metaData;
    if (!meta.phaseName || meta.phaseName->empty()) faults.push_back("the record has no phaseName");
    if (!meta.difficulty || !IsDifficultyClass(*meta.difficulty))
      faults.push_back("the record's difficulty is \"" + meta.difficulty.value_or("") + "\", not a difficulty class");
    if (meta.seedUsed < 1) faults.push_back("the record has no seedUsed");
    if (meta.templatesUsed.empty()) faults.push_back("the record has no templatesUsed");
  }

  std::int32_t pombles = 0, layers = 0, health = 0;
  std::map<PombleType, std::int32_t> typeLayers;
  for (const auto& pomble : level.rederer) {
    if (pomble.type == PombleType::None) continue;
    ++pombles;
    health += Pomble::GetPombleHealthWithModifiers(pomble);
    layers += Pomble::GetPombleLayers(pomble.type);
    // Follows the child chain down to None and counts one layer for each type passed, so a pomble
    // whose child is of another type adds a layer to both. The chain has to end in None, or this
    // loop would not stop.
    for (PombleType t = pomble.type; t != PombleType::None; t = Pomble::GetPombleChild(t)) ++typeLayers[t];
  }
  // The generator's shot limit: the basic shot need stays under 50.
  const float shotNeed = std::ceil(static_cast<float>(health) / 120.0f + 5.0f);
  if (shotNeed >= 50.0f) faults.push_back("health " + std::to_string(health) + " is over the shot limit");

  const auto n = level.victoryConditions.size();
  if (n == 0) faults.push_back("no victory condition");
  // The three lists are parallel and the loop below indexes them all with i, so unequal lengths
  // must stop the check here.
  if (level.victoryCounts.size() != n || level.victoryPombleTypes.size() != n) {
    faults.push_back("the victory lists differ in length");
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t count = level.victoryCounts[i];
    // Stays 0 for a condition that no case handles, and then whatever count it has is reported as
    // a fault below.
    std::int32_t available = 0;
    std::string what;
    switch (level.victoryConditions[i]) {
      case VictoryCondition::PopAllRederer:
        // This condition needs the exact number. With 10 pombles, a count of 8 gives this fault
        // alone, while 12 also gives the one after the switch for asking more than is available.
        if (count != pombles)
          faults.push_back("PopAllRederer count " + std::to_string(count) + " but " + std::to_string(pombles) +
                           " pombles");
        available = pombles;
        what = "pombles";
        break;
      case VictoryCondition::PopXRederer: available = pombles; what = "pombles"; break;
      case VictoryCondition::DegradeXLayers: available = layers; what = "layers"; break;
      case VictoryCondition::DegradeXSpecificLayers:
        // A type that no pomble passes through gets a new entry of 0 here, so a victory count for
        // it is always a fault.
        available = typeLayers[level.victoryPombleTypes[i]];
        what = "layers of its type";
        break;
      case VictoryCondition::BeatXScore: available = health; what = "health"; break;
    }
    if (count < 1 || count > available)
      faults.push_back("victory condition " + std::to_string(i) + " wants " + std::to_string(count) + " of " +
                       std::to_string(available) + " " + what);
  }
}

// A file that cannot be opened or decoded ends the check with that single fault. Once it decodes,
// faults of the record do not prevent the headless load, so one report can hold both kinds.
LevelCheck::LevelReport LevelCheck::CheckFile(const fs::path& file, std::int32_t levelId) {
  LevelReport report;
  report.levelId = levelId;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.faults.push_back("no such file");
    return report;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::shared_ptr<LevelData> level;
  try {
    auto record = DataEncoder::Decode<LevelData>(text.str());
    if (!record) {
      report.faults.push_back("the file is empty");
      return report;
    }
    level = std::make_shared<LevelData>(std::move(*record));
  } catch (const std::exception& e) {
    report.faults.push_back(std::string("does not decode: ") + e.what());
    return report;
  }
  CheckRecord(*level, report.faults);
  // Taken before the load, so a level that fails to load still counts with its templates in the
  // variety figures.
  if (level->metaData) report.templates = level->metaData->templatesUsed;

  try {
    PlayerProfileData player;
    // The profile is a throwaway one with the tutorials marked as seen and its level index set to
    // the level under check. It is declared before the level, which holds a pointer to it, and so
    // outlives it.
    player.SetTutorialAsSeen(TutorialType::All);
    player.levelIndex = levelId;
    Level headless(&player, level, levelId, false);
    auto init = headless.Init("", nullptr, true);
    while (!init.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
    // The pump loop also ends when no main thread work is pending. An unfinished load at that
    // point has nothing left here to drive it, so it becomes a fault instead of an endless wait.
    if (!init.IsCompleted()) report.faults.push_back("the headless level did not finish loading");
    else if (init.IsFaulted()) std::rethrow_exception(init.Exception());
  } catch (const std::exception& e) {
    report.faults.push_back(std::string("the headless level does not load: ") + e.what());
  }
  return report;
}

namespace {

// The worker's half of the exchange; the keys must match those FromJson reads, since at() throws
// on a missing one.
nlohmann::json ToJson(const LevelCheck::LevelReport& r) {
  return {{"id", r.levelId}, {"locked", r.locked}, {"faults", r.faults}, {"templates", r.templates}};
}

LevelCheck::LevelReport FromJson(const nlohmann::json& j) {
  LevelCheck::LevelReport r;
  r.levelId = j.at("id").get<std::int32_t>();
  r.locked = j.at("locked").get<bool>();
  r.faults = j.at("faults").get<std::vector<std::string>>();
  r.templates = j.at("templates").get<std::vector<std::string>>();
  return r;
}

LevelCheck::LevelReport CheckOne(const fs::path& folder, std::int32_t id, const std::vector<std::int32_t>& locked) {
  // A locked level's file is not even opened: its report has no faults and no templates, only the
  // flag.
  if (std::find(locked.begin(), locked.end(), id) != locked.end()) {
    LevelCheck::LevelReport r;
    r.levelId = id;
    r.locked = true;
    return r;
  }
  return LevelCheck::CheckFile(folder / LevelFiles::FileName(id), id);
}

}  // namespace

std::vector<LevelCheck::LevelReport> LevelCheck::CheckLevels(const fs::path& folder,
                                                             const std::vector<std::int32_t>& ids,
                                                             const std::vector<std::int32_t>& lockedLevels,
                                                             std::int32_t jobs) {
  std::vector<LevelReport> reports;
  if (jobs <= 1 || ids.size() < 2) {
    for (std::int32_t id : ids) reports.push_back(CheckOne(folder, id, lockedLevels));
    return reports;
  }
  // Never more workers than ids: 8 jobs for 3 ids start 3 processes.
  const auto workers = std::min<std::size_t>(static_cast<std::size_t>(jobs), ids.size());
  // Each worker writes its reports to a file of its own; the parent reads them once it exits.
  char pattern[] = "/tmp/quorbit-check-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder for the check");
  const fs::path scratch = pattern;
  std::vector<pid_t> pids;
  for (std::size_t w = 0; w < workers; ++w) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      int rc = 0;
      try {
        std::ofstream out(scratch / std::to_string(w));
        // Ids are dealt out in strides: with 2 workers and 5 ids, worker 0 takes positions 0, 2
        // and 4 and worker 1 takes 1 and 3. An unindented dump escapes line breaks inside strings,
        // so each report fills exactly one line.
        for (std::size_t k = w; k < ids.size(); k += workers) out << ToJson(CheckOne(folder, ids[k], lockedLevels)).dump() << "\n";
        // Flushed before the stream is tested, so that a failed write shows in the exit code. The
        // child then leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the parent.
        out.flush();
        rc = out ? 0 : 3;
      } catch (...) {
        rc = 4;
      }
      ::_exit(rc);
    }
    pids.push_back(pid);
  }
  bool workerFailed = false;
  for (pid_t pid : pids) {
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child has been collected.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) workerFailed = true;
  }
  // Workers finish in no fixed order, so the reports are keyed by id and put back into the order
  // of the ids below.
  std::map<std::int32_t, LevelReport> byId;
  for (std::size_t w = 0; w < workers; ++w) {
    std::ifstream in(scratch / std::to_string(w));
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      auto report = FromJson(nlohmann::json::parse(line));
      byId[report.levelId] = std::move(report);
    }
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  for (std::int32_t id : ids) {
    auto it = byId.find(id);
    if (it != byId.end()) {
      reports.push_back(std::move(it->second));
    } else {
      // An id without a report still gets an entry, with a fault, so a lost check cannot pass for
      // a good level.
      LevelReport lost;
      lost.levelId = id;
      lost.faults.push_back(workerFailed ? "its check worker failed" : "no report");
      reports.push_back(std::move(lost));
    }
  }
  return reports;
}

LevelCheck::Variety LevelCheck::Summarise(const std::vector<LevelReport>& reports, const TemplateDatabase* database) {
  Variety v;
  std::set<std::vector<std::string>> lists;
  std::map<std::string, std::size_t> uses;
  for (const auto& r : reports) {
    if (r.locked) continue;
    ++v.levels;
    // The whole sequence is compared, order included. Levels with the lists (a, b), (b, a) and (a,
    // b) make 2 distinct lists and 6 placements.
    lists.insert(r.templates);
    for (const auto& line : r.templates) {
      ++uses[line];
      ++v.placements;
    }
  }
  v.distinctLists = lists.size();
  for (const auto& [line, count] : uses) {
    // The map runs in text order and only a strictly higher count replaces the leader, so a tie
    // goes to the line that sorts first.
    if (count > v.topCount) {
      v.top = line;
      v.topCount = count;
    }
  }
  if (database) {
    TemplateList drawn;
    database->SelectTemplates([](const LayoutTemplate& t) { return t.width >= 10 && t.width <= 110; }, drawn);
    std::set<std::string> seen;
    // This text must match the lines in the generation records character for character, or used
    // templates would be listed as unused. The set keeps a line from being listed twice.
    for (const auto& t : drawn) {
      const std::string line =
          "template file: " + t->sourceFilename + " index: " + std::to_string(t->indexWithinSourceFile);
      if (!uses.contains(line) && seen.insert(line).second) v.unused.push_back(line);
    }
  }
  return v;
}

// With no placements the top template reads "none" and its share is 0.0; 3 uses out of 6
// placements print as 50.0.
std::string LevelCheck::Describe(const Variety& v) {
  std::ostringstream out;
  out << "variety: " << v.levels << " levels, " << v.distinctLists << " distinct template lists, " << v.placements
      << " placements\n";
  char share[32];
  std::snprintf(share, sizeof share, "%.1f", v.TopShare() * 100.0);
  out << "top template: " << (v.top.empty() ? "none" : v.top) << " (" << v.topCount << ", " << share << " %)\n";
  out << "unused templates: " << v.unused.size() << "\n";
  for (const auto& line : v.unused) out << "  " << line << "\n";
  return out.str();
}

}  // namespace Quorbit

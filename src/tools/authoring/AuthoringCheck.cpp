/*
 * Checks the authoring data and describes each fault as a line of text, and also prints a listing
 * of the parsed templates. Run drives the checks: it parses the sheets, loads the level scripts,
 * then takes the progression file and the test levels in turn through the phase and coverage
 * checks. The checks share nothing but the fault list they append to, so one fault does not stop
 * the next check from reporting. Coverage needs the templates, scripts and phases together, and is
 * skipped when the scripts did not load.
 */
#include "src/tools/authoring/AuthoringCheck.h"

#include <algorithm>
#include <set>

#include "engine/core/Ordered.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/authoring/DarivirOvizaResources.h"

namespace Quorbit {

namespace {

bool IsTemplateDifficulty(const std::string& d) { return d == "easy" || d == "medium" || d == "hard"; }
// A phase may be "extreme", but templates come in three difficulties only, so the two tests must
// stay separate.
bool IsPhaseDifficulty(const std::string& d) { return IsTemplateDifficulty(d) || d == "extreme"; }

std::string PhaseName(const std::string& file, std::size_t index, const ProgressionPhase& phase) {
  return file + " phase " + std::to_string(index) + " (\"" + phase.name + "\")";
}

// The scripts a phase can draw: the forced one, else those of every size its tags allow.
std::vector<const LevelScripts::LevelScript*> ScriptsOf(const ProgressionPhase& phase, const LevelScripts& scripts) {
  // The result points into the phase and the scripts passed in, so both must outlive it.
  std::vector<const LevelScripts::LevelScript*> out;
  const LevelGenOptions& o = phase.options;
  // A custom script is added to the candidates, not put in place of them.
  if (o.customLevelScript) out.push_back(&*o.customLevelScript);
  if (!o.forceLevelScript.empty()) {
    for (const auto& s : scripts.All)
      if (s.UID == o.forceLevelScript) out.push_back(&s);
    // A forced script shuts out the choice by size and tags. If its UID matches nothing, only a
    // custom script can be in the list; CheckPhases reports the unknown UID.
    return out;
  }
  // Missing tags and an empty tag list mean the same: every script is allowed.
  const bool anyScript = !phase.levelscriptTags || phase.levelscriptTags->empty();
  for (const auto* list : {&scripts.smallScripts, &scripts.mediumScripts, &scripts.largeScripts}) {
    // The lists are compared by address, so this relies on ListFor returning a reference to the
    // member list itself and not a copy.
    if (o.sizeOverride && list != &scripts.ListFor(*o.sizeOverride)) continue;
    for (const auto& s : *list) {
      bool allowed = anyScript;
      // One shared tag is enough: a phase with tags a and b accepts a script tagged b and c.
      if (!allowed)
        for (const auto& t : s.tags) allowed = allowed || std::find(phase.levelscriptTags->begin(),
                                                                     phase.levelscriptTags->end(),
                                                                     t) != phase.levelscriptTags->end();
      if (allowed) out.push_back(&s);
    }
  }
  return out;
}

}  // namespace

// Reads difficultyOverride, not the phase's difficulty. An override of "hard" stays "hard"; an
// empty one or "extreme" gives "medium".
std::string AuthoringCheck::TemplateDifficulty(const LevelGenOptions& options) {
  return IsTemplateDifficulty(options.difficultyOverride) ? options.difficultyOverride : "medium";
}

void AuthoringCheck::CheckSheets(const LayoutTemplateParser& parser, const TemplateDatabase& database,
                                 std::vector<std::string>& faults) {
  if (parser.SourceFileList.empty()) faults.push_back("sheets: index.json is missing or lists no sheet");
  for (const auto& [name, why] : parser.skippedSheets) faults.push_back("sheet " + name + ": skipped, " + why);
  std::set<std::string> reported;
  // The same message for the same sheet is reported once, however often the parser recorded it.
  for (const auto& [name, message] : parser.fillErrors)
    if (reported.insert(name + message).second) faults.push_back("sheet " + name + ": fill error: " + message);
  std::set<std::string> untagged;
  // Tags are checked per template but reported per sheet, so a sheet with twenty untagged
  // templates gives one fault.
  for (const auto& [width, list] : database.TemplatesLookup)
    for (const auto& t : list)
      if (t->tags.empty() && untagged.insert(t->sourceFilename).second)
        faults.push_back("sheet " + t->sourceFilename + ": no tags in its name (name__tag_tag__n)");
  TemplateList small;
  // The second number of the range is a length, not an end: 3 and 8 cover the widths up to 11
  // named in the message.
  database.GetTemplatesByWidthRange(IntRange{3, 8}, small);
  if (small.empty()) faults.push_back("sheets: no template of width 3-11 for fractal space");
}

// `scripts` may be null when they failed to load; the checks that need them are then skipped and
// the others still run.
void AuthoringCheck::CheckPhases(const std::string& file, const ProcGenProgressionData& data,
                                 const LevelScripts* scripts, bool isProgression, std::vector<std::string>& faults) {
  if (isProgression && data.phases.size() < MinimumPhases)
    faults.push_back(file + ": " + std::to_string(data.phases.size()) + " phases, the generator expects at least " +
                     std::to_string(MinimumPhases));
  // Each pool starts at 0, so a difficulty that no phase uses is still in the map and is reported
  // as too small.
  engine::OrderedMap<std::string, std::size_t> pools = {{"easy", 0}, {"medium", 0}, {"hard", 0}, {"extreme", 0}};
  for (std::size_t i = 0; i < data.phases.size(); ++i) {
    const ProgressionPhase& phase = data.phases[i];
    const LevelGenOptions& o = phase.options;
    const std::string where = PhaseName(file, i, phase);
    if (o.threats.empty() && !o.isFullCustom) faults.push_back(where + ": no threats and not full custom");
    for (std::size_t t = 0; t < o.threats.size(); ++t)
      if (o.threats[t].weight == 0.0f) faults.push_back(where + ": threat " + std::to_string(t) + " has weight 0");
    const auto& v = o.victoryConditions;
    // The lists run in parallel by index. Reading goes on after a mismatch, so each access below
    // checks the index against its own list.
    if (!v.ListsAgree()) faults.push_back(where + ": victory condition lists differ in length");
    for (std::size_t c = 0; c < v.conditions.size(); ++c) {
      if (c < v.victoryCountPercentages.size() &&
          (v.victoryCountPercentages[c] < 1 || v.victoryCountPercentages[c] > 100))
        faults.push_back(where + ": victory condition " + std::to_string(c) + " percentage " +
                         std::to_string(v.victoryCountPercentages[c]) + " is outside 1-100");
      // A condition beyond the end of the type list counts as naming no type, the same as an
      // explicit None.
      if (v.conditions[c] == VictoryCondition::DegradeXSpecificLayers &&
          (c >= v.victoryPombleTypes.size() || v.victoryPombleTypes[c] == PombleType::None))
        faults.push_back(where + ": victory condition " + std::to_string(c) + " (DegradeXSpecificLayers) names no type");
    }
    if (!o.difficultyOverride.empty() && !IsTemplateDifficulty(o.difficultyOverride))
      faults.push_back(where + ": difficultyOverride \"" + o.difficultyOverride + "\" is not easy, medium or hard");
    // The phase's difficulty picks its pool and may be "extreme"; the override above picks
    // templates and may not.
    if (isProgression && !IsPhaseDifficulty(o.difficulty))
      faults.push_back(where + ": difficulty \"" + o.difficulty + "\" is not easy, medium, hard or extreme");
    if (scripts != nullptr && !o.forceLevelScript.empty() &&
        scripts->GetByUID(o.forceLevelScript) == nullptr)
      faults.push_back(where + ": forceLevelScript \"" + o.forceLevelScript + "\" names no script");
    if (scripts != nullptr && phase.levelscriptTags)
      for (const std::string& tag : *phase.levelscriptTags) {
        // This asks whether any script at all carries the tag; the block further down asks the
        // same for each size separately.
        const bool carried = std::any_of(scripts->All.begin(), scripts->All.end(), [&](const auto& s) {
          return std::find(s.tags.begin(), s.tags.end(), tag) != s.tags.end();
        });
        if (!carried) faults.push_back(where + ": levelscriptTags \"" + tag + "\" is carried by no script");
      }
    // A drawn script picks its size first, so every size the phase can draw needs a match.
    if (scripts != nullptr && phase.levelscriptTags && !phase.levelscriptTags->empty() && o.forceLevelScript.empty()) {
      // Indexed by the numeric value of the size, so the names must stay in the order of the
      // enumeration.
      static const char* const sizeNames[] = {"Small", "Medium", "Large"};
      for (const auto size : LevelScripts::Sizes) {
        // With a size override only that size can be drawn, so gaps in the other sizes do not
        // matter.
        if (o.sizeOverride && *o.sizeOverride != size) continue;
        const auto& list = scripts->ListFor(size);
        const bool any = std::any_of(list.begin(), list.end(), [&](const auto& s) {
          return std::any_of(s.tags.begin(), s.tags.end(), [&](const std::string& t) {
            return std::find(phase.levelscriptTags->begin(), phase.levelscriptTags->end(), t) !=
                   phase.levelscriptTags->end();
          });
        });
        if (!any)
          faults.push_back(where + ": no " + sizeNames[static_cast<int>(size)] +
                           " script carries one of its levelscriptTags");
      }
    }
    // The file's first nine phases follow the hand-made levels in order; the rest feed the pools.
    if (isProgression && i >= 9) {
      // A difficulty outside the four pools counts towards "medium". In a file of 100 phases,
      // indices 9 to 99 are counted, 91 in all.
      auto it = pools.find(o.difficulty);
      (it != pools.end() ? it.value() : pools["medium"])++;
    }
  }
  if (isProgression)
    for (const auto& [pool, count] : pools)
      if (count < MinimumPoolSize)
        faults.push_back(file + ": the " + pool + " pool holds " + std::to_string(count) + " phases, at least " +
                         std::to_string(MinimumPoolSize) + " are needed");
}

// The scripts are held twice, in All and in a list per size. Both directions are checked by UID,
// since a script present in only one of them would be found by some lookups and missed by others.
void AuthoringCheck::CheckScripts(const LevelScripts& scripts, std::vector<std::string>& faults) {
  std::set<std::string> uids;
  for (const auto& s : scripts.All) {
    if (!uids.insert(s.UID).second) faults.push_back("level script \"" + s.UID + "\": duplicate UID");
    const auto& list = scripts.ListFor(s.levelSize);
    if (std::none_of(list.begin(), list.end(), [&](const auto& o) { return o.UID == s.UID; }))
      faults.push_back("level script \"" + s.UID + "\": missing from its size list");
    // A layer without tags is reported too, because none_of is true for an empty list.
    for (std::size_t l = 0; l < s.layers.size(); ++l)
      if (std::none_of(s.layers[l].tags.begin(), s.layers[l].tags.end(), [](const auto& t) { return t.weight > 0.0f; }))
        faults.push_back("level script \"" + s.UID + "\": layer " + std::to_string(l) + " has no positive weight");
  }
  for (const auto size : LevelScripts::Sizes)
    for (const auto& s : scripts.ListFor(size))
      if (std::none_of(scripts.All.begin(), scripts.All.end(), [&](const auto& o) { return o.UID == s.UID; }))
        faults.push_back("level script \"" + s.UID + "\": missing from All");
}

// Works in two passes: it first gathers every difficulty and tag pair the phases can ask for, then
// queries the database once per pair, so a gap shared by many phases gives a single fault.
void AuthoringCheck::CheckCoverage(const ProcGenProgressionData& data, const LevelScripts& scripts,
                                   const TemplateDatabase& database, std::vector<std::string>& faults) {
  engine::OrderedMap<std::string, std::string> wanted;  // "difficulty tag" -> first phase asking
  const auto want = [&](const std::string& difficulty, const std::string& tag, const std::string& who) {
    // emplace leaves an existing entry alone, so the fault names the first phase that asks for the
    // pair.
    wanted.emplace(difficulty + "\t" + tag, who);
  };
  // The padding phase before the file's first one draws "zeroth" at the default difficulty.
  want("medium", "zeroth", "the padding phase");
  for (std::size_t i = 0; i < data.phases.size(); ++i) {
    const ProgressionPhase& phase = data.phases[i];
    const std::string difficulty = TemplateDifficulty(phase.options);
    const std::string who = "phase " + std::to_string(i) + " (\"" + phase.name + "\")";
    // These two tags are wanted for every phase, whatever scripts it can draw.
    want(difficulty, TemplateTags::Powerup, who);
    want(difficulty, TemplateTags::Geometrical, who);
    for (const auto* script : ScriptsOf(phase, scripts))
      for (const auto& layer : script->layers)
        for (const auto& t : layer.tags)
          if (t.weight > 0.0f) want(difficulty, phase.options.GetAltTag(t.tag), who);
  }
  for (const auto& [key, who] : wanted) {
    // Splits the key at its tab: "medium", tab, "zeroth" has the tab at 6, so the difficulty is
    // the first six characters and the tag starts at 7.
    const auto tab = key.find('\t');
    const std::string difficulty = key.substr(0, tab), tag = key.substr(tab + 1);
    TemplateList found;
    // Start and length again: 10 and 100 reach the 110 in the message.
    database.GetTemplatesByTag(difficulty, tag, IntRange{10, 100}, found);
    if (found.empty())
      faults.push_back("templates: no " + difficulty + " \"" + tag + "\" template of width 10-110, which " + who +
                       " can ask for");
  }
}

// Each load has its own try block, so a file that fails to parse becomes a fault and the remaining
// files are still checked.
std::vector<std::string> AuthoringCheck::Run() {
  std::vector<std::string> faults;
  LayoutTemplateParser parser;
  const auto database = parser.Load();
  CheckSheets(parser, *database, faults);
  std::optional<LevelScripts> scripts;
  try {
    scripts = LevelScripts::Load();
  } catch (const std::exception& e) {
    faults.push_back(e.what());
  }
  // Also reached after a failed load, which then gives two lines: the exception's text and this
  // one.
  if (!scripts) faults.push_back(std::string(LevelScripts::Path) + ": no level scripts");
  else CheckScripts(*scripts, faults);
  for (const auto& [path, isProgression] : {std::pair<const char*, bool>{ProcGenProgressionData::ProgressionPath, true},
                                            {ProcGenProgressionData::TestLevelsPath, false}}) {
    std::optional<ProcGenProgressionData> data;
    try {
      data = ProcGenProgressionData::Load(path, nullptr);
    } catch (const std::exception& e) {
      faults.push_back(e.what());
      // Goes on to the other phase file; nothing can be checked without data.
      continue;
    }
    if (!data) {
      faults.push_back(std::string(path) + ": missing");
      continue;
    }
    CheckPhases(path, *data, scripts ? &*scripts : nullptr, isProgression, faults);
    if (scripts) CheckCoverage(*data, *scripts, *database, faults);
  }
  try {
    // The locked levels are only loaded, to show that they exist and parse; their phases are not
    // checked.
    if (!ProcGenProgressionData::LoadLockedLevels())
      faults.push_back(std::string(ProcGenProgressionData::LockedLevelsPath) + ": missing");
  } catch (const std::exception& e) {
    faults.push_back(e.what());
  }
  return faults;
}

// "3-11" splits at the first dash into 3 and 11, and "7-7" is a valid single width. The fail value
// -1 works because negative numbers are refused anyway: "-3" has nothing before its dash, which
// reads as -1.
std::optional<std::pair<std::int32_t, std::int32_t>> AuthoringCheck::ParseWidthRange(const std::string& text) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::int32_t a = ParseUtil::ToInt(text.substr(0, dash), -1);
  const std::int32_t b = ParseUtil::ToInt(text.substr(dash + 1), -1);
  if (a < 0 || b < a) return std::nullopt;
  return std::make_pair(a, b);
}

std::string AuthoringCheck::List(const TemplateDatabase& database, const ListOptions& options) {
  std::string out;
  for (const auto& [width, list] : database.TemplatesLookup)
    for (const auto& t : list) {
      if (options.tag && !t->HasTag(*options.tag)) continue;
      // Both ends of the width filter are included.
      if (options.width && (t->width < options.width->first || t->width > options.width->second)) continue;
      std::string subIslands, tags, fractal;
      for (auto n : t->subislandCounts) subIslands += (subIslands.empty() ? "" : ",") + std::to_string(n);
      for (const auto& tag : t->tags) tags += (tags.empty() ? "" : ",") + tag;
      for (const auto& b : t->fractalRegionBounds) fractal += (fractal.empty() ? "" : " ") + b.ToString();
      out += "template " + t->sourceFilename + " #" + std::to_string(t->indexWithinSourceFile) + " size " +
             std::to_string(t->width) + "x" + std::to_string(t->height) + " bands " + std::to_string(t->bandCount) +
             " islands " + std::to_string(t->islandCount) + " sub-islands [" + subIslands + "] fractal [" + fractal +
             "] tags [" + tags + "]\n";
      std::string summary = t->metaData.GetSummary();
      // Indents the summary's lines by two spaces. The step of 3 jumps over the newline and the
      // two spaces just written, so the same newline is not found again. A newline at the very end
      // is left alone, or the next block would start indented.
      for (std::size_t at = 0; (at = summary.find('\n', at)) != std::string::npos && at + 1 < summary.size(); at += 3)
        summary.replace(at, 1, "\n  ");
      out += "  " + summary;
      if (options.print) {
        out += LayoutTemplateParser::DebugPrintTemplate(*t);
        if (t->fractalRegionCount > 0) out += LayoutTemplateParser::DebugPrintFractalSpace(*t);
      }
    }
  // These counts come from the whole database and ignore the filters above.
  for (const auto& info : database.tagInfo) out += info.tag + ": " + std::to_string(info.count) + " tags\n";
  return out;
}

}  // namespace Quorbit

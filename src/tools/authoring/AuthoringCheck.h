#pragma once
// What `quorbit-tools templates list|check` report about the authoring project: the parsed
// templates, and every fault of the sheets, phases and scripts that would make the generator
// produce nothing, a wrong level or a silent fallback.
#include <optional>
#include <string>
#include <vector>

#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/authoring/LevelGenOptions.h"
#include "src/tools/authoring/LevelScripts.h"

namespace Quorbit {

class AuthoringCheck {
 public:
  // The file phases the generator expects, and the least number of phases in each difficulty pool.
  static constexpr std::size_t MinimumPhases = 100;
  static constexpr std::size_t MinimumPoolSize = 10;

  // Faults of the parse (the parser's Load must have run).
  static void CheckSheets(const LayoutTemplateParser& parser, const TemplateDatabase& database,
                          std::vector<std::string>& faults);
  // Faults of the phases of one file; `isProgression` adds the count and pool rules.
  static void CheckPhases(const std::string& file, const ProcGenProgressionData& data, const LevelScripts* scripts,
                          bool isProgression, std::vector<std::string>& faults);
  static void CheckScripts(const LevelScripts& scripts, std::vector<std::string>& faults);
  // (difficulty, tag) pairs the phases can ask the template cache for that have no template.
  static void CheckCoverage(const ProcGenProgressionData& data, const LevelScripts& scripts,
                            const TemplateDatabase& database, std::vector<std::string>& faults);

  // Loads everything through the resource loader (roots set) and runs every check.
  static std::vector<std::string> Run();

  // The listing: one block per template passing the filters, then the per-difficulty counts.
  struct ListOptions {
    std::optional<std::string> tag;
    std::optional<std::pair<std::int32_t, std::int32_t>> width;
    bool print = false;
  };
  static std::string List(const TemplateDatabase& database, const ListOptions& options);
  // "A-B" with 0 <= A <= B; nothing otherwise.
  static std::optional<std::pair<std::int32_t, std::int32_t>> ParseWidthRange(const std::string& text);
  // The template difficulty a phase asks for ("medium" when empty or unknown).
  static std::string TemplateDifficulty(const LevelGenOptions& options);
};

}  // namespace Quorbit

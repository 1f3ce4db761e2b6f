#pragma once
// The check of generated level files that the game ships: each file decodes, loads into a
// headless level, offers at least one shot, carries its generation record, stays under the shot
// limit and holds enough pombles, layers and health for its victory counts. Over a set it also
// reports variety: how many distinct template sequences, which templates never appear and how
// much the most used one dominates.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorbit {

struct LevelData;
class TemplateDatabase;

class LevelCheck {
 public:
  struct LevelReport {
    std::int32_t levelId = 0;
    bool locked = false;
    std::vector<std::string> faults;
    std::vector<std::string> templates;
  };

  struct Variety {
    std::size_t levels = 0;
    std::size_t distinctLists = 0;
    std::size_t placements = 0;
    std::vector<std::string> unused;
    std::string top;
    std::size_t topCount = 0;
    double TopShare() const { return placements > 0 ? static_cast<double>(topCount) / static_cast<double>(placements) : 0.0; }
  };

  // The difficulty classes a record may carry.
  static bool IsDifficultyClass(const std::string& difficulty);
  // Faults of the record alone: attempts, generation record, shot limit, victory counts.
  static void CheckRecord(const LevelData& level, std::vector<std::string>& faults);
  // Every fault of one file. The headless load needs the level caches (AutomationSetup::Prepare).
  static LevelReport CheckFile(const std::filesystem::path& file, std::int32_t levelId);
  // The ids in order; locked ones are reported, not checked. jobs > 1 checks in forked worker
  // processes (each level load changes process-wide caches); the reports are the same.
  static std::vector<LevelReport> CheckLevels(const std::filesystem::path& folder, const std::vector<std::int32_t>& ids,
                                              const std::vector<std::int32_t>& lockedLevels, std::int32_t jobs);
  // Unused templates are the database's templates the generator draws (widths 10 to 110).
  static Variety Summarise(const std::vector<LevelReport>& reports, const TemplateDatabase* database);
  static std::string Describe(const Variety& variety);
};

}  // namespace Quorbit

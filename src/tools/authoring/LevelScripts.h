#pragma once
// The level scripts: which template tags, layer by layer, make up a level of a given size.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/SeededRandom.h"
#include "src/foundation/WeightedGroupFloat.h"

namespace Quorbit {

struct ImporterMetaData {
  std::int64_t importerDataVersionId = 0;
};

class LevelScripts {
 public:
  static constexpr const char* Path = "Assets/DarivirOviza/Assets/Procgen/Data/levelscripts_data.json";

  enum class LevelSize : std::int32_t { Small = 0, Medium = 1, Large = 2 };
  static constexpr std::array<LevelSize, 3> Sizes = {LevelSize::Small, LevelSize::Medium, LevelSize::Large};

  struct WeightedTag {
    WeightedTag() = default;
    WeightedTag(std::string tag_, float weight_) : tag(std::move(tag_)), weight(weight_) {}
    std::string tag;
    float weight = 0.0f;
  };

  struct LevelScriptLayer {
    std::int32_t repeats = 1;
    std::vector<WeightedTag> tags;
    float maxRegrowPercentage = 100.0f;
    // Not in the file: built on the first draw and kept.
    std::optional<WeightedGroupFloat<std::string>> tagGroup;
    bool isInitialised = false;

    std::string GetRandomTag(SeededRandom& rnd);
    // The same tags, `repeats` placements and the default regrow share.
    LevelScriptLayer WithRepeats(std::int32_t newRepeats) const;
  };

  struct LevelScript {
    std::string name;
    LevelSize levelSize = LevelSize::Small;
    std::vector<LevelScriptLayer> layers;
    std::vector<std::string> tags;
    std::string UID;
  };

  std::vector<LevelScript> smallScripts;
  std::vector<LevelScript> mediumScripts;
  std::vector<LevelScript> largeScripts;
  std::vector<LevelScript> All;
  std::vector<LevelScript*> FilteredTMP;
  ImporterMetaData metaData;

  // Nothing (logged) when the file is missing; throws the JSON reader's error, naming the file,
  // when it does not read.
  static std::optional<LevelScripts> Load();
  void Add(const LevelScript& script);
  // Uniform picks with the engine's process-wide generator. A script without tags is never
  // chosen when tags are given. The answers point into this object.
  LevelScript* GetRandom(const std::vector<std::string>* levelscriptTags);
  LevelScript* GetRandom(LevelSize size, const std::vector<std::string>* validTags);
  LevelScript* GetByUID(const std::string& uid);
  const LevelScript* GetByUID(const std::string& uid) const;
  // Medium and Large their lists, any other value the small list.
  std::vector<LevelScript>& ListFor(LevelSize size);
  const std::vector<LevelScript>& ListFor(LevelSize size) const;
};

}  // namespace Quorbit

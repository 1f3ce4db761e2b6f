#pragma once
// Where parsed templates are kept: by width, by difficulty and tag, and one master sheet per
// sheet. The database owns its templates; every lookup answers shared pointers to them, and
// dictionaries keep the order in which their keys were first added (the parse order).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ordered.h"
#include "src/tools/authoring/LayoutTemplate.h"

namespace Quorbit {

using TemplateList = std::vector<LayoutTemplatePtr>;

struct TagInfo {
  std::string tag;
  std::int32_t count = 0;
};

// Whole numbers from `start` to `start + length`, both included.
struct IntRange {
  std::int32_t start = 0;
  std::int32_t length = 0;
};

class TemplateDatabase {
 public:
  engine::OrderedMap<std::int32_t, TemplateList> TemplatesLookup;
  engine::OrderedMap<std::string, engine::OrderedMap<std::string, TemplateList>> TemplatesByTagLookup;
  engine::OrderedMap<std::string, LayoutTemplatePtr> MasterTemplatesSheetLookup;
  std::vector<TagInfo> tagInfo;

  // The list of that width; a new stored one with `createOnDemand`, otherwise nothing.
  TemplateList* GetTemplatesForWidth(std::int32_t w, bool createOnDemand);
  // Appended unless the list already holds this very template.
  void AddToTag(const std::string& difficulty, const std::string& tag, const LayoutTemplatePtr& layoutTemplate);
  void AddMasterSheet(const LayoutTemplatePtr& layoutTemplate);
  LayoutTemplatePtr GetMasterSheet(const std::string& templateName) const;
  // The database's own list, or nothing.
  const TemplateList* GetTemplatesByTag(const std::string& difficulty, const std::string& tag) const;
  // Appends those of one width; nothing (and nothing appended) when the difficulty or tag is absent.
  TemplateList* GetTemplatesByTag(const std::string& difficulty, const std::string& tag, std::int32_t width,
                                  TemplateList& outputList) const;
  // Ordered by width, then filing order; never nothing.
  TemplateList& GetTemplatesByTag(const std::string& difficulty, const std::string& tag, IntRange range,
                                  TemplateList& outputList) const;
  TemplateList& GetTemplatesByWidthRange(IntRange range, TemplateList& output) const;
  TemplateList& SelectTemplates(const LayoutTemplatePredicate& predicate, TemplateList& output) const;
  // One TagInfo per difficulty (its number of distinct tags), logged as one text.
  void PostProcessTemplates();
};

class TemplatesCache {
 public:
  static constexpr const char* FallbackTag = "geometrical";

  explicit TemplatesCache(const TemplateDatabase& templateDatabase) : templateDatabase(&templateDatabase) {}
  // The stored list of widths 10 to 110 (a caller that changes it changes the cache), the
  // medium "geometrical" list when it is empty, or nothing.
  TemplateList* Load(const std::string& difficulty, const std::string& tag);

 private:
  const TemplateDatabase* templateDatabase;
  engine::OrderedMap<std::string, engine::OrderedMap<std::string, TemplateList>> cache;
};

}  // namespace Quorbit

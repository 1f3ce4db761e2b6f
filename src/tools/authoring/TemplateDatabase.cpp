/*
 * Files layout templates in three separate maps and answers queries by scanning them, while
 * TemplatesCache remembers the result of one such query per difficulty and tag. Filing in one map
 * does not fill the others: a template added with AddToTag is found by the width queries only if
 * it was also put into a width list. Queries with an output list append to it without clearing it.
 */
#include "src/tools/authoring/TemplateDatabase.h"

#include <algorithm>

#include "src/foundation/DebugLog.h"

namespace Quorbit {

TemplateList* TemplateDatabase::GetTemplatesForWidth(std::int32_t w, bool createOnDemand) {
  auto it = TemplatesLookup.find(w);
  if (it != TemplatesLookup.end()) return &it.value();
  if (!createOnDemand) return nullptr;
  return &TemplatesLookup.emplace(w, TemplateList{}).first.value();
}

void TemplateDatabase::AddToTag(const std::string& difficulty, const std::string& tag,
                                const LayoutTemplatePtr& layoutTemplate) {
  // Indexing creates the difficulty and the tag on first use, which also fixes their place in the
  // iteration order.
  TemplateList& list = TemplatesByTagLookup[difficulty][tag];
  if (std::find(list.begin(), list.end(), layoutTemplate) == list.end()) list.push_back(layoutTemplate);
}

void TemplateDatabase::AddMasterSheet(const LayoutTemplatePtr& layoutTemplate) {
  // A second sheet with the same sourceFilename replaces the first.
  MasterTemplatesSheetLookup[layoutTemplate->sourceFilename] = layoutTemplate;
}

LayoutTemplatePtr TemplateDatabase::GetMasterSheet(const std::string& templateName) const {
  const auto it = MasterTemplatesSheetLookup.find(templateName);
  if (it != MasterTemplatesSheetLookup.end()) return it->second;
  DebugLog::LogError("No sheet in database for name: " + templateName);
  return nullptr;
}

const TemplateList* TemplateDatabase::GetTemplatesByTag(const std::string& difficulty, const std::string& tag) const {
  const auto d = TemplatesByTagLookup.find(difficulty);
  if (d == TemplatesByTagLookup.end()) return nullptr;
  const auto t = d->second.find(tag);
  return t == d->second.end() ? nullptr : &t->second;
}

TemplateList* TemplateDatabase::GetTemplatesByTag(const std::string& difficulty, const std::string& tag,
                                                  std::int32_t width, TemplateList& outputList) const {
  const TemplateList* list = GetTemplatesByTag(difficulty, tag);
  if (list == nullptr) return nullptr;
  for (const auto& t : *list)
    if (t->width == width) outputList.push_back(t);
  // A non-null answer means only that the tag exists; the list may have gained nothing.
  return &outputList;
}

TemplateList& TemplateDatabase::GetTemplatesByTag(const std::string& difficulty, const std::string& tag, IntRange range,
                                                  TemplateList& outputList) const {
  const TemplateList* list = GetTemplatesByTag(difficulty, tag);
  if (list == nullptr) return outputList;
  // Added in 64 bits so that a large start plus length cannot overflow. A range of {10, 100} ends
  // at 110, and a negative length selects nothing.
  const std::int64_t last = static_cast<std::int64_t>(range.start) + range.length;
  for (std::int64_t w = range.start; w <= last; ++w)
    for (const auto& t : *list)
      if (t->width == w) outputList.push_back(t);
  return outputList;
}

TemplateList& TemplateDatabase::GetTemplatesByWidthRange(IntRange range, TemplateList& output) const {
  const std::int64_t last = static_cast<std::int64_t>(range.start) + range.length;
  // Results follow the order in which widths were first filed, not ascending width as in the range
  // query by tag.
  return SelectTemplates([&](const LayoutTemplate& t) { return t.width >= range.start && t.width <= last; }, output);
}

TemplateList& TemplateDatabase::SelectTemplates(const LayoutTemplatePredicate& predicate, TemplateList& output) const {
  for (const auto& [width, list] : TemplatesLookup)
    for (const auto& t : list)
      if (predicate(*t)) output.push_back(t);
  return output;
}

void TemplateDatabase::PostProcessTemplates() {
  tagInfo.clear();
  std::string text;
  for (const auto& [difficulty, tags] : TemplatesByTagLookup) {
    // The tag field receives the difficulty's name here, and count its number of tags.
    tagInfo.push_back(TagInfo{difficulty, static_cast<std::int32_t>(tags.size())});
    text += difficulty + ": " + std::to_string(tags.size()) + "\n";
  }
  DebugLog::Log(text);
}

TemplateList* TemplatesCache::Load(const std::string& difficulty, const std::string& tag) {
  auto& byTag = cache[difficulty];
  auto it = byTag.find(tag);
  if (it == byTag.end()) {
    TemplateList found;
    templateDatabase->GetTemplatesByTag(difficulty, tag, IntRange{10, 100}, found);
    // Empty results are stored too, so a miss is not searched again and templates filed later
    // under this tag stay unseen by this cache.
    it = byTag.emplace(tag, std::move(found)).first;
  }
  if (!it->second.empty()) return &it.value();
  DebugLog::Log("Template cache could not find any templates of tag: " + tag);
  // Ends the recursion: the fallback call arrives here with FallbackTag and returns null if that
  // list is empty as well.
  if (tag == FallbackTag) return nullptr;
  return Load("medium", FallbackTag);
}

}  // namespace Quorbit

/*
 * Holds level scripts in memory and draws scripts and layer tags at random. Add stores separate
 * copies of a script, one in All and one in its size list; GetRandom answers from the size lists
 * and GetByUID from All, so a change made through one pointer does not reach the other copy. A
 * later Add can move the vectors' storage, so pointers handed out before it must not be kept.
 */
#include "src/tools/authoring/LevelScripts.h"

#include "engine/core/Random.h"

namespace Quorbit {

// The group is built from `tags` on the first draw and then reused, so later edits to `tags` have
// no effect until tagGroup is reset.
std::string LevelScripts::LevelScriptLayer::GetRandomTag(SeededRandom& rnd) {
  if (!tagGroup) {
    tagGroup.emplace();
    for (const auto& t : tags) tagGroup->Add(t.tag, t.weight);
    isInitialised = true;
  }
  return tagGroup->GetRandom(&rnd, false);
}

LevelScripts::LevelScriptLayer LevelScripts::LevelScriptLayer::WithRepeats(std::int32_t newRepeats) const {
  // Starting from a fresh layer leaves tagGroup empty, so the new layer builds its own on its
  // first draw.
  LevelScriptLayer layer;
  layer.tags = tags;
  layer.repeats = newRepeats;
  return layer;
}

const std::vector<LevelScripts::LevelScript>& LevelScripts::ListFor(LevelSize size) const {
  switch (size) {
    case LevelSize::Medium: return mediumScripts;
    case LevelSize::Large: return largeScripts;
    default: return smallScripts;
  }
}

std::vector<LevelScripts::LevelScript>& LevelScripts::ListFor(LevelSize size) {
  return const_cast<std::vector<LevelScript>&>(static_cast<const LevelScripts*>(this)->ListFor(size));
}

void LevelScripts::Add(const LevelScript& script) {
  All.push_back(script);
  if (script.levelSize == LevelSize::Small) smallScripts.push_back(script);
  else if (script.levelSize == LevelSize::Medium) mediumScripts.push_back(script);
  else if (script.levelSize == LevelSize::Large) largeScripts.push_back(script);
}

LevelScripts::LevelScript* LevelScripts::GetRandom(const std::vector<std::string>* levelscriptTags) {
  // The size is drawn before the script, so sizes are equally likely however long their lists are.
  // With 1 small and 9 large scripts, the small one still comes up a third of the time. An empty
  // size gives nullptr; no other size is tried.
  const auto size = Sizes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(Sizes.size())))];
  return GetRandom(size, levelscriptTags);
}

LevelScripts::LevelScript* LevelScripts::GetRandom(LevelSize size, const std::vector<std::string>* validTags) {
  std::vector<LevelScript>& candidates = ListFor(size);
  if (validTags == nullptr || validTags->empty()) {
    if (candidates.empty()) return nullptr;
    return &candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
  }
  // The scratch list is a member, so calls on one object must not overlap.
  FilteredTMP.clear();
  for (LevelScript& script : candidates) {
    bool shares = false;
    for (const std::string& tag : script.tags)
      for (const std::string& valid : *validTags) shares = shares || tag == valid;
    // Added once however many tags match, which keeps the pick uniform.
    if (shares) FilteredTMP.push_back(&script);
  }
  LevelScript* pick = nullptr;
  if (!FilteredTMP.empty())
    pick = FilteredTMP[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(FilteredTMP.size())))];
  FilteredTMP.clear();
  return pick;
}

const LevelScripts::LevelScript* LevelScripts::GetByUID(const std::string& uid) const {
  for (const LevelScript& script : All)
    if (script.UID == uid) return &script;
  return nullptr;
}

LevelScripts::LevelScript* LevelScripts::GetByUID(const std::string& uid) {
  return const_cast<LevelScript*>(static_cast<const LevelScripts*>(this)->GetByUID(uid));
}

}  // namespace Quorbit

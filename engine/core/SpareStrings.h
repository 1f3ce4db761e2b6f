#pragma once
// Lists refilled with much the same texts every frame or event keep the strings they cleared and
// hand them out again: a string taken from `spare` already has the room for a text like its last.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// `text` in the storage of the last string in `spare` (taken out of it), or in a new string.
inline std::string TakeSpareString(std::vector<std::string>& spare, std::string_view text) {
  if (spare.empty()) return std::string(text);
  std::string kept = std::move(spare.back());
  spare.pop_back();
  kept.assign(text);
  return kept;
}

}  // namespace engine

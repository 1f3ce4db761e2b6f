/*
 * Load replaces the held list with the ids of one JSON file, and Contains answers from that list
 * alone, so an id is found only after a load has succeeded.
 */
#include "src/economy/GrantedTransactions.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/FileStream.h"
#include "engine/log/Log.h"

namespace Quorbit {

void GrantedTransactions::Load(std::filesystem::path path) {
  path_ = std::move(path);
  ids_.clear();
  if (path_.empty()) return;
  std::error_code error;
  // With an error code passed in, a failed look-up does not throw; it counts as no file.
  if (!std::filesystem::exists(path_, error)) return;
  std::string text;
  bool read = true;
  try {
    // The file stream refuses a named pipe or other special file instead of blocking on it.
    engine::io::FileStream in(path_);
    const std::vector<std::uint8_t> bytes = in.ReadToEnd(kMaxBytes);
    text.assign(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    engine::Debug::LogError("GrantedTransactions: " + std::string(e.what()));
    read = false;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!read || doc.is_discarded() || !doc.is_array()) {
    engine::Debug::LogError("GrantedTransactions: \"" + path_.string() + "\" is not a list of ids; read as empty");
    return;
  }
  // Ids keep the file's order and are trimmed from the front: of 103 ids the first three go.
  for (const auto& id : doc)
    if (id.is_string()) ids_.push_back(id.get<std::string>());
  while (ids_.size() > kKept) ids_.pop_front();
}

bool GrantedTransactions::Contains(const std::string& transactionId) const {
  return !transactionId.empty() && std::find(ids_.begin(), ids_.end(), transactionId) != ids_.end();
}

}  // namespace Quorbit

#pragma once
// The store transactions already granted, in a small file of their own beside the player's save
// file: a purchase the store delivers again (the game stopped after the grant was saved but
// before the store heard the confirmation) is then only confirmed, not granted twice. The file
// holds the newest 100 ids as a JSON list, written whole through a temporary file and readable by
// the owner only. Without a path (a player kept in memory) the ids live in memory only.
// Main thread only.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace Quorbit {

class GrantedTransactions {
 public:
  static constexpr std::size_t kKept = 100;
  static constexpr const char* kFileName = "GrantedPurchases.json";

  // Reads the file at `path` (empty: none); a missing file holds nothing, an unreadable one is
  // logged and read as empty.
  void Load(std::filesystem::path path);
  bool Contains(const std::string& transactionId) const;
  // Remembers the id (the oldest goes past kKept) and writes the file; false, logged, when the
  // write failed (the id is still remembered for this run).
  bool Add(const std::string& transactionId);

  const std::filesystem::path& path() const { return path_; }
  const std::deque<std::string>& ids() const { return ids_; }

 private:
  std::filesystem::path path_;
  std::deque<std::string> ids_;
};

}  // namespace Quorbit

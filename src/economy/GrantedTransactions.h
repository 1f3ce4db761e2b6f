#pragma once
// The store transactions an earlier build granted, read from the small file it kept beside the
// player's save file (the newest 100 ids as a JSON list). Grants are now recorded in the profile
// itself, in the same write as the grant; this file is only read, so that a purchase granted by
// an earlier build is not granted again. Main thread only.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace Quorbit {

class GrantedTransactions {
 public:
  static constexpr std::size_t kKept = 100;
  static constexpr const char* kFileName = "GrantedPurchases.json";
  // A hundred ids are a few kilobytes; anything far larger is not this file.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Reads the file at `path` (empty: none); a missing file holds nothing, an unreadable one is
  // logged and read as empty.
  void Load(std::filesystem::path path);
  bool Contains(const std::string& transactionId) const;

  const std::filesystem::path& path() const { return path_; }
  const std::deque<std::string>& ids() const { return ids_; }

 private:
  std::filesystem::path path_;
  std::deque<std::string> ids_;
};

}  // namespace Quorbit

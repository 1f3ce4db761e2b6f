#pragma once
// The small local file that says which player folder to open: keys ("current", account ids) to
// folder ids, stored under the storage root as "player-index-" + environment name. An index that
// cannot be read is rebuilt from the folders (the newest one that looks like a player's becomes
// "current") when unreadable files are to be passed over; otherwise the error reaches the caller.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/backend/transport/Logger.h"
#include "src/foundation/Guid.h"
#include "src/player/files/File.h"
#include "src/player/sdk/PlayerOptions.h"

namespace Tessaro::Players {

class PlayerBase;

// The index file's content: a JSON object whose values are GUID texts, kept in the order the keys
// were added. A value that is not a GUID makes the whole file unreadable.
class PlayerIndexContent {
 public:
  using Entry = std::pair<std::string, Quorbit::Guid>;

  const Quorbit::Guid* Find(std::string_view key) const;
  // Replaces the key's id in place, or appends the key.
  void Set(const std::string& key, const Quorbit::Guid& id);
  bool Remove(std::string_view key);
  const std::vector<Entry>& Entries() const { return entries_; }
  bool operator==(const PlayerIndexContent&) const = default;

 private:
  std::vector<Entry> entries_;
};

void to_json(nlohmann::ordered_json& j, const PlayerIndexContent& content);
void from_json(const nlohmann::ordered_json& j, PlayerIndexContent& content);

class PlayerIndex {
 public:
  static constexpr const char* CURRENT = "current";
  static constexpr const char* GUEST = "guest";
  static constexpr const char* FILE_PREFIX = "player-index-";
  static constexpr const char* IDENTITY_FILE_NAME = "identity";

  // Loads the index, rebuilding an unreadable one when the options pass over unreadable files;
  // a missing or empty index starts as an empty map, written with the first key recorded.
  PlayerIndex(const std::string& environment, std::filesystem::path storageRootPath, PlayerOptions options,
              std::shared_ptr<Logger> logger = nullptr);

  // The key's folder id; a key not yet indexed gets a new random id, saved before it is returned.
  Quorbit::Guid GetFileID(const std::string& key);
  // The id under "current", or the empty GUID.
  Quorbit::Guid GetCurrentFileID() const;
  // Records the folder of the player just loaded as "current" and saves the index.
  void IndexCurrent(const Quorbit::Guid& fileID);
  // The index update run after each completed sync of `player`: "current" and, for an account
  // player, the account's id name `fileID`; "guest" goes. The action holds the player weakly.
  std::function<void()> GetIndexingAction(const std::shared_ptr<PlayerBase>& player, const Quorbit::Guid& fileID);
  // Detaches "current" from an account: removed when another key names the same folder, so an
  // anonymous player's folder is never orphaned.
  void LogOut();

  const PlayerIndexContent& Index() const { return *indexFile_.Content; }
  const std::filesystem::path& IndexFilePath() const { return indexFilePath_; }

  // Rebuilds the index file from the player folders under `storageRootPath`: "current" names the
  // candidate folder with the latest last-write time (the first by name on a tie); no candidate
  // gives no content. Sends "unityregenindexfile", deletes the old index and its side files, then
  // writes the new content.
  Files::File<PlayerIndexContent> RegenerateIndexFile(const std::filesystem::path& storageRootPath,
                                                      const std::filesystem::path& indexFilePath,
                                                      const Quorbit::JsonSettings& jsonSettings,
                                                      Files::SaveStrategy saveStrategy);
  // Whether the folder holds the data file, an identity file or a file ending in ".temp", ".tmp"
  // or ".bak".
  bool DirectoryContainsSave(const std::filesystem::path& folder) const;

 private:
  Files::File<PlayerIndexContent> LoadIndexFile();
  void SaveIndex();
  void Log(LogLevel level, const std::string& message) const;

  PlayerOptions options_;
  std::shared_ptr<Logger> logger_;
  std::filesystem::path storageRootPath_;
  std::filesystem::path indexFilePath_;
  Files::File<PlayerIndexContent> indexFile_;
};

}  // namespace Tessaro::Players

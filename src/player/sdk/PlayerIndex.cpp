#include "src/player/sdk/PlayerIndex.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/settings/Analytics.h"
#include "src/foundation/Exceptions.h"
#include "src/player/files/FileSaveStrategy.h"
#include "src/player/files/FileStorage.h"
#include "src/player/sdk/Player.h"

namespace Tessaro::Players {

namespace fs = std::filesystem;
using Quorbit::Guid;

const Guid* PlayerIndexContent::Find(std::string_view key) const {
  for (const Entry& e : entries_) {
    if (e.first == key) return &e.second;
  }
  return nullptr;
}

void PlayerIndexContent::Set(const std::string& key, const Guid& id) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = id;
      return;
    }
  }
  entries_.emplace_back(key, id);
}

bool PlayerIndexContent::Remove(std::string_view key) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void to_json(nlohmann::ordered_json& j, const PlayerIndexContent& content) {
  j = nlohmann::ordered_json::object();
  for (const auto& [key, id] : content.Entries()) j[key] = id.ToString();
}

void from_json(const nlohmann::ordered_json& j, PlayerIndexContent& content) {
  if (!j.is_object()) throw Quorbit::FormatException("the player index is not a JSON object");
  content = PlayerIndexContent();
  for (const auto& [key, value] : j.items()) content.Set(key, Guid::Parse(value.get<std::string>()));
}

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A player folder is named by its id in the 36-character lower-case form; any other name (even
// another spelling of a GUID) would open a different folder than the one it names.
std::optional<Guid> FolderID(const fs::path& folder) {
  const std::string name = folder.filename().string();
  Guid id;
  if (!Guid::TryParse(name, id) || id.ToString() != name) return std::nullopt;
  return id;
}

}  // namespace

PlayerIndex::PlayerIndex(const std::string& environment, fs::path storageRootPath, PlayerOptions options,
                         std::shared_ptr<Tessaro::Logger> logger)
    : options_(std::move(options)),
      logger_(logger ? std::move(logger) : std::make_shared<Tessaro::Logger>()),
      storageRootPath_(std::move(storageRootPath)),
      indexFilePath_(storageRootPath_ / (FILE_PREFIX + environment)),
      indexFile_(LoadIndexFile()) {
  // Reading writes nothing: the index reaches the disk with the first key it records.
  if (!indexFile_.Content) indexFile_.Content.emplace();
  Log(LogLevel::TRACE, "PlayerIndex:: instantiated");
}

Files::File<PlayerIndexContent> PlayerIndex::LoadIndexFile() {
  const Quorbit::JsonSettings settings = Quorbit::JsonSettings::DefaultJsonSettingsForSkuSettings;
  bool refused = false;
  try {
    return Files::FileStorage::Load<PlayerIndexContent>(indexFilePath_, settings, options_.PlayerDataSaveStrategy, false);
  } catch (const Files::FileStorage::CorruptedException&) {
    if (!options_.IgnoreUnreadableFiles) throw;
  } catch (const nlohmann::json::exception&) {
    if (!options_.IgnoreUnreadableFiles) throw;
    refused = true;
  } catch (const Quorbit::FormatException&) {
    if (!options_.IgnoreUnreadableFiles) throw;
    refused = true;  // a value that is no GUID
  } catch (const std::invalid_argument&) {
    if (!options_.IgnoreUnreadableFiles) throw;
    refused = true;
  }
  if (refused) {
    // Content that is no index: the index only points at the player folders, so it is rebuilt
    // from them and nothing of the player's is lost; its bytes are kept aside first, as a
    // damaged file's are (best effort).
    std::error_code ec;
    fs::copy_file(indexFilePath_, indexFilePath_.string() + ".corrupt", fs::copy_options::overwrite_existing, ec);
  }
  Log(LogLevel::DEBUG, "PlayerIndex:: regenerating index file...");
  return RegenerateIndexFile(storageRootPath_, indexFilePath_, settings, options_.PlayerDataSaveStrategy);
}

Guid PlayerIndex::GetFileID(const std::string& key) {
  Log(LogLevel::TRACE, "PlayerIndex:: getting ID for key \"" + key + "\"");
  if (const Guid* id = indexFile_.Content->Find(key)) {
    Log(LogLevel::TRACE, "PlayerIndex:: -> found " + id->ToString());
    return *id;
  }
  const Guid id = Guid::NewGuid();
  indexFile_.Content->Set(key, id);
  indexFile_.Save();
  Log(LogLevel::TRACE, "PlayerIndex:: -> created " + id.ToString());
  return id;
}

Guid PlayerIndex::GetCurrentFileID() const {
  const Guid* id = indexFile_.Content->Find(CURRENT);
  return id ? *id : Guid::Empty;
}

void PlayerIndex::IndexCurrent(const Guid& fileID) {
  Log(LogLevel::TRACE, "PlayerIndex:: indexing player to file ID " + fileID.ToString() + "...");
  indexFile_.Content->Set(CURRENT, fileID);
  indexFile_.Save();
}

void PlayerIndex::SaveIndex() { indexFile_.Save(); }

std::function<void()> PlayerIndex::GetIndexingAction(const std::shared_ptr<PlayerBase>& player, const Guid& fileID) {
  std::weak_ptr<PlayerBase> weak = player;
  return [this, weak, fileID] {
    Log(LogLevel::TRACE, "PlayerIndex:: indexing player to file ID " + fileID.ToString() + "...");
    indexFile_.Content->Set(CURRENT, fileID);
    auto p = weak.lock();
    if (p && p->VantuAccount() && p->VantuAccount()->ID) {
      const std::string& accountID = *p->VantuAccount()->ID;
      Log(LogLevel::TRACE, "PlayerIndex:: -> player (" + p->VantuAccount()->DisplayName().value_or("") +
                               ") has Vantu account - indexing Vantu ID " + accountID + " to file");
      indexFile_.Content->Set(accountID, fileID);
      indexFile_.Content->Remove(GUEST);
    }
    SaveIndex();
  };
}

void PlayerIndex::LogOut() {
  const Guid* current = indexFile_.Content->Find(CURRENT);
  if (!current) return;
  const Guid id = *current;
  for (const auto& [key, value] : indexFile_.Content->Entries()) {
    if (key != CURRENT && value == id) {
      indexFile_.Content->Remove(CURRENT);
      SaveIndex();
      return;
    }
  }
}

bool PlayerIndex::DirectoryContainsSave(const fs::path& folder) const {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == options_.PlayerDataFileName || name == IDENTITY_FILE_NAME || EndsWith(name, ".temp") ||
        EndsWith(name, ".tmp") || EndsWith(name, ".bak")) {
      return true;
    }
  }
  return false;
}

Files::File<PlayerIndexContent> PlayerIndex::RegenerateIndexFile(const fs::path& storageRootPath, const fs::path& indexFilePath,
                                                                 const Quorbit::JsonSettings& jsonSettings,
                                                                 Files::SaveStrategy saveStrategy) {
  struct Candidate {
    std::string name;
    Guid id;
    fs::file_time_type written;
  };
  std::vector<Candidate> candidates;
  std::error_code ec;
  for (fs::directory_iterator it(storageRootPath, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError)) continue;
    const std::optional<Guid> id = FolderID(it->path());
    if (!id || !DirectoryContainsSave(it->path())) continue;
    std::error_code timeError;
    const fs::file_time_type written = fs::last_write_time(it->path(), timeError);
    if (timeError) continue;
    candidates.push_back({it->path().filename().string(), *id, written});
  }
  // The listing order of a folder is the file system's; by name, a tie always picks the same one.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.name < b.name; });

  std::optional<PlayerIndexContent> content;
  std::string message = "PlayerIndex:: regen failed - no potential save directories found";
  if (!candidates.empty()) {
    const Candidate* newest = &candidates.front();
    for (const Candidate& c : candidates) {
      if (c.written > newest->written) newest = &c;
    }
    content.emplace();
    content->Set(CURRENT, newest->id);
    message = "PlayerIndex:: index file regenerated";
  }
  Analytics::Send(IndexFileRegenEvent(content.has_value()));
  Log(LogLevel::INFO, message);

  for (const char* extension : {"", ".temp", ".tmp", ".bak"}) {
    const fs::path side = *extension ? Files::FileSaveStrategy::ChangeExtension(indexFilePath, extension) : indexFilePath;
    fs::remove(side);  // a refusal reaches the caller: the rebuilt index could not take the old one's place
  }
  Files::File<PlayerIndexContent> file =
      Files::FileStorage::Load<PlayerIndexContent>(indexFilePath, jsonSettings, saveStrategy, false);
  file.SetContentAndSave(std::move(content));
  return file;
}

void PlayerIndex::Log(LogLevel level, const std::string& message) const { logger_->Log(level, message); }

}  // namespace Tessaro::Players

#pragma once
// Each save writes a new numbered revision "<name>.rev_<N>" and deletes those more than two below
// the newest, so at most four stay; a read offers the newest non-empty revision, else the main
// file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/player/files/FileSaveStrategy.h"

namespace Tessaro::Players::Files {

class RevisionStrategy final : public FileSaveStrategy {
 public:
  static constexpr const char* REVISION_SUFFIX = ".rev_";
  // The pattern revisions are recognised by: "(?<Pre>[^-]+)" ".rev_" "(?<Post>.+)", unanchored,
  // its dots matching any character; Post must be a decimal number.
  static constexpr const char* REVISION_REGEX = "(?<Pre>[^-]+).rev_(?<Post>.+)";

  explicit RevisionStrategy(const std::filesystem::path& path);

  std::unique_ptr<ReadStreams> GetAllReadStreams() override;
  std::unique_ptr<SaveFileStream> GetWriteStream() override;
  std::filesystem::path MainPath() const override { return DirectoryPath / FileName; }

  // The highest revision number, skipping empty files unless allowed; -1 when there is none.
  std::int32_t GetMaximumFileVersion(bool allowEmptyFiles) const;
  void RemoveRevisionsBelow(std::int32_t maxVersion) const;
  std::filesystem::path RevisionPath(std::int32_t version) const;

  // The revision number a name stands for under REVISION_REGEX, if any. The pattern is applied
  // to the file name, not the whole path, so folder names (with "-" or "rev_" in them) cannot
  // hide revisions.
  static std::optional<std::int32_t> MatchRevision(std::string_view name);

  std::filesystem::path DirectoryPath;
  std::string FileName;
};

}  // namespace Tessaro::Players::Files

#include "src/player/files/RevisionStrategy.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/io/IOExceptions.h"

namespace Tessaro::Players::Files {

namespace fs = std::filesystem;

RevisionStrategy::RevisionStrategy(const fs::path& path)
    : DirectoryPath(path.parent_path().empty() ? fs::path(".") : path.parent_path()), FileName(path.filename().string()) {}

std::optional<std::int32_t> RevisionStrategy::MatchRevision(std::string_view name) {
  // Leftmost match: Pre is a run of non-'-' characters starting at s; greedy, so it ends at the
  // last position e of that run (or the '-' that ends it, which the dot may take) where any
  // character, "rev_" and at least one more character follow. Post is then the rest.
  constexpr std::string_view kRev = "rev_";
  for (std::size_t s = 0; s < name.size(); ++s) {
    if (name[s] == '-') continue;
    std::size_t runEnd = s;
    while (runEnd < name.size() && name[runEnd] != '-') ++runEnd;
    for (std::size_t e = std::min(runEnd, name.size() - 1); e > s; --e) {
      if (e + 1 + kRev.size() >= name.size()) continue;  // Post needs a character
      if (name.substr(e + 1, kRev.size()) != kRev) continue;
      const std::string_view post = name.substr(e + 1 + kRev.size());
      std::int32_t value = 0;
      const auto [ptr, ec] = std::from_chars(post.data(), post.data() + post.size(), value);
      if (ec != std::errc() || ptr != post.data() + post.size() || post.front() == '-' || post.front() == '+') {
        return std::nullopt;  // the match stands, but its Post is no number
      }
      return value;
    }
  }
  return std::nullopt;
}

namespace {
struct Revision {
  fs::path path;
  std::int32_t version;
  std::uintmax_t size;
};

std::vector<Revision> ListRevisions(const fs::path& folder, const std::string& fileName) {
  std::vector<Revision> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) return out;
    throw engine::io::IOException("cannot list \"" + folder.string() + "\": " + ec.message(), ec.value());
  }
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(fileName, 0) != 0) continue;
    const auto version = RevisionStrategy::MatchRevision(name);
    if (!version) continue;
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;  // a folder of that name is no revision
    std::error_code sizeError;
    const std::uintmax_t size = entry.file_size(sizeError);
    out.push_back({entry.path(), *version, sizeError ? 0 : size});
  }
  return out;
}
}  // namespace

std::int32_t RevisionStrategy::GetMaximumFileVersion(bool allowEmptyFiles) const {
  std::int32_t best = -1;
  for (const Revision& r : ListRevisions(DirectoryPath, FileName)) {
    if (r.size == 0 && !allowEmptyFiles) continue;
    best = std::max(best, r.version);
  }
  return best;
}

void RevisionStrategy::RemoveRevisionsBelow(std::int32_t maxVersion) const {
  for (const Revision& r : ListRevisions(DirectoryPath, FileName)) {
    if (r.version >= maxVersion) continue;
    std::error_code ec;
    fs::remove(r.path, ec);
    if (ec) throw engine::io::IOException("cannot delete \"" + r.path.string() + "\": " + ec.message(), ec.value());
  }
}

fs::path RevisionStrategy::RevisionPath(std::int32_t version) const {
  return DirectoryPath / (FileName + REVISION_SUFFIX + std::to_string(version));
}

std::unique_ptr<ReadStreams> RevisionStrategy::GetAllReadStreams() {
  const std::int32_t newest = GetMaximumFileVersion(false);
  return std::make_unique<PathReadStreams>(std::vector<fs::path>{newest >= 0 ? RevisionPath(newest) : MainPath()});
}

std::unique_ptr<SaveFileStream> RevisionStrategy::GetWriteStream() {
  const std::int32_t newest = GetMaximumFileVersion(true);
  // The number after the largest cannot be written: it would wrap to a negative one that no read
  // recognises, while the good revisions below were deleted. The save fails, nothing is touched.
  if (newest == std::numeric_limits<std::int32_t>::max())
    throw engine::io::IOException("cannot save \"" + MainPath().string() + "\": revision " + std::to_string(newest) +
                                      " is the last one that can be numbered",
                                  EOVERFLOW);
  RemoveRevisionsBelow(newest - 2);
  return OpenWrite(RevisionPath(newest + 1));
}

}  // namespace Tessaro::Players::Files

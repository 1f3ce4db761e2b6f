/*
 * Turns a project path into a real file under one of two roots and loads it as text or as an
 * image. Both Load specialisations go through Resolve, which has Segments split and check the
 * path, picks the root by prefix, and has Walk find the file on disk. The roots sit in one
 * process-wide optional, so SetRoots must run before a lookup; without them Resolve throws. A
 * refused path also throws, while a missing file comes back as an empty result.
 */
#include "src/tools/authoring/DarivirOvizaResources.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "src/foundation/Exceptions.h"
#include "src/tools/authoring/PngImage.h"

namespace Quorbit {

namespace fs = std::filesystem;

namespace {

struct Roots {
  fs::path authoring;
  fs::path data;
};
std::optional<Roots>& CurrentRoots() {
  static std::optional<Roots> roots;
  return roots;
}

// Folds ASCII letters only and ignores the locale, so the bytes of non-ASCII names must match
// exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

[[noreturn]] void Refuse(std::string_view path, const std::string& why) {
  throw RefusedAssetPath("refused asset path \"" + std::string(path) + "\": " + why);
}

std::vector<std::string> Segments(std::string_view path) {
  if (path.empty()) Refuse(path, "empty");
  if (path.front() == '/') Refuse(path, "absolute paths are not project paths");
  if (path.find('\0') != std::string_view::npos) Refuse(path, "NUL in path");
  if (path.find('\\') != std::string_view::npos) Refuse(path, "backslash in path");
  std::vector<std::string> out;
  std::size_t start = 0;
  // The bound is <= so that the piece after the last "/" is seen too. For "a/b/" the last round
  // starts at 4, the path's size, and its empty segment is dropped; in "a//b" the empty segment
  // ends at 2, before the end, and is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view s = path.substr(start, end - start);
    // A folder path ends with "/"; any other empty segment is a typing slip that could hide a
    // different file, so it is refused with "." and "..".
    if (s.empty() && end != path.size()) Refuse(path, "empty segment");
    if (s == "." || s == "..") Refuse(path, "\"" + std::string(s) + "\" segments are not allowed");
    if (!s.empty()) out.emplace_back(s);
    start = end + 1;
  }
  return out;
}

bool StartsWith(const std::vector<std::string>& segs, std::initializer_list<std::string_view> prefix) {
  if (segs.size() < prefix.size()) return false;
  std::size_t i = 0;
  for (std::string_view p : prefix)
    if (!SameIgnoringCase(segs[i++], p)) return false;
  return true;
}

// Walks the segments below `root`, each matched with case ignored.
std::optional<fs::path> Walk(std::string_view projectPath, const fs::path& root,
                             const std::vector<std::string>& segs, std::size_t from) {
  std::error_code ec;
  fs::path at = root;
  for (std::size_t i = from; i < segs.size(); ++i) {
    if (!fs::is_directory(at, ec)) return std::nullopt;
    std::optional<fs::path> found;
    // The scan goes on after a match, since only the whole folder can show whether a second entry
    // matches; taking the first would make the result depend on listing order.
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!SameIgnoringCase(name, segs[i])) continue;
      if (found)
        Refuse(projectPath, "\"" + found->filename().string() + "\" and \"" + name + "\" differ only in letter case");
      found = it->path();
    }
    if (!found) return std::nullopt;
    at = *found;
  }
  if (!fs::is_regular_file(at, ec)) return std::nullopt;
  // A link may point anywhere; what it reaches must still lie inside the root.
  const fs::path real = fs::canonical(at, ec);
  // The root is made canonical as well, because a root that is itself reached through a link would
  // not be a prefix of the file's real path.
  const fs::path realRoot = fs::canonical(root, ec);
  if (ec) return std::nullopt;
  // With root /r, a link to /x/f gives "../x/f", whose first part shows that it leaves the root;
  // /r/d/f gives "d/f" and passes.
  const auto rel = real.lexically_relative(realRoot);
  if (rel.empty() || *rel.begin() == "..") Refuse(projectPath, "it leads out of " + root.string());
  return at;
}

std::string ReadAll(const fs::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  // Taken right after opening, so an empty file counts as read: streaming an empty buffer sets a
  // failure flag on out, but not here.
  ok = static_cast<bool>(in);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

void DarivirOvizaResources::SetRoots(const fs::path& authoring, const fs::path& data) {
  CurrentRoots() = Roots{authoring, data};
}
void DarivirOvizaResources::ClearRoots() { CurrentRoots().reset(); }
bool DarivirOvizaResources::HasRoots() { return CurrentRoots().has_value(); }

std::optional<fs::path> DarivirOvizaResources::Resolve(std::string_view projectPath) {
  const auto& roots = CurrentRoots();
  if (!roots) throw NotImplementedException(OutsideEditorMessage);
  const std::vector<std::string> segs = Segments(projectPath);
  if (!StartsWith(segs, {DataPath}) || segs.size() < 2) Refuse(projectPath, "project paths start with \"Assets/\"");
  // The longest prefix is tested first, because the shorter ones below match it too and would send
  // test levels to the authoring root. The last argument is the number of leading segments to
  // drop: here three go, and "Data/LevelData/TestLevels/..." is looked up under the data root.
  if (StartsWith(segs, {"Assets", "DarivirOviza", "Assets", "Data", "LevelData", "TestLevels"}))
    return Walk(projectPath, roots->data, segs, 3);
  if (StartsWith(segs, {"Assets", "DarivirOviza", "Assets"})) return Walk(projectPath, roots->authoring, segs, 3);
  if (StartsWith(segs, {"Assets", "DarivirOviza"})) return Walk(projectPath, roots->authoring, segs, 2);
  return Walk(projectPath, roots->data, segs, 1);
}

template <>
std::shared_ptr<engine::TextAsset> DarivirOvizaResources::Load<engine::TextAsset>(std::string_view projectPath) {
  const auto file = Resolve(projectPath);
  if (!file) return nullptr;
  bool ok = false;
  std::string text = ReadAll(*file, ok);
  if (!ok) return nullptr;
  return std::make_shared<engine::TextAsset>(file->stem().string(), std::move(text));
}

template <>
std::shared_ptr<engine::Texture2D> DarivirOvizaResources::Load<engine::Texture2D>(std::string_view projectPath) {
  const auto file = Resolve(projectPath);
  if (!file) return nullptr;
  std::string error;
  auto texture = PngImage::Read(*file, error);
  // Only a failed decode is logged; a missing file has already returned nullptr without a message.
  if (!texture) engine::Debug::LogError("Image not loaded: " + error);
  return texture;
}

}  // namespace Quorbit

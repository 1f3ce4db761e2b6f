/*
 * Reads, writes and clears files under a root folder held in one static value, and offers helpers
 * for folder and bundle names. The sandboxed operations pass their path through Sandboxed before
 * they touch the disk, so the root in force at the time of the call decides where a file lands.
 * The log helpers are built on SaveFile and AppendFile and share their checks.
 */
#include "src/assets/FileIOUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/log/Log.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace fs = std::filesystem;

namespace {
std::string PersistentRoot() { return engine::Application::persistentDataPath() + "/"; }

// Empty until first use, so the engine is asked for its data folder on demand and not during
// static initialisation.
std::optional<std::string>& Root() {
  static std::optional<std::string> root;
  return root;
}

// Whole segments are compared: "a/../b" is caught, while "a..b" is an ordinary name.
bool HasDotDot(const fs::path& p) {
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}

void EnsureParent(const fs::path& file) {
  // A bare file name has no folder to create. Folders that already exist are no error.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
}
}  // namespace

const std::string& FileIOUtil::sandboxRoot() {
  if (!Root()) Root() = PersistentRoot();
  return *Root();
}

void FileIOUtil::SetSandbox(const std::optional<std::string>& name) {
  if (name) {
    const fs::path p(*name);
    if (p.is_absolute() || HasDotDot(p))
      throw std::invalid_argument("FileIOUtil: sandbox name \"" + *name + "\" must be a folder name inside the data folder");
  }
  // Assigned only after the checks, so a refused name leaves the old root. Without a name the root
  // returns to the data folder itself.
  Root() = PersistentRoot() + (name ? *name + "/" : std::string());
}

std::string FileIOUtil::Sandboxed(const std::string& root, const std::string& path) {
  const fs::path rel(path);
  if (rel.is_absolute()) throw std::invalid_argument("FileIOUtil: \"" + path + "\" is an absolute path");
  const fs::path base = fs::path(root).lexically_normal();
  const fs::path full = (fs::path(root) / rel).lexically_normal();
  // This works on the text alone, so the file need not exist yet. With root "/data/", "a/../b"
  // becomes "/data/b" and gives "b", while "../x" becomes "/x", gives "../x" and is refused. An
  // empty path gives ".", the root itself, and is accepted. The empty test comes first because an
  // empty result has no first part to read.
  const fs::path inside = full.lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..")
    throw std::invalid_argument("FileIOUtil: \"" + path + "\" leaves the sandbox folder");
  // The text as the caller would have built it, tidied: root + path.
  return root + inside.generic_string();
}

void FileIOUtil::SaveFile(const std::string& path, std::string_view text) {
  const std::string full = Sandboxed(sandboxRoot(), path);
  EnsureParent(full);
  engine::Debug::Log("Saving File: " + full);
  std::string error;
  if (!engine::AtomicFile::Write(full, text, &error)) throw std::runtime_error("FileIOUtil: cannot write \"" + full + "\": " + error);
}

void FileIOUtil::AppendFile(const std::string& path, std::string_view text) {
  const std::string full = Sandboxed(sandboxRoot(), path);
  EnsureParent(full);
  // Append mode creates a missing file and puts the text at the end; binary mode keeps line feeds
  // as given.
  std::ofstream out(full, std::ios::binary | std::ios::app);
  if (!out) throw std::runtime_error("FileIOUtil: cannot open \"" + full + "\"");
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("FileIOUtil: cannot append to \"" + full + "\"");
}

std::optional<std::string> FileIOUtil::LoadFile(const std::string& path) {
  const std::string full = Sandboxed(sandboxRoot(), path);
  // Only absence gives an empty optional. A file that exists but cannot be opened or read throws,
  // and an empty file gives an empty string.
  if (!fs::exists(full)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) throw std::runtime_error("FileIOUtil: cannot open \"" + full + "\"");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw std::runtime_error("FileIOUtil: cannot read \"" + full + "\"");
  return buf.str();
}

void FileIOUtil::ClearSandboxedDirectory(const std::string& path) { ClearDirectory(Sandboxed(sandboxRoot(), path)); }

void FileIOUtil::ClearDirectory(const std::string& fullPath) {
  const fs::path dir(fullPath);
  // The link itself is examined, so a path whose last part is a link to a folder is logged and
  // left alone.
  if (!fs::is_directory(fs::symlink_status(dir))) {
    engine::Debug::Log("Told to delete directory at " + fullPath + ", couldnt do it, because nothing was there.");
    return;
  }
  // Entries are gathered before the first removal, because whether a running directory iteration
  // notices changes is unspecified. The folder itself stays.
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // symlink_status: a link to a folder is a link, removed as one, never entered.
    if (fs::is_directory(entry.symlink_status()))
      folders.push_back(entry.path());
    else
      files.push_back(entry.path());
  }
  for (const auto& f : files) fs::remove(f);
  for (const auto& f : folders) fs::remove_all(f);
}

std::string FileIOUtil::GetSandboxPath() { return PersistentRoot(); }

std::string FileIOUtil::GetSandboxPath(const std::string& path) { return Sandboxed(PersistentRoot(), path); }

void FileIOUtil::LogToFile(const std::string& file, std::string_view text) {
  AppendFile(file, std::string(text) + "\n");
}

void FileIOUtil::ClearLogFile(const std::string& file) { SaveFile(file, ""); }

bool FileIOUtil::PathIsDirectory(const std::string& absolutePath) {
  // Unlike the clearing code, this follows links, so a link to a folder counts as a folder.
  const auto status = fs::status(absolutePath);
  if (!fs::exists(status))
    throw fs::filesystem_error("PathIsDirectory", absolutePath, std::make_error_code(std::errc::no_such_file_or_directory));
  return fs::is_directory(status);
}

std::string FileIOUtil::AssetsRelativePath(const std::string& absolutePath) {
  const std::string data = engine::Application::dataPath();
  // Searching from position 0 makes this a prefix test. With data folder "/g/Data",
  // "/g/Data/a.png" becomes "Assets/a.png".
  if (absolutePath.rfind(data, 0) != 0)
    throw ArgumentException("Full path does not contain the current project's Assets folder", "absolutePath");
  return "Assets" + absolutePath.substr(data.size());
}

std::vector<std::string> FileIOUtil::GetResourcesDirectories() {
  std::vector<std::string> found;
  // An explicit stack takes the place of recursion: the folder added last is read next.
  std::vector<fs::path> stack{fs::path(engine::Application::dataPath())};
  while (!stack.empty()) {
    const fs::path dir = stack.back();
    stack.pop_back();
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
      engine::Debug::LogError("Directory " + dir.string() + " couldn't be read from.");
      continue;
    }
    for (; it != end; it.increment(ec)) {
      if (ec) break;
      std::error_code sec;
      // When the type cannot be read, the status is not a directory and the entry is passed over
      // without a log line.
      if (!fs::is_directory(it->symlink_status(sec))) continue;
      const fs::path sub = it->path();
      if (sub.filename() == "Resources") found.push_back(sub.string());
      // Pushed whether or not it matched, so a "Resources" folder inside another one is found too.
      stack.push_back(sub);
    }
    // A failed step also ends the loop above; folders found before it are kept and still searched.
    if (ec) engine::Debug::LogError("Directory " + dir.string() + " couldn't be read from.");
  }
  return found;
}

// The next sandboxRoot call builds the default root again.
void FileIOUtil::ResetForTests() { Root().reset(); }

std::optional<std::string> AssetBundleUtilities::GetVariantNameFromBundle(std::string_view bundleName) {
  // The last dot decides: "ui.hd" gives "hd" and "a.b.c" gives "c". A name ending in a dot gives
  // an empty string, not an empty optional, which agrees with IsVariantBundle counting it as a
  // variant.
  const auto dot = bundleName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(bundleName.substr(dot + 1));
}

bool AssetBundleUtilities::IsVariantBundle(std::string_view bundleName) {
  return bundleName.find('.') != std::string_view::npos;
}

}  // namespace Quorbit

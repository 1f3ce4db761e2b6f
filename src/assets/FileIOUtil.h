#pragma once
// Text and JSON files inside a sandbox folder under the persistent-data folder.
//
// Sandboxed paths are relative to the sandbox root and stay inside it: an absolute path, or one
// whose normalised result leaves the root, is refused with std::invalid_argument naming the
// path, before anything is touched. Records go through a codec the caller names (the level's
// DataEncoder: FileIOUtil::SaveObject<DataEncoder>(file, record)), so this layer needs none.
// Main thread; file-system failures reach the caller as exceptions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorbit {

class FileIOUtil {
 public:
  // Root = persistent-data folder + "/" [+ name + "/"]. A name that is absolute or has a ".."
  // segment is refused (std::invalid_argument) and the root stays as it was.
  static void SetSandbox(const std::optional<std::string>& name);
  static const std::string& sandboxRoot();

  // Creates the folders, logs "Saving File: <full path>", writes the whole text (atomically).
  static void SaveFile(const std::string& path, std::string_view text);
  static void AppendFile(const std::string& path, std::string_view text);
  // Nothing when the file does not exist.
  static std::optional<std::string> LoadFile(const std::string& path);
  static void ClearSandboxedDirectory(const std::string& path);
  // Empties a folder (files first, then subfolders); symbolic links are removed as links, never
  // followed. A missing folder is logged and left.
  static void ClearDirectory(const std::string& fullPath);

  template <class Codec, class T>
  static void SaveObject(const std::string& file, const T& record) {
    SaveFile(file, Codec::Encode(record));
  }
  // Nothing for a missing or empty file. LoadData is the same operation.
  template <class T, class Codec>
  static std::optional<T> LoadObject(const std::string& file) {
    auto text = LoadFile(file);
    if (!text || text->empty()) return std::nullopt;
    return Codec::template Decode<T>(*text);
  }
  template <class T, class Codec>
  static std::optional<T> LoadData(const std::string& file) {
    return LoadObject<T, Codec>(file);
  }

  // The persistent-data folder + "/", whatever the sandbox.
  static std::string GetSandboxPath();
  // GetSandboxPath() + path, confined like any sandboxed path.
  static std::string GetSandboxPath(const std::string& path);

  // Appends the text and a line feed.
  static void LogToFile(const std::string& file, std::string_view text);
  // Appends the record's JSON, without a line feed.
  template <class Codec, class T>
  static void LogToFile(const std::string& file, const T& record) {
    AppendFile(file, Codec::Encode(record));
  }
  static void ClearLogFile(const std::string& file);

  // The path must exist (std::filesystem::filesystem_error otherwise).
  static bool PathIsDirectory(const std::string& absolutePath);
  // "Assets" + the part after the data folder; ArgumentException for a path outside it.
  static std::string AssetsRelativePath(const std::string& absolutePath);
  // Every folder named exactly "Resources" below the data folder, depth first; a folder that
  // cannot be read is logged and skipped. Linked folders are not entered.
  static std::vector<std::string> GetResourcesDirectories();

  // For tests: back to the persistent-data folder.
  static void ResetForTests();

 private:
  static std::string Sandboxed(const std::string& root, const std::string& path);
};

// Bundle names with a variant after the last dot ("ui.hd").
class AssetBundleUtilities {
 public:
  static std::optional<std::string> GetVariantNameFromBundle(std::string_view bundleName);
  static bool IsVariantBundle(std::string_view bundleName);
};

}  // namespace Quorbit

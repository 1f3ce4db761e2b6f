/*
 * Turns a layout document into a JSON level file in the test level folder. The name is vetted
 * first, then the folder is looked up, and only then is the level built and written, so a refused
 * name or a missing folder leaves the disk untouched.
 */
#include "src/tools/generator/DocumentSaver.h"

#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/AtomicFile.h"
#include "src/foundation/DebugLog.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {

std::string DocumentSaver::TestLevelDirectory() { return engine::Application::dataPath() + "/Data/LevelData/TestLevels/"; }

bool DocumentSaver::IsSafeTestLevelName(const std::string& filename) {
  if (filename.empty() || filename.size() > 100 || filename == "." || filename == "..") return false;
  // No path separator is in the accepted set, so an accepted name stays a single path component.
  for (char c : filename) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool DocumentSaver::SaveTestLevel(const Document& document, const std::string& filename) {
  if (!IsSafeTestLevelName(filename)) {
    DebugLog::LogError("Test level name refused (letters, digits, '_', '.', '-' only): " + filename);
    return false;
  }
  const std::string directory = TestLevelDirectory();
  // The extension is added unconditionally, so the name "a.json" is saved as "a.json.json".
  const std::string path = directory + "/" + filename + ".json";
  DebugLog::Log("Saving to this location... " + path);
  std::error_code ec;
  // The folder is the project's own; a missing one is an error, not something to create.
  if (!std::filesystem::is_directory(directory, ec)) {
    DebugLog::LogError("Test level folder does not exist: " + directory);
    return false;
  }
  std::string error;
  // Neither a generation record nor victory conditions go into a test level, and a maximum of -1
  // is not positive, so it does not cap the attempts.
  if (!engine::AtomicFile::Write(path, document.BuildGameLevelJson(-1, -1, -1, std::nullopt, nullptr, 1.0f), &error)) {
    DebugLog::LogError("Could not save test level " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace Quorbit

#pragma once
// Writes a layout document as a test level file.
#include <string>

namespace Quorbit {

class Document;

class DocumentSaver {
 public:
  static constexpr const char* TestLevelAssetPathDirectory = "Assets/DarivirOviza/Assets/Data/LevelData/TestLevels/";

  // The application data path followed by "/Data/LevelData/TestLevels/".
  static std::string TestLevelDirectory();
  // Only plain names ([A-Za-z0-9_.-], 1 to 100 characters, not "." or "..") are written: the
  // name comes from an editor text field and must not reach outside the test level folder.
  // The folder is not created. False when nothing was written.
  static bool SaveTestLevel(const Document& document, const std::string& filename);
  static bool IsSafeTestLevelName(const std::string& filename);
  static void BuildTestLevelList() {}
};

}  // namespace Quorbit

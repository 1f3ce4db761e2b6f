/*
 * Exercises the file helpers on real files below a temporary folder made anew for each test, with
 * the application's persistent and data paths pointed into it. Saves, loads and log writes are
 * checked by reading the disk back, and messages through a log capture. The sandbox root is static
 * state shared by the calls, so it is reset before and after every test. Further tests cover paths
 * that leave the sandbox, links met while clearing, the search for Resources folders, and bundle
 * variant names.
 */
#include "src/assets/FileIOUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "src/assets/DlcModels.h"
#include "src/foundation/Exceptions.h"

namespace fs = std::filesystem;

namespace {

using engine::Application;
using engine::LogType;
using Quorbit::AssetBundleUtilities;
using Quorbit::FileIOUtil;

// A record codec standing in for the level's encoder.
struct Pair {
  int a = 0;
};
struct PairCodec {
  static std::string Encode(const Pair& p) { return "{\"a\":" + std::to_string(p.a) + "}"; }
  template <class T>
  static std::optional<T> Decode(std::string_view text) {
    // Skips the five characters {"a": and lets stoi stop at the closing brace, so {"a":7} gives 7.
    // Text shorter than five characters makes substr throw, and other malformed input makes stoi
    // throw; nullopt is never returned.
    return Pair{std::stoi(std::string(text.substr(5)))};
  }
};

class FileIOUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs side by side out of each other's folders; a leftover
    // from an earlier run with the same id is removed next.
    root_ = fs::temp_directory_path() / ("fileio-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "persistent");
    fs::create_directories(root_ / "data");
    Application::SetPersistentDataPath((root_ / "persistent").string());
    Application::SetDataPath((root_ / "data").string());
    FileIOUtil::ResetForTests();
  }
  void TearDown() override {
    FileIOUtil::ResetForTests();
    Application::ResetForTests();
    // Changes root_ alone, not what lies below it. A test that locks a subfolder must unlock it
    // itself, or remove_all can fail here.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  // Gives "" for a missing file as well as for an empty one, so comparing with "" does not prove
  // that the file exists.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string P() const { return (root_ / "persistent").string() + "/"; }
  fs::path root_;
};

TEST_F(FileIOUtilTest, SavesIntoTheSandboxMakingFoldersAndLoggingThePath) {
  engine::ScopedLogCapture log;
  FileIOUtil::SetSandbox("Gen");
  FileIOUtil::SaveFile("a/b.json", "text");
  EXPECT_EQ(Read(P() + "Gen/a/b.json"), "text");
  EXPECT_TRUE(log.sink().Contains(LogType::Log, "Saving File: " + P() + "Gen/a/b.json"));
  // GetSandboxPath answers with the persistent folder even while "Gen" is set, whereas SaveFile
  // has just written below Gen/. The two must not be taken for the same root.
  EXPECT_EQ(FileIOUtil::GetSandboxPath(), P());
  EXPECT_EQ(FileIOUtil::GetSandboxPath("x.txt"), P() + "x.txt");
  // The shorter text shows that a save replaces the whole file: overwriting in place would leave
  // "newt".
  FileIOUtil::SaveFile("a/b.json", "new");
  EXPECT_EQ(*FileIOUtil::LoadFile("a/b.json"), "new");
  FileIOUtil::SetSandbox(std::nullopt);
  EXPECT_EQ(FileIOUtil::sandboxRoot(), P());

  FileIOUtil::LogToFile("log.txt", "one");
  FileIOUtil::LogToFile<PairCodec>("log.txt", Pair{4});
  EXPECT_EQ(Read(P() + "log.txt"), "one\n{\"a\":4}") << "a line feed after text, none after a record";
  FileIOUtil::ClearLogFile("log.txt");
  EXPECT_EQ(Read(P() + "log.txt"), "");

  FileIOUtil::SaveObject<PairCodec>("pair.json", Pair{7});
  EXPECT_EQ((FileIOUtil::LoadObject<Pair, PairCodec>("pair.json")->a), 7);
  // log.txt was emptied above. LoadData has to stop before it decodes, since PairCodec::Decode
  // would throw on empty text.
  EXPECT_FALSE((FileIOUtil::LoadData<Pair, PairCodec>("log.txt"))) << "an empty file gives nothing";
}

TEST_F(FileIOUtilTest, MissingFilesAndFoldersAreNotErrors) {
  engine::ScopedLogCapture log;
  EXPECT_FALSE(FileIOUtil::LoadFile("nope.json"));
  EXPECT_FALSE((FileIOUtil::LoadObject<Pair, PairCodec>("nope.json")));
  EXPECT_EQ(log.sink().Count(LogType::Log) + log.sink().Count(LogType::Warning), 0u);
  FileIOUtil::ClearDirectory(P() + "gone");
  EXPECT_TRUE(log.sink().Contains(LogType::Log, "Told to delete directory at " + P() +
                                                    "gone, couldnt do it, because nothing was there."));
}

TEST_F(FileIOUtilTest, PathsThatLeaveTheSandboxAreRefusedBeforeAnythingIsTouched) {
  fs::create_directories(root_ / "outside");
  std::ofstream(root_ / "outside" / "x") << "keep";
  FileIOUtil::SetSandbox("Gen");
  // The root is persistent/Gen/, so "a/../../x" goes down one step and up two and ends at
  // persistent/x, while "../../outside/x" reaches the file written above. Absolute paths are
  // refused as well, whether or not their target exists.
  for (const std::string& bad : std::vector<std::string>{"../x", "../../outside/x", "a/../../x", "/etc/x", (root_ / "outside/x").string()}) {
    EXPECT_THROW(FileIOUtil::SaveFile(bad, "evil"), std::invalid_argument) << bad;
    EXPECT_THROW(FileIOUtil::AppendFile(bad, "evil"), std::invalid_argument) << bad;
    EXPECT_THROW(FileIOUtil::LoadFile(bad), std::invalid_argument) << bad;
    EXPECT_THROW(FileIOUtil::ClearSandboxedDirectory(bad), std::invalid_argument) << bad;
  }
  for (const char* bad : {"../a", "/tmp/a", "x/../../a"}) {
    EXPECT_THROW(FileIOUtil::SetSandbox(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(FileIOUtil::sandboxRoot(), P() + "Gen/") << "a refused name keeps the old root";
  EXPECT_EQ(Read(root_ / "outside" / "x"), "keep");
  EXPECT_FALSE(fs::exists(P() + "Gen")) << "nothing was created";
  // A path is judged by where it ends, not by containing "..": a/../b.txt comes down to Gen/b.txt.
  FileIOUtil::SaveFile("a/../b.txt", "fine");  // stays inside
  EXPECT_EQ(Read(P() + "Gen/b.txt"), "fine");
}

TEST_F(FileIOUtilTest, ClearingEmptiesTheFolderAndRemovesLinksAsLinks) {
  const fs::path dir = P() + "Gen";
  fs::create_directories(dir / "sub" / "deeper");
  std::ofstream(dir / "top.txt") << "1";
  std::ofstream(dir / "sub" / "deeper" / "leaf.txt") << "2";
  fs::create_directories(root_ / "target");
  std::ofstream(root_ / "target" / "precious.txt") << "keep";
  // One link to a folder and one to a file, because each could lose precious.txt in its own way:
  // by descending into the target, or by deleting what the link points to.
  fs::create_directory_symlink(root_ / "target", dir / "linkdir");
  fs::create_symlink(root_ / "target" / "precious.txt", dir / "linkfile");
  // No sandbox is set here, so "Gen" is taken relative to the persistent folder. The folder itself
  // stays; only its contents go.
  FileIOUtil::ClearSandboxedDirectory("Gen");
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(Read(root_ / "target" / "precious.txt"), "keep") << "links were not followed";
}

TEST_F(FileIOUtilTest, DataFolderHelpers) {
  const std::string data = Application::dataPath();
  EXPECT_EQ(FileIOUtil::AssetsRelativePath(data + "/Sprites/a.png"), "Assets/Sprites/a.png");
  try {
    FileIOUtil::AssetsRelativePath("/elsewhere/a.png");
    FAIL() << "no error";
  } catch (const Quorbit::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "absolutePath");
    EXPECT_NE(std::string(e.what()).find("Full path does not contain the current project's Assets folder"),
              std::string::npos);
  }
  EXPECT_TRUE(FileIOUtil::PathIsDirectory(data));
  // A missing path throws instead of answering false, so callers must know that it exists or catch
  // the error.
  EXPECT_THROW(FileIOUtil::PathIsDirectory(data + "/missing"), fs::filesystem_error);

  // Depth first with an explicit stack; an unreadable folder is logged and skipped.
  fs::create_directories(fs::path(data) / "A" / "Resources" / "Inner" / "Resources");
  fs::create_directories(fs::path(data) / "Locked" / "Resources");
  // Loop leads back to A. If the search followed it, A's Resources folders would turn up a second
  // time under Loop/, and the expected list has no such entries.
  fs::create_directory_symlink(fs::path(data) / "A", fs::path(data) / "Loop");
  fs::permissions(fs::path(data) / "Locked", fs::perms::none);
  engine::ScopedLogCapture log;
  auto found = FileIOUtil::GetResourcesDirectories();
  // Access is given back right after the search, so that TearDown can delete the tree whatever the
  // checks say.
  fs::permissions(fs::path(data) / "Locked", fs::perms::owner_all);
  const std::vector<std::string> expected = {data + "/A/Resources", data + "/A/Resources/Inner/Resources"};
  // The root user reads folders whatever their mode, so Locked would not be skipped there and the
  // expectations would not hold.
  if (::geteuid() != 0) {
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(log.sink().Contains(LogType::Error, "Directory " + data + "/Locked couldn't be read from."));
  }
}

TEST_F(FileIOUtilTest, BundleVariantsAndRecords) {
  // The variant is the part after the last dot: "ui.hd.x" gives "x", not "hd.x". Without a dot
  // there is no variant.
  EXPECT_EQ(AssetBundleUtilities::GetVariantNameFromBundle("ui.hd.x"), "x");
  EXPECT_EQ(AssetBundleUtilities::GetVariantNameFromBundle("ui"), std::nullopt);
  EXPECT_TRUE(AssetBundleUtilities::IsVariantBundle("ui.hd"));
  EXPECT_FALSE(AssetBundleUtilities::IsVariantBundle("ui"));
  Quorbit::DlcModel model;
  model.versions["1"].manifest.bundles["ui"].crc = 7u;
  EXPECT_EQ(model.versions["1"].manifest.bundles["ui"].crc, 7u);
}

}  // namespace

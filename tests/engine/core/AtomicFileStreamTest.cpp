// The streaming form of the atomic writer: named temporary files, kept backups, abandon, and
// failures injected at each step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Step = AtomicFile::Step;

class AtomicFileStream : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("atomic-stream-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    AtomicFile::SetStepHookForTests(nullptr);
    fs::remove_all(dir_);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_;
};

TEST_F(AtomicFileStream, PiecesBecomeTheFileOnlyAtCommit) {
  const fs::path target = dir_ / "Profile.Save";
  Put(target, "old");
  AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, {}, {}});
  w.Write(std::string_view("ne"));
  w.Write(std::string_view("w"));
  EXPECT_EQ(Read(target), "old");
  EXPECT_TRUE(fs::exists(w.TempPath()));
  w.Commit();
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile.Save"});
  EXPECT_THROW(w.Write(std::string_view("x")), std::system_error);
}

TEST_F(AtomicFileStream, NewSecretFileIsOwnerOnly) {
  const fs::path target = dir_ / "sub" / "identity";
  AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, {}, {}});
  w.Write(std::string_view("x"));
  w.Commit();
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileStream, NamedTempReplacesAStaleOneAndAbandonRemovesIt) {
  const fs::path target = dir_ / "Profile.Save";
  const fs::path temp = dir_ / "Profile.temp";
  Put(target, "A");
  Put(temp, "stale bytes from a run that died");
  {
    AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, temp, {}});
    EXPECT_EQ(w.TempPath(), temp);
    EXPECT_EQ(fs::file_size(temp), 0u);
    w.Write(std::string_view("B"));
  }  // destroyed without Commit
  EXPECT_EQ(Read(target), "A");
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile.Save"});

  AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, temp, {}});
  w.Write(std::string_view("B"));
  w.Commit();
  EXPECT_EQ(Read(target), "B");
  EXPECT_FALSE(fs::exists(temp));
}

// A second writer (another copy of the game) through the same named temporary file while the
// first is still writing: it fails and leaves the first's bytes alone, and the first commits
// what it wrote. A copy that died while writing leaves no lock, so its file counts as stale.
TEST_F(AtomicFileStream, ALiveWritersNamedTempIsNeitherDeletedNorWrittenThrough) {
  const fs::path target = dir_ / "Profile.Save";
  const fs::path temp = dir_ / "Profile.temp";
  Put(target, "A");
  AtomicFile::Writer first(target, {AtomicFile::Privacy::Secret, temp, {}});
  first.Write(std::string_view("first's half"));
  try {
    AtomicFile::Writer second(target, {AtomicFile::Privacy::Secret, temp, {}});
    ADD_FAILURE() << "the second writer opened the live temporary file";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EBUSY) << e.what();
  }
  EXPECT_TRUE(fs::exists(temp));
  first.Write(std::string_view(" and the rest"));
  first.Commit();
  EXPECT_EQ(Read(target), "first's half and the rest");
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile.Save"});

  // Its lock went with its writer: the file a dead writer left is replaced.
  Put(temp, "left by a copy that died");
  AtomicFile::Writer third(target, {AtomicFile::Privacy::Secret, temp, {}});
  third.Write(std::string_view("C"));
  third.Commit();
  EXPECT_EQ(Read(target), "C");
}

TEST_F(AtomicFileStream, BackupKeepsTheReplacedFileAndIsRefreshedEachTime) {
  const fs::path target = dir_ / "Profile.Save";
  const fs::path backup = dir_ / "Profile.bak";
  const auto save = [&](const std::string& text) {
    AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, dir_ / "Profile.temp", backup});
    w.Write(std::string_view(text));
    w.Commit();
  };
  save("1");
  EXPECT_FALSE(fs::exists(backup));  // nothing was replaced
  save("2");
  EXPECT_EQ(Read(backup), "1");
  save("3");
  EXPECT_EQ(Read(backup), "2");
  EXPECT_EQ(Read(target), "3");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save", "Profile.bak"}));
}

TEST_F(AtomicFileStream, BackupThatAlreadyIsTheTargetLeavesNoSecondName) {
  // A write that died after linking the backup but before its own rename leaves the backup and
  // the target as one file; rename(2) between two names of one file does nothing.
  const fs::path target = dir_ / "Profile.Save";
  const fs::path backup = dir_ / "Profile.bak";
  Put(target, "A");
  ASSERT_EQ(::link(target.c_str(), backup.c_str()), 0);
  AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, dir_ / "Profile.temp", backup});
  w.Write(std::string_view("B"));
  w.Commit();
  EXPECT_EQ(Read(target), "B");
  EXPECT_EQ(Read(backup), "A");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save", "Profile.bak"}));
}

TEST_F(AtomicFileStream, FailureAtEachStepLeavesTheOldFilesAndNoTemp) {
  const fs::path target = dir_ / "Profile.Save";
  const fs::path backup = dir_ / "Profile.bak";
  const struct {
    Step step;
    bool onBackup;  // the backup's Rename rather than the target's
  } cases[] = {{Step::CreateTemp, false}, {Step::Write, false}, {Step::SetMode, false}, {Step::SyncFile, false},
               {Step::Close, false},      {Step::Rename, true},  {Step::Rename, false}};
  for (const auto& c : cases) {
    Put(target, "A");
    Put(backup, "older");
    AtomicFile::SetStepHookForTests([&](Step step, const fs::path& path) {
      if (step != c.step) return 0;
      if (step == Step::Rename && (path == backup) != c.onBackup) return 0;
      return ENOSPC;
    });
    try {
      AtomicFile::Writer w(target, {AtomicFile::Privacy::Secret, dir_ / "Profile.temp", backup});
      w.Write(std::string_view("B"));
      w.Commit();
      ADD_FAILURE() << "no failure at step " << static_cast<int>(c.step);
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), ENOSPC) << e.what();
    }
    AtomicFile::SetStepHookForTests(nullptr);
    EXPECT_EQ(Read(target), "A") << static_cast<int>(c.step);
    // The backup is either untouched or, once linked, the same old main file: never lost.
    const std::string bak = Read(backup);
    EXPECT_TRUE(bak == "older" || bak == "A") << bak;
    EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save", "Profile.bak"})) << static_cast<int>(c.step);
  }
}

TEST_F(AtomicFileStream, RenameRunsAsAHookStepAndReportsAMissingSource) {
  Put(dir_ / "a", "x");
  std::vector<fs::path> seen;
  AtomicFile::SetStepHookForTests([&](Step step, const fs::path& path) {
    if (step == Step::Rename) seen.push_back(path);
    return 0;
  });
  AtomicFile::Rename(dir_ / "a", dir_ / "b");
  EXPECT_EQ(Read(dir_ / "b"), "x");
  EXPECT_EQ(seen, std::vector<fs::path>{dir_ / "b"});
  try {
    AtomicFile::Rename(dir_ / "missing", dir_ / "c");
    ADD_FAILURE();
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), ENOENT);
  }
}

}  // namespace
}  // namespace engine

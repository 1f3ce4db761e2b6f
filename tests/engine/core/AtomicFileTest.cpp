/*
 * Runs `AtomicFile::Write` against real files and checks the mode of the result, writes through
 * symbolic links, failures, and the order of the system steps. Each test gets its own folder from
 * the fixture, and the parameterised suites arrange that folder from a row of a table before
 * writing into it. The step hook is state shared by the whole process: a test installs a lambda
 * that records the steps, or returns an errno value to make a step fail, with 0 letting it go on.
 * Those lambdas hold references to locals of the test body, so TearDown clears the hook before
 * anything else can write.
 */
#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

// A file that can't be opened reads as an empty string, so comparing the result with "old" or
// "new" also fails when the file is missing.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Arranges files without AtomicFile, so no step hook sees these writes. The parent folder must
// exist already: a failed open is not reported here.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Follows symbolic links, so a link gives its target's mode. The mask keeps the setuid, setgid and
// sticky bits, so an unexpected one fails a comparison with 0644. A failed stat gives 0, which no
// test here expects.
unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Sorted because the directory iterator gives no fixed order. Lists one level only; links and
// subfolders appear by their own names.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
 public:
  // umask(2) returns the mask it replaces, so one call both sets the new one and saves the old.
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  // A copy would put the old mask back a second time, possibly after another one had been set.
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart; the suite and test names
    // keep the tests of one process apart.
    std::string name = std::string("quorbit-atomic-") + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                       "-" + info->name();
    // Parameterised tests have slashes in their names, as in "Cases/AtomicFileMode", which would
    // otherwise turn the one folder into nested ones.
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    AtomicFile::SetStepHookForTests(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

using Step = AtomicFile::Step;

// The result is used as a parameterised test name, so it must be unique and made of letters,
// digits or underscores. Give a new step its own case: GoogleTest refuses "?" as a name.
const char* StepName(Step s) {
  switch (s) {
    case Step::CreateTemp: return "CreateTemp";
    case Step::Write: return "Write";
    case Step::SetMode: return "SetMode";
    case Step::SyncFile: return "SyncFile";
    case Step::Close: return "Close";
    case Step::Rename: return "Rename";
    case Step::SyncFolder: return "SyncFolder";
  }
  return "?";
}

// ---- permissions -----------------------------------------------------------------------------

struct ModeCase {
  const char* name;
  std::optional<unsigned> existingMode;  // nullopt: the file is new
  AtomicFile::Privacy privacy;
  mode_t umask;
  unsigned expected;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kShared = AtomicFile::Privacy::Shared;
constexpr auto kSecret = AtomicFile::Privacy::Secret;

class AtomicFileMode : public AtomicFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AtomicFileMode, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  const auto& c = GetParam();
  const fs::path file = dir_ / "file.txt";
  if (c.existingMode) {
    WriteAll(file, "old");
    // This sets the exact mode whatever the umask is, so the starting mode is the one the case
    // asks for.
    fs::permissions(file, static_cast<fs::perms>(*c.existingMode));
  }
  // Stays in force until the test ends, so it covers the write under test but not the arranging
  // above.
  ScopedUmask mask(c.umask);
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(file, "new", c.privacy, &error)) << error;
  EXPECT_EQ(ReadAll(file), "new");
  EXPECT_EQ(ModeOf(file), c.expected) << std::oct << ModeOf(file);
}

// A new shared file gets 0666 less the umask: 027 leaves 0640. A new secret file gets 0600 even
// under umask 0. A replaced file keeps its own mode, so 0755 survives umask 077, and writing as
// secret over a 0644 file leaves it at 0644.
INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileMode,
                         ::testing::Values(ModeCase{"NewUmask022", std::nullopt, kShared, 022, 0644},
                                           ModeCase{"NewUmask027", std::nullopt, kShared, 027, 0640},
                                           ModeCase{"NewUmask0", std::nullopt, kShared, 0, 0666},
                                           ModeCase{"NewSecret", std::nullopt, kSecret, 0, 0600},
                                           ModeCase{"NewSecretUmask077", std::nullopt, kSecret, 077, 0600},
                                           ModeCase{"Replace0644", 0644, kShared, 022, 0644},
                                           ModeCase{"Replace0600", 0600, kShared, 022, 0600},
                                           ModeCase{"Replace0755IgnoresUmask", 0755, kShared, 077, 0755},
                                           ModeCase{"Replace0664", 0664, kShared, 022, 0664},
                                           ModeCase{"ReplaceSecretKeeps0644", 0644, kSecret, 022, 0644}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- symbolic links --------------------------------------------------------------------------

struct LinkCase {
  const char* name;
  // Links to create, in order, as (link relative to dir_, what it points at, verbatim).
  std::vector<std::pair<std::string, std::string>> links;
  const char* written;  // the path handed to Write, relative to dir_
  const char* target;   // the regular file that must receive the bytes, relative to dir_
  // False for a dangling link, where the write has to create the target.
  bool targetExists;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileLink : public AtomicFileTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AtomicFileLink, ReplacesTheTargetAndKeepsTheLink) {
  const auto& c = GetParam();
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  const fs::path target = dir_ / c.target;
  if (c.targetExists) {
    WriteAll(target, "old");
    // Differs from the 0644 a new file gets under the common umask 022, so a lost mode shows up in
    // the check below.
    fs::permissions(target, static_cast<fs::perms>(0640));
  }
  for (const auto& [link, to] : c.links) {
    std::string pointsAt = to;
    // The test folder is known only at run time, so "ABS:real/a.json" stands for the absolute path
    // of real/a.json inside it. Other link texts are used as they are.
    if (pointsAt.rfind("ABS:", 0) == 0) pointsAt = (dir_ / pointsAt.substr(4)).string();
    fs::create_symlink(pointsAt, dir_ / link);
  }

  std::string error;
  ASSERT_TRUE(AtomicFile::Write(dir_ / c.written, "new", &error)) << error;

  for (const auto& [link, to] : c.links) {
    // symlink_status looks at the link itself; a plain status would follow it and report the
    // regular file behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / link))) << link << " was replaced";
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(ReadAll(dir_ / c.written), "new");
  if (c.targetExists) {
    EXPECT_EQ(ModeOf(target), 0640u);
  }
  // Recursive because a temporary file could be left in the link's folder as well as in the
  // target's.
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find(AtomicFile::kTempMarker), std::string::npos) << e.path();
  }
}

// A relative link is resolved from the folder that holds it. In Chain, links/a.json leads to
// links/c.json, and that one's ../real/a.json leads to real/a.json, so both links must survive and
// only the last file change.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileLink,
    ::testing::Values(
        LinkCase{"RelativeIntoOtherFolder", {{"links/a.json", "../real/a.json"}}, "links/a.json", "real/a.json", true},
        LinkCase{"AbsoluteIntoOtherFolder", {{"links/a.json", "ABS:real/a.json"}}, "links/a.json", "real/a.json", true},
        LinkCase{"SameFolder", {{"links/a.json", "b.json"}}, "links/a.json", "links/b.json", true},
        LinkCase{"Chain",
                 {{"links/a.json", "c.json"}, {"links/c.json", "../real/a.json"}},
                 "links/a.json",
                 "real/a.json",
                 true},
        LinkCase{"DanglingCreatesTheTarget", {{"links/a.json", "../real/new.json"}}, "links/a.json", "real/new.json",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, LinkLoopFailsAndLeavesTheLinks) {
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir_ / "a", "x", &error));
  // The error has to name the path the caller passed, here the first link of the loop.
  EXPECT_NE(error.find((dir_ / "a").string()), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "a")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "b")));
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"a", "b"}));
}

// ---- failures ------------------------------------------------------------------------------

class AtomicFileFailure : public AtomicFileTest, public ::testing::WithParamInterface<Step> {};

TEST_P(AtomicFileFailure, KeepsTheOldFileAndRemovesTheTemporaryFile) {
  const Step failing = GetParam();
  const fs::path file = dir_ / "file.txt";
  WriteAll(file, "old");
  fs::permissions(file, static_cast<fs::perms>(0640));
  std::vector<fs::path> temps;
  AtomicFile::SetStepHookForTests([&](Step step, const fs::path& path) {
    // Not every step reports the temporary file: Rename passes the target and SyncFolder the
    // folder, so only marked names are collected.
    if (path.filename().string().find(AtomicFile::kTempMarker) != std::string::npos) temps.push_back(path);
    return step == failing ? ENOSPC : 0;
  });

  std::string error;
  EXPECT_FALSE(AtomicFile::Write(file, "new", &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
  EXPECT_EQ(ReadAll(file), "old");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"file.txt"});
  // Without this the loop below could pass by having nothing to check. It also requires the hook
  // to receive the temporary path when CreateTemp itself is the failing step.
  ASSERT_FALSE(temps.empty());
  for (const auto& t : temps) EXPECT_FALSE(fs::exists(fs::symlink_status(t))) << t;
}

// SyncFolder is left out because it comes after the rename, when the new file is already in place;
// the next test covers it.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileFailure,
                         ::testing::Values(Step::CreateTemp, Step::Write, Step::SetMode, Step::SyncFile, Step::Close,
                                           Step::Rename),
                         [](const auto& info) { return std::string(StepName(info.param)); });

TEST_F(AtomicFileTest, FailedFolderSyncStillReportsTheWrittenFile) {
  const fs::path file = dir_ / "file.txt";
  AtomicFile::SetStepHookForTests([](Step step, const fs::path&) { return step == Step::SyncFolder ? EIO : 0; });
  std::string error;
  EXPECT_TRUE(AtomicFile::Write(file, "new", &error)) << error;
  EXPECT_EQ(ReadAll(file), "new");
}

struct RealFailureCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything and get the test
  // folder as an argument.
  void (*arrange)(const fs::path& dir);
  const char* written;  // relative to the test folder
};
void PrintTo(const RealFailureCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileRealFailure : public AtomicFileTest, public ::testing::WithParamInterface<RealFailureCase> {};

TEST_P(AtomicFileRealFailure, ReportsAndLeavesNothingBehind) {
  const auto& c = GetParam();
  c.arrange(dir_);
  // Taken after arranging, so the comparison at the end shows only what the failed write changed.
  const auto before = Names(dir_);
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir_ / c.written, "new", &error));
  EXPECT_FALSE(error.empty());
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find(AtomicFile::kTempMarker), std::string::npos) << e.path();
  }
  EXPECT_EQ(Names(dir_), before);
}

// In turn: a rename can't replace a non-empty folder, a regular file can't serve as a parent
// folder, a link's missing target folder is not created, and an empty name leaves a path that ends
// at the test folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileRealFailure,
    ::testing::Values(
        RealFailureCase{"FolderInPlaceOfTheFile", [](const fs::path& d) { fs::create_directories(d / "f" / "x"); },
                        "f"},
        RealFailureCase{"FileInPlaceOfTheFolder", [](const fs::path& d) { WriteAll(d / "f", "x"); }, "f/file.txt"},
        RealFailureCase{"LinkIntoMissingFolder",
                        [](const fs::path& d) { fs::create_symlink("missing/file.txt", d / "f"); }, "f"},
        RealFailureCase{"NoFileName", [](const fs::path&) {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- order of the system steps ---------------------------------------------------------------

struct StepOrderCase {
  const char* name;
  bool existing;
  bool throughLink;  // written through links/file.txt -> ../real/file.txt
  std::vector<Step> expected;
};
void PrintTo(const StepOrderCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileSteps : public AtomicFileTest, public ::testing::WithParamInterface<StepOrderCase> {};

TEST_P(AtomicFileSteps, FlushesTheFileBeforeTheRenameAndTheTargetFolderAfterIt) {
  const auto& c = GetParam();
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  const fs::path target = dir_ / "real" / "file.txt";
  if (c.existing) WriteAll(target, "old");
  const fs::path written = c.throughLink ? dir_ / "links" / "file.txt" : target;
  if (c.throughLink) fs::create_symlink("../real/file.txt", written);

  std::vector<std::pair<Step, fs::path>> seen;
  AtomicFile::SetStepHookForTests([&](Step step, const fs::path& path) {
    seen.emplace_back(step, path);
    return 0;
  });
  ASSERT_TRUE(AtomicFile::Write(written, "new"));

  std::vector<Step> steps;
  for (const auto& s : seen) steps.push_back(s.first);
  EXPECT_EQ(steps, c.expected);
  // Checked after the write, when the target exists and the temporary file is gone. That is why
  // temporary paths are compared by folder and name prefix. equivalent() compares the files
  // themselves, so a path spelled through the link still matches.
  for (const auto& [step, path] : seen) {
    if (step == Step::SyncFolder) {
      EXPECT_TRUE(fs::equivalent(path, target.parent_path())) << path;
    } else if (step == Step::Rename) {
      EXPECT_TRUE(fs::equivalent(path, target)) << path;
    } else {
      EXPECT_TRUE(fs::equivalent(path.parent_path(), target.parent_path())) << path;
      EXPECT_EQ(path.filename().string().rfind("file.txt" + std::string(AtomicFile::kTempMarker), 0), 0u) << path;
    }
  }
}

// SetMode appears only when a file is replaced, as a new file has no earlier mode to carry over.
// SyncFile comes before Rename so that the final name never points at bytes not yet flushed, and
// SyncFolder comes last to make the rename itself durable.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileSteps,
    ::testing::Values(
        StepOrderCase{"NewFile",
                      false,
                      false,
                      {Step::CreateTemp, Step::Write, Step::SyncFile, Step::Close, Step::Rename, Step::SyncFolder}},
        StepOrderCase{"Replace",
                      true,
                      false,
                      {Step::CreateTemp, Step::Write, Step::SetMode, Step::SyncFile, Step::Close, Step::Rename,
                       Step::SyncFolder}},
        StepOrderCase{"ReplaceThroughLink",
                      true,
                      true,
                      {Step::CreateTemp, Step::Write, Step::SetMode, Step::SyncFile, Step::Close, Step::Rename,
                       Step::SyncFolder}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Looks only at the folder's own entries, not into its subfolders.
bool HasTempFiles(const fs::path& folder) {
  for (const std::string& name : Names(folder))
    if (name.find(AtomicFile::kTempMarker) != std::string::npos) return true;
  return false;
}

}  // namespace

// Writes on one thread share the writer's kept path texts: each must act on its own paths only,
// after a link, a new folder, a failure, and a write made from inside another.
TEST_F(AtomicFileTest, EachWriteOfAThreadUsesItsOwnPaths) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  WriteAll(dir_ / "real" / "linked.txt", "old");
  // Unlike the 0600 expected of the secret file written next, so a mode carried over from this
  // write would be noticed.
  fs::permissions(dir_ / "real" / "linked.txt", fs::perms(0644));
  fs::create_symlink("../real/linked.txt", dir_ / "links" / "linked.txt");
  ASSERT_TRUE(AtomicFile::Write(dir_ / "links" / "linked.txt", "one"));
  EXPECT_EQ(ReadAll(dir_ / "real" / "linked.txt"), "one");
  EXPECT_TRUE(fs::is_symlink(dir_ / "links" / "linked.txt"));

  std::vector<std::pair<Step, fs::path>> seen;
  AtomicFile::SetStepHookForTests([&](Step step, const fs::path& path) {
    seen.emplace_back(step, path);
    return 0;
  });
  // Neither fresh nor sub exists yet: the write has to create both.
  const fs::path fresh = dir_ / "fresh" / "sub" / "new.txt";
  {
    ScopedUmask mask(022);
    ASSERT_TRUE(AtomicFile::Write(fresh, "two", AtomicFile::Privacy::Secret));
  }
  EXPECT_EQ(ReadAll(fresh), "two");
  EXPECT_EQ(ModeOf(fresh), 0600u) << "a new file, not the replaced one before it";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().first, Step::CreateTemp);
  EXPECT_TRUE(fs::equivalent(seen.front().second.parent_path(), fresh.parent_path())) << seen.front().second;
  EXPECT_EQ(seen.front().second.filename().string().rfind("new.txt" + std::string(AtomicFile::kTempMarker), 0), 0u);
  EXPECT_EQ(seen.back().first, Step::SyncFolder);
  EXPECT_TRUE(fs::equivalent(seen.back().second, fresh.parent_path())) << seen.back().second;

  WriteAll(dir_ / "real" / "failed.txt", "old");
  // Replaces the recording hook, so `seen` keeps only the steps of the write before.
  AtomicFile::SetStepHookForTests([](Step step, const fs::path&) { return step == Step::Rename ? EIO : 0; });
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir_ / "real" / "failed.txt", "three", &error));
  EXPECT_NE(error.find("failed.txt"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(dir_ / "real" / "failed.txt"), "old");

  // The hook writes another file while the first is being made.
  const fs::path inner = dir_ / "links" / "inner.txt";
  bool innerWritten = false;
  AtomicFile::SetStepHookForTests([&](Step step, const fs::path&) {
    // The inner write reaches CreateTemp and calls this hook again. exchange sets the flag before
    // that write starts, so the nested call returns 0 instead of recursing without end.
    if (step == Step::CreateTemp && !std::exchange(innerWritten, true)) {
      EXPECT_TRUE(AtomicFile::Write(inner, "inner"));
    }
    return 0;
  });
  // The inner write runs to its end, in another folder, while this one is at its first step. This
  // one must then still rename onto failed.txt.
  ASSERT_TRUE(AtomicFile::Write(dir_ / "real" / "failed.txt", "four"));
  AtomicFile::SetStepHookForTests(nullptr);
  EXPECT_EQ(ReadAll(dir_ / "real" / "failed.txt"), "four");
  EXPECT_EQ(ReadAll(inner), "inner");

  for (const fs::path& folder : {dir_ / "real", dir_ / "links", fresh.parent_path()}) {
    EXPECT_FALSE(HasTempFiles(folder)) << folder;
  }
  // inner.txt is absent here, which shows that the nested write did not land in the outer one's
  // folder.
  EXPECT_EQ(Names(dir_ / "real"), (std::vector<std::string>{"failed.txt", "linked.txt"}));
}

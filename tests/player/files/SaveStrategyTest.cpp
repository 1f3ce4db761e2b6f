// Which files each save strategy writes, renames and reads back.
#include <sys/stat.h>

#include "engine/io/IOExceptions.h"
#include "src/player/files/BackupStrategies.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/files/ReplaceStrategies.h"
#include "src/player/files/RevisionStrategy.h"
#include "tests/player/files/SaveTestSupport.h"

namespace SaveTests {
namespace {

using namespace Tessaro::Players::Files;

class SaveStrategies : public SaveTest {
 protected:
  fs::path Main() const { return dir_ / "Profile.Save"; }
  File<Record> Load(SaveStrategy strategy, bool ignore = true) {
    return FileStorage::Load<Record>(Main(), generator_, std::nullopt, strategy, ignore);
  }
  // Loads, sets the record and saves, like a player saving after a change.
  static void SaveAs(File<Record>& file, Record r) { file.SetContentAndSave(std::move(r)); }
  // Uses a new File for the read, so the result comes from disk and not from the content held by
  // the file that saved it.
  std::optional<Record> Reload(SaveStrategy strategy) { return Load(strategy).Content; }

  std::shared_ptr<const PasswordGenerator> generator_ = std::make_shared<PlayerSavePasswordGenerator>();
};

TEST_F(SaveStrategies, DerivedNames) {
  const struct {
    const char* path;
    const char* extension;
    const char* expected;
  } cases[] = {{"/a/Profile.Save", ".temp", "/a/Profile.temp"}, {"/a/Profile.Save", ".bak", "/a/Profile.bak"},
               {"/a/Profile.Save", ".tmp", "/a/Profile.tmp"},   {"/a/identity", ".temp", "/a/identity.temp"},
               {"/a/identity", ".bak", "/a/identity.bak"},      {"/a.b/x.y.z", ".bak", "/a.b/x.y.bak"}};
  // The last extension of the file name is replaced, or one is appended if there is none:
  // "identity" becomes "identity.temp". Dots elsewhere are left alone, so "/a.b/x.y.z" turns into
  // "/a.b/x.y.bak".
  for (const auto& c : cases) EXPECT_EQ(FileSaveStrategy::ChangeExtension(c.path, c.extension), fs::path(c.expected));
}

TEST_F(SaveStrategies, ChooseFallsBackToBasic) {
  const fs::path p = Main();
  // The pointer form of dynamic_cast gives null for another type, so these lines tie each number
  // to its strategy class.
  EXPECT_NE(dynamic_cast<ReplaceOnDisposeStrategy*>(FileSaveStrategy::Choose(p, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<TempAndBackupStrategy*>(FileSaveStrategy::Choose(p, 2).get()), nullptr);
  EXPECT_NE(dynamic_cast<RevisionStrategy*>(FileSaveStrategy::Choose(p, 3).get()), nullptr);
  EXPECT_NE(dynamic_cast<RenameToBackupStrategy*>(FileSaveStrategy::Choose(p, 4).get()), nullptr);
  EXPECT_NE(dynamic_cast<TimedBackupStrategy*>(FileSaveStrategy::Choose(p, 5).get()), nullptr);
  // Besides 0, numbers below and above the known range also select Basic, so an unknown setting
  // still yields a usable strategy.
  for (int outside : {-1, 0, 6, 255}) {
    EXPECT_NE(dynamic_cast<BasicStrategy*>(FileSaveStrategy::Choose(p, outside).get()), nullptr) << outside;
  }
}

TEST_F(SaveStrategies, EveryStrategyRoundTripsWithOwnerOnlyFiles) {
  for (auto strategy : {SaveStrategy::Basic, SaveStrategy::ReplaceOnDispose, SaveStrategy::TempAndBackup, SaveStrategy::Revisions,
                        SaveStrategy::RenameToBackup, SaveStrategy::TimedBackup}) {
    fs::remove_all(dir_);
    auto file = Load(strategy);
    SaveAs(file, Ada());
    // The second save brings the side files into being, such as the backup, so that the permission
    // check below covers them too.
    SaveAs(file, Bob());
    EXPECT_EQ(Reload(strategy), Bob()) << static_cast<int>(strategy);
    for (const auto& e : fs::directory_iterator(dir_)) {
      struct stat st {};
      ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << e.path();
      EXPECT_EQ(e.path().filename().string().find(engine::AtomicFile::kTempMarker), std::string::npos) << e.path();
    }
    struct stat st {};
    // The folder was removed at the top of the loop, so its mode is the one Load gave it when
    // creating it again.
    ASSERT_EQ(::stat(dir_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
}

TEST_F(SaveStrategies, ReplaceOnDisposeNeverLeavesTheTempAndEmptiesAStaleOne) {
  auto file = Load(SaveStrategy::ReplaceOnDispose);
  SaveAs(file, Ada());
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile.Save"});
  // A save killed between writing and closing leaves its temporary file behind.
  WriteBytes(dir_ / "Profile.temp", Bytes(500, 0x11));
  // A second leftover under a different name; the next save has to clear away both.
  WriteBytes(dir_ / "Profile.Save.tmp-999-1", Bytes(10, 0x22));
  EXPECT_EQ(Reload(SaveStrategy::ReplaceOnDispose), Ada()) << "the temporary file is never read";
  SaveAs(file, Bob());
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile.Save"});
  EXPECT_EQ(Reload(SaveStrategy::ReplaceOnDispose), Bob());
}

TEST_F(SaveStrategies, TempAndBackupKeepsThePreviousSaveButNeverReadsIt) {
  auto file = Load(SaveStrategy::TempAndBackup);
  SaveAs(file, Ada());
  SaveAs(file, Bob());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save", "Profile.bak"}));
  // Opening the backup directly shows that it is a complete save, so the empty load further down
  // is not caused by a bad backup.
  EXPECT_EQ(FileStorage::Load<Record>(dir_ / "Profile.bak", generator_, std::nullopt, SaveStrategy::Basic, false).Content, Ada());
  WriteBytes(Main(), Bytes(100, 0x33));
  const auto reloaded = Load(SaveStrategy::TempAndBackup);
  EXPECT_FALSE(reloaded.Content.has_value());
  // A count of 0 means the load started over, although a readable Ada lies next to the damaged
  // main file.
  EXPECT_EQ(reloaded.SaveCount(), 0);
}

TEST_F(SaveStrategies, RevisionsKeepFourAndReadTheNewestNonEmpty) {
  auto file = Load(SaveStrategy::Revisions);
  // Five saves create rev_0 to rev_4, and the fifth removes rev_0 to stay at four.
  for (int i = 0; i < 5; ++i) SaveAs(file, Record{"r", i, {}});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save.rev_1", "Profile.Save.rev_2", "Profile.Save.rev_3",
                                               "Profile.Save.rev_4"}));
  EXPECT_EQ(Reload(SaveStrategy::Revisions)->level, 4);
  WriteBytes(dir_ / "Profile.Save.rev_5", {});
  EXPECT_EQ(Reload(SaveStrategy::Revisions)->level, 4) << "an empty newest revision is skipped";
  SaveAs(file, Record{"r", 6, {}});
  EXPECT_TRUE(fs::exists(dir_ / "Profile.Save.rev_6")) << "an empty revision still counts when numbering";
  // The empty rev_5 takes one of the four places: of 1 to 6, the numbers 3 to 6 stay, three of
  // which hold content.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save.rev_3", "Profile.Save.rev_4", "Profile.Save.rev_5",
                                               "Profile.Save.rev_6"}));
}

// The revision after 2147483647 cannot be numbered: the save fails and leaves every revision,
// instead of writing one no read finds and deleting the good ones.
TEST_F(SaveStrategies, RevisionsDoNotWrapPastTheLargestNumber) {
  auto file = Load(SaveStrategy::Revisions);
  for (int i = 0; i < 3; ++i) SaveAs(file, Record{"r", i, {}});
  // Renaming moves the three saves up to the last numbers an int32 can hold, ending at 2147483647,
  // without making that many saves. Their order is kept, so level 2 remains the newest.
  fs::rename(dir_ / "Profile.Save.rev_0", dir_ / "Profile.Save.rev_2147483645");
  fs::rename(dir_ / "Profile.Save.rev_1", dir_ / "Profile.Save.rev_2147483646");
  fs::rename(dir_ / "Profile.Save.rev_2", dir_ / "Profile.Save.rev_2147483647");
  const auto names = Names();
  // The file is loaded again after the renames so that it starts from the new names.
  auto again = Load(SaveStrategy::Revisions);
  EXPECT_EQ(again.Content->level, 2);
  EXPECT_THROW(SaveAs(again, Record{"r", 3, {}}), engine::io::IOException);
  // The number has to be checked before anything is written or pruned, otherwise the list of names
  // would have changed.
  EXPECT_EQ(Names(), names);
  EXPECT_EQ(Reload(SaveStrategy::Revisions)->level, 2);
}

TEST_F(SaveStrategies, RevisionsFallBackToTheMainFileOrNothing) {
  RevisionStrategy strategy(Main());
  // -1 stands for no revision, which fits the numbering: the first save becomes rev_0.
  EXPECT_EQ(strategy.GetMaximumFileVersion(true), -1);
  // With neither a revision nor a main file there is no candidate, and the sequence signals its
  // end with null at once.
  EXPECT_EQ(strategy.GetAllReadStreams()->Next(), nullptr);
  auto basic = FileStorage::Load<Record>(Main(), generator_, std::nullopt, SaveStrategy::Basic, true);
  SaveAs(basic, Ada());
  // A save made under Basic stays readable after a switch to Revisions, as long as no revision
  // exists yet.
  EXPECT_EQ(Reload(SaveStrategy::Revisions), Ada());
}

TEST_F(SaveStrategies, RevisionNamesFollowThePattern) {
  // The digits must end the name, which keeps .corrupt copies and temporary files out of the
  // numbering. A minus sign or a number too large for int32 gives no revision either. The
  // character before "rev_" may be something other than a dot, as "Profile.SaveXrev_5" shows.
  const struct {
    const char* name;
    std::optional<std::int32_t> revision;
  } cases[] = {
      {"Profile.Save.rev_0", 0},         {"Profile.Save.rev_12", 12},       {"Profile.Save.rev_3.corrupt", std::nullopt},
      {"Profile.Save.rev_x", std::nullopt}, {"Profile.Save.rev_", std::nullopt}, {"Profile.Save", std::nullopt},
      {"Pro-file.Save.rev_7", 7},        {"Profile.SaveXrev_5", 5},         {"Profile.Save.rev_-1", std::nullopt},
      {"Profile.Save.rev_99999999999", std::nullopt}, {"Profile.Save.rev_4.tmp-12-0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RevisionStrategy::MatchRevision(c.name), c.revision) << c.name;

  // Folders with "-" (and "rev_") in their names do not disturb the numbering.
  const fs::path odd = dir_ / "my-saves.rev_old-1" / "player-2";
  fs::create_directories(odd);
  auto file = FileStorage::Load<Record>(odd / "Profile.Save", generator_, std::nullopt, SaveStrategy::Revisions, true);
  for (int i = 0; i < 3; ++i) SaveAs(file, Record{"r", i, {}});
  RevisionStrategy strategy(odd / "Profile.Save");
  // Three saves give the numbers 0, 1 and 2; the "rev_old-1" in the folder name must not be taken
  // for one of them.
  EXPECT_EQ(strategy.GetMaximumFileVersion(false), 2);
  EXPECT_EQ(FileStorage::Load<Record>(odd / "Profile.Save", generator_, std::nullopt, SaveStrategy::Revisions, true).Content->level, 2);
}

TEST_F(SaveStrategies, RenameToBackupFallsBackAndThenReplacesTheBackup) {
  auto file = Load(SaveStrategy::RenameToBackup);
  SaveAs(file, Ada());
  SaveAs(file, Bob());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile.Save", "Profile.bak"}));
  WriteBytes(Main(), Bytes(100, 0x44));  // damaged main file
  auto loaded = Load(SaveStrategy::RenameToBackup);
  EXPECT_EQ(loaded.Content, Ada());
  // The reference form of dynamic_cast throws on a wrong type, so no null check is needed. The
  // reference stays usable because loaded lives to the end of the test.
  auto& strategy = dynamic_cast<RenameToBackupStrategy&>(loaded.SaveStrategy());
  // Set by the load that skipped the main file, and cleared again by the next successful save,
  // which puts a good main file in place.
  EXPECT_TRUE(strategy.MainFileIsKnowToBeCorrupt);
  SaveAs(loaded, Bob());
  EXPECT_FALSE(strategy.MainFileIsKnowToBeCorrupt);
  // The save renames the main file without regard to its state, so Ada is lost from the backup.
  // From here on the good content is in the new main file.
  EXPECT_EQ(ReadBytes(dir_ / "Profile.bak"), Bytes(100, 0x44)) << "the damaged main file went over the backup";
  EXPECT_EQ(ReadBytes(dir_ / "Profile.Save.corrupt"), Bytes(100, 0x44)) << "and its copy stays";
  EXPECT_EQ(Reload(SaveStrategy::RenameToBackup), Bob());
}

TEST_F(SaveStrategies, TimedBackupPromotesAfterQuietSeconds) {
  auto file = Load(SaveStrategy::TimedBackup);
  SaveAs(file, Record{"s", 1, {}});
  clock_->AdvanceSeconds(1);
  SaveAs(file, Record{"s", 2, {}});  // ".tmp" now holds save 1
  Frames(5, 1.0);                    // five seconds of frames
  SaveAs(file, Record{"s", 3, {}});  // ".tmp" holds save 2; the first routine gives up
  const auto tmpLevel = [&] {
    return FileStorage::Load<Record>(dir_ / "Profile.tmp", generator_, std::nullopt, SaveStrategy::Basic, false).Content->level;
  };
  EXPECT_EQ(tmpLevel(), 2);
  EXPECT_FALSE(fs::exists(dir_ / "Profile.bak"));
  // Now 19 seconds have passed since the second save but 14 since the third. If the routine
  // started by the second save were still active, it would have created the backup by now.
  Frames(14, 1.0);
  EXPECT_FALSE(fs::exists(dir_ / "Profile.bak")) << "not before 15 seconds after the last write";
  // Sixteen seconds after the last write the limit is passed, and .tmp is renamed, so it
  // disappears as .bak appears.
  Frames(2, 1.0);
  EXPECT_TRUE(fs::exists(dir_ / "Profile.bak"));
  EXPECT_FALSE(fs::exists(dir_ / "Profile.tmp"));
  // The backup holds the save before the newest one, since .tmp received the old main file when
  // save 3 was written.
  EXPECT_EQ(FileStorage::Load<Record>(dir_ / "Profile.bak", generator_, std::nullopt, SaveStrategy::Basic, false).Content->level, 2);
}

TEST_F(SaveStrategies, TimedBackupReadsTempThenBackupAndOutlivesItsFile) {
  {
    auto file = Load(SaveStrategy::TimedBackup);
    SaveAs(file, Record{"s", 1, {}});
    SaveAs(file, Record{"s", 2, {}});
  }  // the file and its strategy are gone while the backup routine waits
  // The routine has to own what it needs, because the objects that started it no longer exist when
  // the 15 seconds are over.
  Frames(20, 1.0);
  EXPECT_TRUE(fs::exists(dir_ / "Profile.bak"));
  auto file = Load(SaveStrategy::TimedBackup);
  SaveAs(file, Record{"s", 3, {}});  // main 3, tmp 2, bak 1
  WriteBytes(Main(), Bytes(64, 0x55));
  EXPECT_EQ(Reload(SaveStrategy::TimedBackup)->level, 2);
  WriteBytes(dir_ / "Profile.tmp", Bytes(64, 0x66));
  EXPECT_EQ(Reload(SaveStrategy::TimedBackup)->level, 1);
  // The first reload reports the main file, the second reports the main file and .tmp: 1 + 2 = 3.
  EXPECT_EQ(sender_->CountOf("unityreadfile"), 3u);
}

TEST_F(SaveStrategies, TimedBackupFailureGoesToTheUnobservedHookAndTheSaveGoesOn) {
  std::vector<std::string> unobserved;
  // The error arrives as an exception_ptr, so it is rethrown inside the handler to get at its
  // message.
  engine::MainThread::SetUnobservedExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      unobserved.push_back(ex.what());
    }
  });
  auto file = Load(SaveStrategy::TimedBackup);
  // The first save provides a main file; without one, the next save would have nothing to move to
  // .tmp.
  SaveAs(file, Ada());
  // Fails just the rename that involves Profile.tmp, so the write of the new main file is not
  // disturbed.
  engine::AtomicFile::SetStepHookForTests([&](engine::AtomicFile::Step step, const fs::path& path) {
    return step == engine::AtomicFile::Step::Rename && path == dir_ / "Profile.tmp" ? EACCES : 0;
  });
  // No exception may leave this call: a failed backup is reported through the handler while the
  // save itself completes.
  SaveAs(file, Bob());
  engine::AtomicFile::SetStepHookForTests(nullptr);
  // One frame is run before the count is checked, so that work waiting on the main thread has had
  // its turn.
  Frames(1);
  ASSERT_EQ(unobserved.size(), 1u);
  EXPECT_EQ(Reload(SaveStrategy::TimedBackup), Bob());
}

}  // namespace
}  // namespace SaveTests

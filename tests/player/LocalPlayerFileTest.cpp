// The local player file: the player service opens the folder the index names, a save writes the
// profile there, and the next start finds the progress again.
#include <sys/stat.h>

#include <cerrno>

#include "engine/core/AtomicFile.h"
#include "src/foundation/Exceptions.h"
#include "tests/player/LocalPlayerTestSupport.h"

namespace LocalPlayerTests {
namespace {

using SaveTests::Bytes;
using SaveTests::ReadBytes;
using SaveTests::WriteBytes;

using LocalPlayerFileTest = LocalPlayerTest;

// The mask drops the file type bits, so a regular file's 0100600 becomes 0600. A path that can't
// be examined gives 0, which fails the comparisons with 0600 and 0700.
mode_t Mode(const fs::path& p) {
  // The name stat is both a type and a function, hence the struct keyword here and the global
  // qualifier on the call.
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST_F(LocalPlayerFileTest, AFirstStartIndexesANewFolderAndGivesADefaultProfileWrittenOnlyBySave) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  EXPECT_EQ(service.CurrentPlayer(), player);
  EXPECT_EQ(player->Data().levelIndex, PlayerProfileData().levelIndex);

  const Guid current = StoredCurrent();
  ASSERT_NE(current, Guid::Empty);
  // The only entry is "current", which StoredCurrent has just found.
  EXPECT_EQ(StoredIndex().Entries().size(), 1u);
  // Folders and files are for the owner alone: 0700 for the two folder levels, 0600 for the index
  // and, once it exists, the profile.
  EXPECT_EQ(Mode(Storage()), 0700u);
  EXPECT_EQ(Mode(Folder(current)), 0700u);
  EXPECT_EQ(Mode(IndexPath()), 0600u);
  EXPECT_FALSE(fs::exists(ProfilePath(current)));  // nothing saved yet

  EXPECT_TRUE(SaveAnswers::SaveAndSettle(*player));
  EXPECT_TRUE(fs::exists(ProfilePath(current)));
  EXPECT_EQ(Mode(ProfilePath(current)), 0600u);
  EXPECT_EQ(sender_->Forms().size(), 0u);  // a first start reports nothing
}

// The title looks the current identity up before anything is loaded: on a first start that read
// writes no file (the players' folder is made, empty, as any load makes its file's folder); the
// load is what indexes the new player's folder.
TEST_F(LocalPlayerFileTest, LookingUpTheIdentityOnAFirstStartWritesNoFile) {
  PlayerService service;
  EXPECT_FALSE(service.GetCurrentPlayerIdentity().has_value());
  EXPECT_FALSE(fs::exists(IndexPath()));
  // Either outcome is accepted, no folder or an empty one; what counts is that no file was
  // written.
  EXPECT_TRUE(!fs::exists(Storage()) || fs::is_empty(Storage()));
  auto player = Start(service);
  ASSERT_TRUE(player);
  EXPECT_TRUE(fs::exists(IndexPath()));
  EXPECT_NE(StoredCurrent(), Guid::Empty);
}

// Play a level, quit, start again: the progress is there.
TEST_F(LocalPlayerFileTest, ProgressSavedInOneRunIsThereAtTheNextStart) {
  // Declared outside the block so that the second run's folder can be compared with the first's.
  // The block ends the first service, so the second run can get the progress only from disk.
  Guid folder;
  {
    PlayerService firstRun;
    auto player = Start(firstRun);
    ASSERT_TRUE(player);
    player->Data().WinLevel();
    player->Data().levelIndex = 12;
    player->Data().virezeMoney = 345;
    // The fake clock then stands still, so the stamp written by this save still equals the current
    // time when the second run reads it.
    clock_->AdvanceSeconds(90);
    player->Save();
    folder = StoredCurrent();
  }
  PlayerService secondRun;
  auto again = Start(secondRun);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Data().levelIndex, 12);
  EXPECT_EQ(again->Data().virezeMoney, 345);
  EXPECT_EQ(StoredCurrent(), folder);
  EXPECT_EQ(again->Data().timeStamp.Ticks(), engine::Clock::UtcNowTicks());
  ASSERT_NE(again->GetDataFile(), nullptr);
  // The count is carried in the file, not in the player object: the new run sees the first run's
  // one save and goes on to 2.
  EXPECT_EQ(again->GetDataFile()->SaveCount(), 1);

  // The next save of the second run carries on the same file.
  again->Data().levelIndex = 13;
  again->Save();
  EXPECT_EQ(StoredProfile(folder).SaveCount(), 2);
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 13);
}

TEST_F(LocalPlayerFileTest, TheProfileIsEncryptedWithPasswordVersionTwoAndStampedWithTheDeviceUtcTime) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  clock_->AdvanceSeconds(3600);
  player->Save();
  EXPECT_EQ(player->Data().timeStamp.Ticks(), engine::Clock::UtcNowTicks());
  EXPECT_EQ(player->Data().timeStamp.Kind(), DateTimeKind::Utc);

  const Bytes bytes = ReadBytes(ProfilePath(StoredCurrent()));
  // Guards the fixed offsets read below, so a short file fails here instead of being read past its
  // end.
  ASSERT_GT(bytes.size(), 44u + 8u + 24u);
  const Bytes version(bytes.begin() + 44, bytes.begin() + 52);  // after the 8 + 36 header bytes
  // Version 2 as an eight-byte number with the lowest byte first.
  EXPECT_EQ(version, (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
  // The index is a plain file: its content part is a bare zlib stream.
  const Bytes index = ReadBytes(IndexPath());
  // More than 46 bytes puts offsets 44 and 45 in range. The content starts right at 44, where the
  // encrypted profile has its password version.
  ASSERT_GT(index.size(), 46u);
  // 0x78 0x5E is a valid zlib header: read as one number it is 30814, which is 31 times 994, as
  // the format requires.
  EXPECT_EQ(index[44], 0x78);
  EXPECT_EQ(index[45], 0x5E);
}

TEST_F(LocalPlayerFileTest, AFailedSaveIsLoggedKeepsThePreviousFileAndTheNextSaveWritesEverything) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  player->Data().levelIndex = 4;
  player->Save();
  const Guid folder = StoredCurrent();

  // Makes the atomic write fail as if the disk were full, but only at its Close step; 0 lets the
  // other steps go on. The hook is static and stays until it is cleared below.
  engine::AtomicFile::SetStepHookForTests([](engine::AtomicFile::Step step, const fs::path&) {
    return step == engine::AtomicFile::Step::Close ? ENOSPC : 0;
  });
  player->Data().levelIndex = 5;
  EXPECT_FALSE(SaveAnswers::SaveAndSettle(*player));
  EXPECT_TRUE(player->SaveFailing());
  EXPECT_TRUE(logs_->Contains(engine::LogType::Error, "Profile.Save"));
  // The log may name the file but mustn't contain the password it is encrypted with.
  EXPECT_FALSE(logs_->Contains(Files::PlayerSavePasswordGenerator::Version2(7777)));
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 4);

  // Removed before the next save, which would otherwise fail in the same way.
  engine::AtomicFile::SetStepHookForTests(nullptr);
  player->Data().virezeMoney = 77;
  EXPECT_TRUE(SaveAnswers::SaveAndSettle(*player));
  EXPECT_FALSE(player->SaveFailing());
  const auto stored = StoredProfile(folder);
  // Level 5 was set before the failed save and 77 after it. Both are in the file because a save
  // writes the whole profile, not just the latest change.
  EXPECT_EQ(stored.Content->levelIndex, 5);
  EXPECT_EQ(stored.Content->virezeMoney, 77);
  // Three calls were made, with level 4, with level 5 and with 77; the count includes the one that
  // failed.
  EXPECT_EQ(player->SaveCount(), 3);
}

TEST_F(LocalPlayerFileTest, AnUnreadableOrEmptyProfileIsKeptAsideAndTheGameStartsAfresh) {
  struct Case {
    const char* name;
    // Takes the bytes of a good save file and returns what is put in its place.
    std::function<Bytes(const Bytes& good)> damage;
  };
  const std::vector<Case> cases = {
      {"empty file", [](const Bytes&) { return Bytes{}; }},
      {"truncated", [](const Bytes& good) { return Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)); }},
      {"flipped ciphertext byte",
       [](const Bytes& good) {
         Bytes b = good;
         // Flips a single bit 20 bytes before the end, so the length and the header stay intact
         // and only the encrypted part is wrong.
         b[b.size() - 20] ^= 0x40;
         return b;
       }},
      {"not a save file", [](const Bytes&) { return Bytes{'h', 'e', 'l', 'l', 'o'}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty storage and an empty list of reports, so the counts of 1
    // below belong to this case alone.
    fs::remove_all(Storage());
    sender_->Clear();
    Guid folder;
    {
      PlayerService first;
      auto player = Start(first);
      ASSERT_TRUE(player);
      player->Data().levelIndex = 30;
      player->Save();
      folder = StoredCurrent();
    }
    // Held in memory because the file is overwritten by the later save, while the copy kept aside
    // must match these bytes to the end.
    const Bytes damaged = c.damage(ReadBytes(ProfilePath(folder)));
    WriteBytes(ProfilePath(folder), damaged);

    PlayerService next;
    auto player = Start(next);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Data().levelIndex, PlayerProfileData().levelIndex);
    EXPECT_EQ(StoredCurrent(), folder);  // the same folder, not a new player
    EXPECT_EQ(ReadBytes(ProfilePath(folder).string() + ".corrupt"), damaged);
    EXPECT_EQ(sender_->CountOf("unityreadfile"), 1u);
    EXPECT_EQ(sender_->CountOf("ignorefailedread"), 1u);

    player->Save();
    EXPECT_EQ(StoredProfile(folder).Content->levelIndex, PlayerProfileData().levelIndex);
    EXPECT_EQ(ReadBytes(ProfilePath(folder).string() + ".corrupt"), damaged);  // the save left the copy
  }
}

TEST_F(LocalPlayerFileTest, AFolderWhereTheProfileShouldBeFailsTheLoadWithoutACorruptCopy) {
  const Guid id = Guid::NewGuid();
  PlayerIndexContent index;
  index.Set("current", id);
  // This also creates the player's own folder above it, so the load gets as far as trying to open
  // the profile.
  fs::create_directories(ProfilePath(id));  // a folder named "Profile.Save"
  StoreIndex(index);

  PlayerService service;
  // Start isn't used here because it expects the load to succeed.
  auto loading = service.LoadAndInitializePlayer();
  // Something that isn't a file can't be treated as a damaged save, so there is no fresh start, no
  // copy and no report, just a failed load.
  EXPECT_TRUE(loading.IsFaulted());
  EXPECT_EQ(service.CurrentPlayer(), nullptr);
  EXPECT_FALSE(fs::exists(ProfilePath(id).string() + ".corrupt"));
  EXPECT_EQ(sender_->Forms().size(), 0u);
}

TEST_F(LocalPlayerFileTest, AnIndexWithoutCurrentGetsANewFolderAndKeepsItsOtherKeys) {
  const Guid account = Guid::NewGuid();
  // Level 50 marks the account's profile; if the load took that folder for the current one, the
  // level check below would show it.
  StoreProfile(account, 50);
  PlayerIndexContent index;
  index.Set("acct-1", account);
  StoreIndex(index);

  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Data().levelIndex, PlayerProfileData().levelIndex);  // an account folder is not "current"
  const PlayerIndexContent stored = StoredIndex();
  ASSERT_EQ(stored.Entries().size(), 2u);
  // The existing entry keeps its place and value, and "current" is added after it with a folder of
  // its own.
  EXPECT_EQ(stored.Entries()[0], (PlayerIndexContent::Entry{"acct-1", account}));
  EXPECT_EQ(stored.Entries()[1].first, "current");
  EXPECT_NE(stored.Entries()[1].second, account);
}

TEST_F(LocalPlayerFileTest, DeletingAllDataRemovesTheStorageAndTheNextStartIsFreshButStillIndexed) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  player->Data().levelIndex = 22;
  player->Save();
  const Guid folder = StoredCurrent();

  service.DeleteAllData();
  EXPECT_FALSE(fs::exists(Storage()));
  EXPECT_EQ(service.CurrentPlayer(), nullptr);
  EXPECT_TRUE(player->Deactivated());
  // The second check of Storage() below shows that the refused save didn't create the folder again
  // either.
  EXPECT_THROW(player->Save(), InvalidOperationException);  // it would bring the deleted data back
  EXPECT_FALSE(fs::exists(Storage()));

  // The same service is loaded again, without a restart in between. It indexes the folder it had
  // used before the deletion, as the comparison with the earlier GUID shows.
  auto fresh = Start(service);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Data().levelIndex, PlayerProfileData().levelIndex);
  fresh->Data().levelIndex = 2;
  fresh->Save();
  // The index was written again, so the run after this one opens the same folder.
  EXPECT_EQ(StoredCurrent(), folder);
  PlayerService nextRun;
  auto later = Start(nextRun);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->Data().levelIndex, 2);
}

TEST_F(LocalPlayerFileTest, ALaterLoadOrTheServicesEndLetsThePlayerGoAndRefusesItsSaves) {
  // Held by pointer so that the test can end the service while it still holds the players.
  auto service = std::make_unique<PlayerService>();
  auto first = Start(*service);
  ASSERT_TRUE(first);
  first->Data().levelIndex = 8;
  first->Save();

  auto second = Start(*service);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->Data().levelIndex, 8);  // a new player over the same files
  EXPECT_TRUE(first->Deactivated());
  // Changes only the object in memory. The refused save must leave level 8 in the file, which now
  // belongs to the second player.
  first->Data().levelIndex = 1;
  EXPECT_THROW(first->Save(), InvalidOperationException);
  EXPECT_EQ(StoredProfile(StoredCurrent()).Content->levelIndex, 8);
  EXPECT_EQ(first->Data().levelIndex, 1);  // still readable

  service.reset();
  EXPECT_TRUE(second->Deactivated());
}

TEST_F(LocalPlayerFileTest, AfterTheTestResetPlayersStayInMemory) {
  // Takes back the root path that the fixture set, and with it the storage on disk.
  PlayerService::ResetForTests();
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->GetDataFile(), nullptr);
  player->Save();
  // The save still counts although no file stands behind the player.
  EXPECT_EQ(player->SaveCount(), 1);
  EXPECT_FALSE(fs::exists(Storage()));
}

}  // namespace
}  // namespace LocalPlayerTests

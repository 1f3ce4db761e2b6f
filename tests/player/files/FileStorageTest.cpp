// Opening save files: candidates in order, damaged ones copied aside and reported, file-system
// errors passed on.
#include <sys/stat.h>

#include "engine/io/IOExceptions.h"
#include "src/foundation/Exceptions.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "tests/player/files/SaveTestSupport.h"

namespace SaveTests {
namespace {

using namespace Tessaro::Players::Files;

// Saves records through FileStorage, overwrites the resulting files with raw bytes and loads them
// again. The tests then compare the returned file, the events recorded by the sender and the bytes
// left in the folder. The outcomes kept apart are a new empty file, a fallback to the next
// candidate, damage that is either ignored or thrown as CorruptedException, and errors that pass
// straight to the caller. The sender collects events for the whole test, so a test that loads
// several times clears it before counting again.
class Storage : public SaveTest {
 protected:
  fs::path Main() const { return dir_ / "player" / "Profile.Save"; }
  // With ignore true, a load that finds nothing but damaged candidates returns a file without
  // content; with false it throws CorruptedException.
  File<Record> Load(SaveStrategy strategy, bool ignore = true) {
    return FileStorage::Load<Record>(Main(), generator_, std::nullopt, strategy, ignore);
  }
  // All saves go through one File, and the level is the loop index, so the last save holds level
  // times - 1. With times = 2 the levels written are 0 and then 1, which lets a test tell from the
  // level which save it got back.
  void SaveGood(SaveStrategy strategy, int times = 1) {
    auto file = Load(strategy);
    for (int i = 0; i < times; ++i) file.SetContentAndSave(Record{"good", i, {}});
  }
  // The fields of every form sent so far, as "event:field=value,...".
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& sent : sender_->Forms()) {
      std::string line = sent.eventName + ":";
      for (const auto& [k, v] : sent.form.Fields()) {
        // Other form fields are dropped, so the expected strings depend on nothing but the names.
        // Each kept field ends in a comma, including the last one.
        if (k == "filename" || k == "filetype") line += k + "=" + v + ",";
      }
      out.push_back(line);
    }
    return out;
  }
  std::shared_ptr<const PasswordGenerator> generator_ = std::make_shared<PlayerSavePasswordGenerator>();
};

TEST_F(Storage, NothingOnDiskGivesANewFileAndTheFolder) {
  auto file = Load(SaveStrategy::ReplaceOnDispose);
  EXPECT_FALSE(file.Content.has_value());
  EXPECT_EQ(file.SaveCount(), 0);
  EXPECT_FALSE(file.Guid().has_value());
  EXPECT_EQ(file.Name(), "Profile.Save");
  EXPECT_TRUE(fs::is_directory(dir_ / "player"));
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "player").c_str(), &st), 0);
  // The mask 0777 drops the file-type bits from st_mode, leaving the permissions: the folder that
  // Load creates is open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(fs::is_empty(dir_ / "player")) << "loading writes nothing";
}

TEST_F(Storage, DamagedMainFallsBackToTheBackupAndIsKept) {
  SaveGood(SaveStrategy::RenameToBackup, 2);  // main: level 1, bak: level 0
  const Bytes damaged(80, 0x42);
  WriteBytes(Main(), damaged);
  auto file = Load(SaveStrategy::RenameToBackup);
  // Level 0 is the first of the two saves, which the second save had renamed to the backup.
  EXPECT_EQ(file.Content->level, 0);
  // A single event for the main file: the backup was readable, so no ignorefailedread follows. The
  // name is reported split at its last dot, "Profile" and ".Save".
  EXPECT_EQ(Events(), std::vector<std::string>{"unityreadfile:filename=Profile,filetype=.Save,"});
  EXPECT_EQ(ReadBytes(dir_ / "player" / "Profile.Save.corrupt"), damaged);
  // This save renames the damaged main file over the backup, but the .corrupt copy is a separate
  // file and must not change with it.
  file.SetContentAndSave(Record{"next", 2, {}});
  EXPECT_EQ(ReadBytes(dir_ / "player" / "Profile.Save.corrupt"), damaged) << "a later save keeps the copy";
}

TEST_F(Storage, EveryCandidateDamaged) {
  SaveGood(SaveStrategy::TimedBackup, 3);
  // Twenty one-second frames exceed the 15 quiet seconds the timed backup waits for, so .tmp is
  // promoted to .bak here. The save after it creates a new .tmp; without these frames there would
  // be no .bak to damage.
  Frames(20, 1.0);
  SaveGood(SaveStrategy::TimedBackup, 1);  // main, .tmp and .bak all exist now
  for (const char* name : {"Profile.Save", "Profile.tmp", "Profile.bak"}) WriteBytes(dir_ / "player" / name, Bytes(50, 7));

  auto file = Load(SaveStrategy::TimedBackup, true);
  EXPECT_FALSE(file.Content.has_value());
  EXPECT_FALSE(file.Guid().has_value());
  // The order of events is the order of candidates: main, .tmp, .bak. The closing ignorefailedread
  // is sent once for the whole load and carries the full file name without a filetype.
  EXPECT_EQ(Events(), (std::vector<std::string>{"unityreadfile:filename=Profile,filetype=.Save,",
                                                "unityreadfile:filename=Profile,filetype=.tmp,",
                                                "unityreadfile:filename=Profile,filetype=.bak,",
                                                "ignorefailedread:filename=Profile.Save,"}));
  // The suffix is appended to the full name instead of replacing the extension. Otherwise the
  // three copies would share the name Profile.corrupt and overwrite one another.
  for (const char* name : {"Profile.Save.corrupt", "Profile.tmp.corrupt", "Profile.bak.corrupt"}) {
    EXPECT_TRUE(fs::exists(dir_ / "player" / name)) << name;
  }
  sender_->Clear();
  // The first load copied the damaged files and left them in place, so this second load meets the
  // same three again. They are all reported before the exception is thrown, and the
  // ignorefailedread event is left out.
  EXPECT_THROW(Load(SaveStrategy::TimedBackup, false), FileStorage::CorruptedException);
  EXPECT_EQ(sender_->CountOf("unityreadfile"), 3u);
  EXPECT_EQ(sender_->CountOf("ignorefailedread"), 0u);
}

// Damaged bytes are set aside and skipped; bytes that read back whole but that this build cannot
// take (a newer build's password version, JSON that does not fit) reach the caller, untouched.
TEST_F(Storage, WhatCountsAsDamageAndWhatIsRefused) {
  SaveGood(SaveStrategy::Basic);
  const Bytes good = ReadBytes(Main());
  // A plain file whose JSON does not fit the record, and one that is no JSON at all.
  const auto plainWith = [&](const nlohmann::json& content) {
    const fs::path p = dir_ / "plain" / "Profile.Save";
    auto f = FileStorage::Load<nlohmann::json>(p, std::nullopt, SaveStrategy::Basic, true);
    f.SetContentAndSave(content);
    return ReadBytes(p);
  };
  Bytes v3 = good;
  v3[44] = 3;  // password version field
  Bytes flippedSalt = good;
  // One flipped bit at index 55 (44 + 8 + 3), beyond the 44-byte header. The version field at 44
  // stays valid, so this case is skipped as damage, unlike the changed version above, which is
  // refused.
  flippedSalt[44 + 8 + 3] ^= 1;
  // A complete save made with a differently constructed generator. Nothing in it is cut or
  // altered, yet the default generator cannot read it, and that counts as damage.
  const auto otherPassword = [&] {
    const fs::path p = dir_ / "other" / "Profile.Save";
    auto f = FileStorage::Load<Record>(p, std::make_shared<PlayerSavePasswordGenerator>(1), std::nullopt, SaveStrategy::Basic, true);
    f.SetContentAndSave(Ada());
    return ReadBytes(p);
  }();
  // plain selects the overload without a password for reading, and refused selects which of the
  // two outcomes is expected. The truncated cases cut at 30 and at 44 bytes, on either side of the
  // point where the header is complete.
  const struct {
    const char* name;
    Bytes bytes;
    bool plain;
    bool refused;
  } cases[] = {
      {"empty", {}, false, false},
      {"shorter than its header", Bytes(good.begin(), good.begin() + 30), false, false},
      {"header only", Bytes(good.begin(), good.begin() + 44), false, false},
      {"header length past the end", [&] { Bytes b = good; b[4] = 0xFF; b[5] = 0x7F; return b; }(), false, false},
      {"unknown password version", v3, false, true},
      {"flipped salt", flippedSalt, false, false},
      {"truncated ciphertext", Bytes(good.begin(), good.end() - 7), false, false},
      {"another key id", otherPassword, false, false},
      {"JSON not fitting the record", plainWith(nlohmann::json{{"name", 3}}), true, true},
      {"JSON of another shape", plainWith(nlohmann::json::array({1, 2})), true, true},
  };
  const fs::path copy = dir_ / "player" / "Profile.Save.corrupt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sender_->Clear();
    // A copy left by the previous case would hide a missing one in this case. Removing a path that
    // does not exist is no error, so the first pass needs no check.
    fs::remove(copy);
    WriteBytes(Main(), c.bytes);
    const auto load = [&] {
      return c.plain ? FileStorage::Load<Record>(Main(), std::nullopt, SaveStrategy::Basic, true)
                     : Load(SaveStrategy::Basic, true);
    };
    // Refused files throw even though ignore is true: that flag covers damage, not content this
    // build cannot take. No event, no copy and unchanged bytes show that the file was not treated
    // as damaged.
    if (c.refused) {
      EXPECT_ANY_THROW(load());
      EXPECT_EQ(sender_->Forms().size(), 0u);
      EXPECT_FALSE(fs::exists(copy));
      EXPECT_EQ(ReadBytes(Main()), c.bytes);
      continue;
    }
    const auto file = load();
    EXPECT_FALSE(file.Content.has_value());
    // Empty content alone would also fit a load that found nothing on disk, so the flag is checked
    // as well.
    EXPECT_TRUE(file.StartedOverDamaged());
    EXPECT_EQ(sender_->CountOf("unityreadfile"), 1u);
    EXPECT_EQ(ReadBytes(copy), c.bytes) << "copy replaced";
  }
}

// Keeping the damaged bytes is best effort: a disk that refuses the copy does not stop the load.
TEST_F(Storage, ADamagedFileWhoseCopyCannotBeWrittenIsStillSkipped) {
  for (const int error : {ENOSPC, EROFS, EACCES}) {
    SCOPED_TRACE(error);
    sender_->Clear();
    // The bytes are planted before any load has run, so the folder that Load would create has to
    // be made by hand.
    fs::create_directories(Main().parent_path());
    WriteBytes(Main(), Bytes(30, 7));
    // The hook's return value is the error the step reports, and 0 lets it proceed. Matching on
    // ".corrupt" makes the copy fail and leaves other writes alone.
    engine::AtomicFile::SetStepHookForTests([error](engine::AtomicFile::Step, const fs::path& path) {
      return path.string().find(".corrupt") != std::string::npos ? error : 0;
    });
    const auto file = Load(SaveStrategy::Basic, true);
    // The hook stays set until it is replaced, so it is cleared before anything else writes.
    engine::AtomicFile::SetStepHookForTests(nullptr);
    EXPECT_FALSE(file.Content.has_value());
    EXPECT_TRUE(file.StartedOverDamaged());
    EXPECT_EQ(sender_->CountOf("unityreadfile"), 1u);
    EXPECT_EQ(sender_->CountOf("ignorefailedread"), 1u);
  }
}


TEST_F(Storage, FileSystemErrorsReachTheCallerWithoutEvents) {
  // Opening a folder as a file is an error of the file system, not damaged content, so ignore =
  // true does not swallow it.
  fs::create_directories(Main());  // a folder where the file should be
  EXPECT_THROW(Load(SaveStrategy::ReplaceOnDispose), engine::io::IOException);
  fs::remove(Main());
  // A single save creates the main file but no backup yet, which leaves the name Profile.bak free
  // for the folder made next. Damaging the main file then forces the load on to that candidate.
  SaveGood(SaveStrategy::RenameToBackup);
  fs::create_directories(dir_ / "player" / "Profile.bak");
  WriteBytes(Main(), Bytes(20, 1));
  EXPECT_THROW(Load(SaveStrategy::RenameToBackup), engine::io::IOException) << "the backup candidate cannot be opened";
  EXPECT_EQ(sender_->CountOf("ignorefailedread"), 0u);
  // A file standing where the folder should be.
  WriteBytes(dir_ / "blocked", {1});
  // The parent path is a regular file, so the folder for the save cannot be created.
  EXPECT_THROW(FileStorage::Load<Record>(dir_ / "blocked" / "Profile.Save", generator_, std::nullopt, SaveStrategy::Basic, true),
               engine::io::IOException);
}

TEST_F(Storage, MissingArgumentsFailBeforeTouchingFiles) {
  const fs::path p = dir_ / "untouched" / "Profile.Save";
  try {
    // The typed empty pointer selects the generator overload; the empty optional string further
    // down selects the password overload in the same way.
    FileStorage::Load<Record>(p, std::shared_ptr<const PasswordGenerator>(), std::nullopt, SaveStrategy::Basic, true);
    ADD_FAILURE();
  } catch (const Quorbit::ArgumentNullException& e) {
    // rfind with start position 0 can match at the beginning only, so this is a prefix test and
    // leaves room for further text in the message.
    EXPECT_EQ(std::string(e.what()).rfind("passwordGenerator can't be null", 0), 0u);
  }
  try {
    FileStorage::Load<Record>(p, std::optional<std::string>(), std::nullopt, SaveStrategy::Basic, true);
    ADD_FAILURE();
  } catch (const Quorbit::ArgumentNullException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("password can't be null", 0), 0u);
  }
  // A load normally creates the folder, so its absence shows that the arguments were checked
  // first.
  EXPECT_FALSE(fs::exists(dir_ / "untouched"));
}

TEST_F(Storage, OneFixedPasswordWritesNoVersionField) {
  const fs::path p = dir_ / "kv" / "settings";
  auto file = FileStorage::Load<Record>(p, std::optional<std::string>("fixed"), std::nullopt, SaveStrategy::ReplaceOnDispose, false);
  // Must come before the save. The fixed salt begins 00 01, which makes its position in the file
  // visible in the checks on bytes 44 and 45.
  FixedSalt();
  file.SetContentAndSave(Ada());
  const Bytes bytes = ReadBytes(p);
  EXPECT_EQ(bytes[44], 0x00);
  EXPECT_EQ(bytes[45], 0x01) << "the salt starts right after the header";
  EXPECT_EQ(FileStorage::Load<Record>(p, std::optional<std::string>("fixed"), std::nullopt, SaveStrategy::ReplaceOnDispose, false).Content,
            Ada());
  // With ignore false, content that the given password cannot open is reported as corrupted.
  EXPECT_THROW(FileStorage::Load<Record>(p, std::optional<std::string>("other"), std::nullopt, SaveStrategy::ReplaceOnDispose, false),
               FileStorage::CorruptedException);
}

TEST_F(Storage, DamagedRevisionCopyIsNoRevision) {
  SaveGood(SaveStrategy::Revisions, 4);  // revisions 0..3
  WriteBytes(dir_ / "player" / "Profile.Save.rev_3", Bytes(40, 9));
  auto file = Load(SaveStrategy::Revisions);
  EXPECT_FALSE(file.Content.has_value()) << "older revisions are never offered";
  // Splitting at the last dot gives "Profile.Save" and ".rev_3" here, while the closing event
  // again names the main file.
  EXPECT_EQ(Events(), (std::vector<std::string>{"unityreadfile:filename=Profile.Save,filetype=.rev_3,",
                                                "ignorefailedread:filename=Profile.Save,"}));
  EXPECT_TRUE(fs::exists(dir_ / "player" / "Profile.Save.rev_3.corrupt"));
  file.SetContentAndSave(Bob());
  // The damaged rev_3 still counts when numbering, so the next save becomes rev_4 and does not
  // reuse 3.
  EXPECT_TRUE(fs::exists(dir_ / "player" / "Profile.Save.rev_4"));
  EXPECT_TRUE(fs::exists(dir_ / "player" / "Profile.Save.rev_3.corrupt"));
  EXPECT_EQ(Load(SaveStrategy::Revisions).Content, Bob());
}

}  // namespace
}  // namespace SaveTests

// File<T>: header state across saves, binaries moved between devices, and failed saves.
#include <sys/stat.h>

#include "engine/crypto/Base64.h"
#include "engine/io/IOExceptions.h"
#include "src/player/files/FileErrors.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "tests/player/files/SaveTestSupport.h"

namespace SaveTests {
namespace {

using namespace Tessaro::Players::Files;
using engine::crypto::Base64;

// Exercises a File after it has been loaded: saving, exporting its content part as Base64, taking
// in such a binary, and failing halfway. Each test compares the state in memory with a fresh load
// or with the raw bytes, because the two can differ until a save succeeds. The failure tests first
// store a good record, provoke an error and then require that record to be readable still. Shared
// between them are the generator, without which one load could not read what another saved, and
// the test clock, which moves when a test advances it.
class SaveFile : public SaveTest {
 protected:
  fs::path Main() const { return dir_ / "Profile.Save"; }
  // An empty path stands for Main(). Passing another one gives a second, independent file that
  // uses the same generator, as for a save coming from another device.
  File<Record> Load(SaveStrategy strategy = SaveStrategy::ReplaceOnDispose, const fs::path& path = {}) {
    return FileStorage::Load<Record>(path.empty() ? Main() : path, generator_, std::nullopt, strategy, true);
  }
  std::shared_ptr<const PasswordGenerator> generator_ = std::make_shared<PlayerSavePasswordGenerator>();
};

TEST_F(SaveFile, TwoSavesKeepIdentityAndAdvanceTheCount) {
  auto file = Load();
  EXPECT_EQ(file.SaveCount(), 0);
  EXPECT_FALSE(file.Guid().has_value());
  file.SetContentAndSave(Ada());
  const auto guid = file.Guid();
  const auto created = file.DateCreated();
  ASSERT_TRUE(guid && created);
  // The clock has not moved since the file was created, so the first save stamps both dates with
  // the same instant.
  EXPECT_EQ(file.DateModified(), created);
  clock_->AdvanceSeconds(90);
  file.SetContentAndSave(Bob());
  EXPECT_EQ(file.SaveCount(), 2);
  EXPECT_EQ(file.Guid(), guid);
  EXPECT_EQ(file.DateCreated(), created);
  // The 90 seconds the clock was advanced show up in the modified date alone; the creation date
  // and the guid belong to the first save.
  EXPECT_EQ(*file.DateModified() - *created, Quorbit::TimeSpan::FromSeconds(90));

  // The checks above read the object in memory. Loading again shows that the same values went
  // through the header on disk.
  const auto loaded = Load();
  EXPECT_EQ(loaded.Name(), "Profile.Save");
  EXPECT_EQ(loaded.SaveCount(), 2);
  EXPECT_EQ(loaded.Guid(), guid);
  EXPECT_EQ(loaded.DateCreated(), created);
  EXPECT_EQ(loaded.DateModified(), file.DateModified());
  EXPECT_EQ(loaded.DateModified()->Kind(), Quorbit::DateTimeKind::Utc);
  EXPECT_EQ(loaded.Content, Bob());
}

TEST_F(SaveFile, BinaryIsTheContentPartOnDisk) {
  auto file = Load();
  // Nothing has been saved yet, which gives an empty string and not an error.
  EXPECT_EQ(file.GetBinary(), "");
  file.SetContentAndSave(Ada());
  const std::string binary = file.GetBinary();
  const Bytes onDisk = ReadBytes(Main());
  // The header takes the first 44 bytes and is not part of the binary, so identity and save count
  // do not travel with it.
  EXPECT_EQ(Base64::Decode(binary), Bytes(onDisk.begin() + 44, onDisk.end()));
  file.Content = Bob();  // not saved: the binary still shows the last save
  EXPECT_EQ(file.GetBinary(), binary);
  // Decoding works from the binary passed in, so it yields Ada although Content already holds Bob.
  EXPECT_EQ(file.DecodeContent(binary), Ada());

  // Ten bytes are fewer than the 44 of a header. GetBinary goes back to the disk, so it fails even
  // though the object still holds its content.
  WriteBytes(Main(), Bytes(10, 0));  // no readable header left
  try {
    (void)file.GetBinary();
    ADD_FAILURE();
  } catch (const FileException& e) {
    EXPECT_STREQ(e.what(), "couldn't read");
  }
}

TEST_F(SaveFile, ReloadFromAnotherDeviceKeepsTheLocalIdentityAndTheSendersSalt) {
  auto remote = Load(SaveStrategy::ReplaceOnDispose, dir_ / "remote" / "Profile.Save");
  remote.SetContentAndSave(Bob());
  const std::string binary = remote.GetBinary();

  auto local = Load();
  local.SetContentAndSave(Ada());
  const auto guid = local.Guid();
  const auto created = local.DateCreated();
  // Moving the clock makes a creation date that was wrongly renewed by the reload differ from the
  // stored one.
  clock_->AdvanceSeconds(5);
  local.ReloadFromBinary(binary);
  EXPECT_EQ(local.Content, Bob());
  // Saving Ada was the first save and the reload counts as the second. The sender's own count is
  // not taken over.
  EXPECT_EQ(local.SaveCount(), 2);
  EXPECT_EQ(local.Guid(), guid);
  EXPECT_EQ(local.DateCreated(), created);
  EXPECT_EQ(local.GetBinary(), binary) << "stored as received: same salt, not re-encrypted";
  const auto loaded = Load();
  EXPECT_EQ(loaded.Content, Bob());
  EXPECT_EQ(loaded.Guid(), guid);
}

TEST_F(SaveFile, EmptyBinarySavesAnEmptyContent) {
  auto file = Load();
  file.SetContentAndSave(Ada());
  // An empty binary is valid input: it clears the content and writes that to disk, so the later
  // load finds a file with a header and no content, not a missing one.
  file.ReloadFromBinary("");
  EXPECT_FALSE(file.Content.has_value());
  const auto loaded = Load();
  EXPECT_FALSE(loaded.Content.has_value());
  EXPECT_GT(loaded.SaveCount(), 1);
  EXPECT_EQ(sender_->Forms().size(), 0u) << "an empty content is a valid file";
}

TEST_F(SaveFile, BadBinariesChangeNothing) {
  auto file = Load();
  file.SetContentAndSave(Ada());
  const Bytes before = ReadBytes(Main());
  const std::string good = file.GetBinary();
  Bytes flipped = Base64::Decode(good);
  // Byte 30 of the content part is byte 74 of the file. The altered data is encoded again below,
  // so the Base64 itself is valid and the failure comes from the content.
  flipped[30] ^= 0x40;
  const auto wrongKey = std::make_shared<PasswordGenerator>(std::string("other"));
  auto other = FileStorage::Load<Record>(dir_ / "other" / "Profile.Save", wrongKey, std::nullopt, SaveStrategy::Basic, true);
  other.SetContentAndSave(Bob());
  // Written with the same generator, so it decrypts and parses without trouble. It fails at the
  // last stage, when a number is found where the record expects its name.
  const std::string notJsonForRecord = [&] {
    auto f = FileStorage::Load<nlohmann::json>(dir_ / "j" / "Profile.Save", generator_, std::nullopt, SaveStrategy::Basic, true);
    f.SetContentAndSave(nlohmann::json{{"name", 5}});
    return f.GetBinary();
  }();
  const struct {
    const char* name;
    std::string base64;
  } cases[] = {{"not base64", "@@@@"},
               {"base64 with a line break", good.substr(0, 8) + "\n" + good.substr(8)},
               {"flipped byte", Base64::Encode(flipped)},
               {"other password", other.GetBinary()},
               {"too short", Base64::Encode(Bytes{1, 2, 3})},
               {"does not fit the record", notJsonForRecord}};
  // One File goes through all the cases, so a change left behind by one would show up in the next.
  // ReloadFromBinary therefore has to decode completely before it touches Content or the disk.
  for (const auto& c : cases) {
    EXPECT_ANY_THROW((void)file.DecodeContent(c.base64)) << c.name;
    EXPECT_ANY_THROW(file.ReloadFromBinary(c.base64)) << c.name;
    EXPECT_EQ(file.Content, Ada()) << c.name;
    EXPECT_EQ(ReadBytes(Main()), before) << c.name;
  }
}

TEST_F(SaveFile, RecordThatCannotBeWrittenTouchesNoFile) {
  for (auto strategy : {SaveStrategy::Basic, SaveStrategy::ReplaceOnDispose, SaveStrategy::RenameToBackup, SaveStrategy::TimedBackup}) {
    fs::remove_all(dir_);
    auto file = Load(strategy);
    file.SetContentAndSave(Ada());
    const auto names = Names();
    // The bytes ff fe are not valid UTF-8, so turning the record into JSON throws. That has to
    // happen before any file is renamed: under RenameToBackup the main file would otherwise
    // already have become the backup, and the list of names would differ.
    EXPECT_THROW(file.SetContentAndSave(Record{"\xff\xfe not UTF-8", 1, {}}), nlohmann::json::exception);
    EXPECT_EQ(Names(), names) << static_cast<int>(strategy);
    EXPECT_EQ(Load(strategy).Content, Ada()) << static_cast<int>(strategy);
  }
}

TEST_F(SaveFile, FailedWriteKeepsThePreviousSaveUnderEveryStrategy) {
  using Step = engine::AtomicFile::Step;
  for (auto strategy : {SaveStrategy::Basic, SaveStrategy::ReplaceOnDispose, SaveStrategy::TempAndBackup, SaveStrategy::Revisions,
                        SaveStrategy::RenameToBackup, SaveStrategy::TimedBackup}) {
    // These are steps that come before the new file is put in place, so the previous save must
    // survive a failure at each of them.
    for (Step failing : {Step::CreateTemp, Step::Write, Step::SyncFile, Step::Close}) {
      fs::remove_all(dir_);
      auto file = Load(strategy);
      file.SetContentAndSave(Ada());
      // Fails the chosen step with "disk full" and lets the others pass. It is installed after Ada
      // is stored, so it hits the second save alone.
      engine::AtomicFile::SetStepHookForTests([&](Step step, const fs::path&) { return step == failing ? ENOSPC : 0; });
      try {
        file.SetContentAndSave(Bob());
        ADD_FAILURE() << "no error";
      } catch (const engine::io::IOException& e) {
        EXPECT_EQ(e.Error(), ENOSPC);
        EXPECT_NE(std::string(e.what()).find("No space left"), std::string::npos) << e.what();
      }
      engine::AtomicFile::SetStepHookForTests(nullptr);
      // Gives work queued for the main thread, such as the timed backup, a frame to run before the
      // folder is inspected.
      Frames(1);
      for (const auto& name : Names()) {
        EXPECT_EQ(name.find(engine::AtomicFile::kTempMarker), std::string::npos) << name;
        EXPECT_NE(name, "Profile.temp");
      }
      EXPECT_EQ(Load(strategy).Content, Ada()) << static_cast<int>(strategy) << " step " << static_cast<int>(failing);
      // No event means that no candidate was found damaged on the way to Ada, so the failed save
      // left no half-written file where a load would look.
      EXPECT_EQ(sender_->Forms().size(), 0u);
    }
  }
}

// A record whose written member order matters to it (declared order, not sorted).
struct Ordered {
  // Declared against alphabetical order on purpose: with sorted members, alpha would come first
  // and the test would notice.
  int zeta = 1;
  int alpha = 2;
  bool operator==(const Ordered&) const = default;
};
// Having its conversions for ordered_json and not for json is what marks this type as one whose
// member order is kept.
void to_json(nlohmann::ordered_json& j, const Ordered& o) { j = nlohmann::ordered_json{{"zeta", o.zeta}, {"alpha", o.alpha}}; }
void from_json(const nlohmann::ordered_json& j, Ordered& o) {
  j.at("zeta").get_to(o.zeta);
  j.at("alpha").get_to(o.alpha);
}

TEST_F(SaveFile, RecordsWithOrderedJsonKeepTheirMemberOrder) {
  EXPECT_EQ(ContentToJson(std::optional<Ordered>(Ordered{}), {}), R"({"zeta":1,"alpha":2})");
  // Record goes through the ordinary json type, which sorts its keys: items, level, name.
  EXPECT_EQ(ContentToJson(std::optional<Record>(Ada()), {}), R"({"items":[1,2,3],"level":12,"name":"Ada"})");
  auto file = FileStorage::Load<Ordered>(Main(), generator_, std::nullopt, SaveStrategy::Basic, true);
  // The values differ from the defaults 1 and 2, so a decode that left the members untouched would
  // not pass.
  file.SetContentAndSave(Ordered{5, 6});
  EXPECT_EQ(file.DecodeContent(file.GetBinary()), (Ordered{5, 6}));
}

TEST_F(SaveFile, TwoFilesOnOnePathTakeTurns) {
  auto a = Load();
  auto b = Load();
  // Even i saves through b and odd i through a, so the last save, i = 5, comes from a. Both were
  // loaded before any save, and each one writes over a file the other has changed since.
  for (int i = 0; i < 6; ++i) (i % 2 ? a : b).SetContentAndSave(Record{"turn", i, {}});
  EXPECT_EQ(Load().Content->level, 5);
  EXPECT_EQ(Names(), std::vector<std::string>{"Profile.Save"});
}

}  // namespace
}  // namespace SaveTests

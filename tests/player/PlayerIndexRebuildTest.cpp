// An index that cannot be read is rebuilt from the player folders: the newest folder that looks
// like a player's becomes "current", the damaged index is kept aside, and the rebuild is reported.
#include <chrono>

#include "tests/player/LocalPlayerTestSupport.h"

namespace LocalPlayerTests {
namespace {

using SaveTests::Bytes;
using SaveTests::ReadBytes;
using SaveTests::WriteBytes;

using PlayerIndexRebuildTest = LocalPlayerTest;

// Fixed folder names, so "first by name" is known.
const Guid kA = Guid::Parse("0a000000-0000-4000-8000-000000000000");
const Guid kB = Guid::Parse("0b000000-0000-4000-8000-000000000000");
const Guid kC = Guid::Parse("0c000000-0000-4000-8000-000000000000");

// Gives "none" when no rebuild event was sent and an empty string when one was sent without an
// outcome, so silence and an incomplete report stay apart. Only the first matching form is read,
// so a test that starts the service several times must clear the sender in between.
std::string Outcome(const Tessaro::RecordingAnalyticsSender& sender) {
  for (const auto& sent : sender.Forms()) {
    if (sent.eventName == "unityregenindexfile") {
      const std::string* outcome = sent.form.Find("outcome");
      return outcome ? *outcome : "";
    }
  }
  return "none";
}

TEST_F(PlayerIndexRebuildTest, TheNewestPlayerFolderBecomesCurrent) {
  struct PlayerFolder {
    Guid id;
    // Files other than a profile, or none for a real profile.
    std::vector<std::string> files;
    // Serves as the folder's age and, plus 100, as the level of its profile, so the loaded level
    // tells which folder was read: kB at 10 seconds stores level 110. In the tie case both
    // profiles hold level 150, and there only the folder id decides.
    int secondsOld;
  };
  struct Case {
    const char* name;
    std::vector<PlayerFolder> folders;
    std::vector<std::string> others;  // names of folders that are not player folders, newest of all
    std::optional<Guid> expected;     // none: a new folder
  };
  // The tie case lists kB first, so kB is also created first; picking kA can then come only from
  // the name order, not from the order of creation.
  const std::vector<Case> cases = {
      {"the later of two profiles", {{kA, {}, 100}, {kB, {}, 10}}, {}, kB},
      {"a tie picks the first by name", {{kB, {}, 50}, {kA, {}, 50}}, {}, kA},
      {"side files count", {{kA, {}, 100}, {kB, {"Profile.bak"}, 5}, {kC, {"identity"}, 60}}, {}, kB},
      {"a temporary profile counts", {{kA, {}, 100}, {kC, {"Profile.temp"}, 1}}, {}, kC},
      {"folders without a save or with another name are passed over",
       {{kA, {}, 100}, {kB, {"notes.txt"}, 1}},
       {"not-a-guid", "{0c000000-0000-4000-8000-000000000000}"},
       kA},
      {"no player folder at all", {}, {"not-a-guid"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty storage folder; player folders or a ".corrupt" file left by
    // the case before would otherwise take part in the next result.
    fs::remove_all(Storage());
    fs::create_directories(Storage());
    sender_->Clear();
    const auto now = fs::file_time_type::clock::now();
    for (const std::string& other : c.others) {
      fs::create_directories(Storage() / other);
      SaveTests::WriteBytes(Storage() / other / "Profile.Save", Bytes{1, 2, 3});
      // The folder time is set after the file is written, since adding an entry to a directory can
      // change its modification time.
      fs::last_write_time(Storage() / other, now);
    }
    for (const PlayerFolder& f : c.folders) {
      if (f.files.empty()) {
        StoreProfile(f.id, 100 + f.secondsOld);
      } else {
        fs::create_directories(Folder(f.id));
        for (const std::string& name : f.files) SaveTests::WriteBytes(Folder(f.id) / name, Bytes{1});
      }
      // All ages count from the one `now` taken above, so equal values of secondsOld give exactly
      // equal times, which the tie case needs. As above, the time is set last, after the files are
      // in place.
      fs::last_write_time(Folder(f.id), now - std::chrono::seconds(f.secondsOld));
    }
    const Bytes damaged{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'n', 'd', 'e', 'x'};
    WriteBytes(IndexPath(), damaged);
    // Neither side file holds a readable index, so the rebuild cannot be avoided by falling back
    // to one of them, and both must be gone afterwards.
    WriteBytes(IndexPath().string() + ".bak", Bytes{9});
    WriteBytes(IndexPath().string() + ".temp", Bytes{9});

    PlayerService service;
    auto player = Start(service);
    ASSERT_TRUE(player);
    // With no player folder to choose, the report says "fail", yet the start still succeeds and
    // gives a player in a new folder.
    EXPECT_EQ(Outcome(*sender_), c.expected ? "success" : "fail");
    EXPECT_EQ(ReadBytes(IndexPath().string() + ".corrupt"), damaged);
    EXPECT_FALSE(fs::exists(IndexPath().string() + ".bak"));
    EXPECT_FALSE(fs::exists(IndexPath().string() + ".temp"));
    const Guid current = StoredCurrent();
    if (c.expected) {
      EXPECT_EQ(current, *c.expected);
      EXPECT_EQ(StoredIndex().Entries().size(), 1u);
    } else {
      for (const PlayerFolder& f : c.folders) EXPECT_NE(current, f.id);
      EXPECT_NE(current, Guid::Empty);
    }
    // The chosen folder's profile is the one loaded.
    const auto chosen = std::find_if(c.folders.begin(), c.folders.end(), [&](const PlayerFolder& f) { return f.id == current; });
    // Folders given side files hold a single byte and no profile, so there is no stored level to
    // compare; for them the id check above is the whole test.
    if (chosen != c.folders.end() && chosen->files.empty()) {
      EXPECT_EQ(player->Data().levelIndex, 100 + chosen->secondsOld);
    }
  }
}

TEST_F(PlayerIndexRebuildTest, ContentThatIsNoIndexIsUnreadableToo) {
  using TextMap = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;
  };
  // The type is deduced from the content, so one storage call writes every wrong shape. The files
  // are well-formed, and what makes them unreadable is what they hold, not broken text.
  auto plain = [](const fs::path& p, auto content) {
    using T = decltype(content);
    Files::FileStorage::Load<T>(p, JsonSettings::DefaultJsonSettingsForSkuSettings, Files::SaveStrategy::ReplaceOnDispose, true)
        .SetContentAndSave(content);
  };
  const std::vector<Case> cases = {
      {"a value that is no GUID", [&](const fs::path& p) { plain(p, TextMap{{"current", "level-7"}}); }},
      {"an array", [&](const fs::path& p) { plain(p, std::vector<int>{1, 2}); }},
      {"a number value", [&](const fs::path& p) { plain(p, std::map<std::string, int>{{"current", 5}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Storage());
    sender_->Clear();
    StoreProfile(kA, 40);
    c.write(IndexPath());

    PlayerService service;
    auto player = Start(service);
    ASSERT_TRUE(player);
    EXPECT_EQ(Outcome(*sender_), "success");
    EXPECT_EQ(StoredCurrent(), kA);
    EXPECT_EQ(player->Data().levelIndex, 40);
    EXPECT_TRUE(fs::exists(IndexPath().string() + ".corrupt"));
  }
}

TEST_F(PlayerIndexRebuildTest, AReadableIndexIsNeverRebuiltAndJsonNullStartsEmpty) {
  StoreProfile(kA, 40);
  StoreProfile(kB, 41);
  // Dated an hour ahead, kB would win any rebuild, so loading level 40 shows that the index was
  // followed.
  fs::last_write_time(Folder(kB), fs::file_time_type::clock::now() + std::chrono::hours(1));
  PlayerIndexContent index;
  index.Set("current", kA);
  StoreIndex(index);
  {
    // The block ends this service and its player before the index file is replaced below.
    PlayerService service;
    auto player = Start(service);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Data().levelIndex, 40);  // the index, not the newest folder
  }
  // An index holding JSON null is a readable, empty index: a new folder, nothing reported.
  Files::FileStorage::Load<PlayerIndexContent>(IndexPath(), JsonSettings::DefaultJsonSettingsForSkuSettings,
                                               Files::SaveStrategy::ReplaceOnDispose, true)
      .SetContentAndSave(std::nullopt);
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  // Both profiles are still on disk. Had the null index counted as unreadable, the newest folder,
  // kB, would have become current.
  EXPECT_NE(StoredCurrent(), kA);
  EXPECT_NE(StoredCurrent(), kB);
  // The sender was not cleared between the two starts, so this covers both of them.
  EXPECT_EQ(Outcome(*sender_), "none");
}

}  // namespace
}  // namespace LocalPlayerTests

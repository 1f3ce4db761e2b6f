// One player's data sync with the loopback service: the requests each outcome sends, the
// conflict choices, the administrators' copies, a held upload or download, and the claim that
// ends every sync with an account.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/player/sdk/SdkTestSupport.h"

namespace SdkTests {
namespace {

using Json = nlohmann::json;

class PlayerSyncTest : public SdkTest {
 protected:
  // A logged-in player whose first sync is done (the data file is new, the cloud empty).
  std::shared_ptr<RecordPlayer> LoggedIn(RecordService& s) {
    LoggedInFolder();
    return Loaded(s);
  }
  template <class T>
  void Ends(const engine::Task<T>& task) {
    // For tasks that must succeed. The exception is read only from a faulted task, so a canceled
    // one fails the expectation with an empty message. Tests that expect a failure call Finish
    // directly.
    Finish(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << (task.IsFaulted() ? Tessaro::DescribeException(task.Exception()) : "");
  }
};

TEST_F(PlayerSyncTest, AFreshInstallDoesNothingThenASaveUploadsAndTheNextSyncDoesNothing) {
  auto& s = NewService();
  int done = 0;
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->HasData());
  // With neither a cloud file nor local data there is nothing to move, so the first sync asks once
  // about the cloud copy and then claims the session.
  EXPECT_EQ(PathsFrom(0), (std::vector<std::string>{kLoad, kSession}));
  const auto claim = Json::parse(cloud_.Requests(kSession).back().data);
  EXPECT_EQ(claim["duration"], 60000);
  EXPECT_EQ(claim["makeCurrent"], true);
  const auto index = s.Factory()->PlayerIndex().Index();
  ASSERT_NE(index.Find("acc1"), nullptr);
  // Both entries have to name the same folder: "current" is the one opened without a token, and
  // the account's entry lets a later login find it again.
  EXPECT_EQ(*index.Find("acc1"), *index.Find("current"));

  player->SyncDoneEvent.Add([&] { ++done; });
  player->SetData(Record{"Ada", 3, {}});
  player->Save();
  const std::size_t before = cloud_.Paths().size();
  auto sync = player->Sync();
  Ends(sync);
  EXPECT_EQ(PathsFrom(before), (std::vector<std::string>{kLoad, kSave, kSession}));
  const auto upload = Json::parse(cloud_.Requests(kSave).back().data);
  const Guid local = *player->DataFile()->File.Guid();
  // The metadata carries the GUID of the local file. A later sync compares it to tell this
  // device's own upload from a copy written elsewhere.
  EXPECT_EQ(upload["options"]["metadata"], DeviceMetadata(local));
  EXPECT_EQ(upload["options"]["isPublic"], false);  // the player's own save is private
  EXPECT_EQ(upload["data"], player->DataFile()->File.GetBinary());
  // The successful upload clears the mark, which is why the next sync sends no save.
  EXPECT_FALSE(player->DataFile()->ModifiedSinceSync.IsSet());

  const std::size_t again = cloud_.Paths().size();
  auto next = player->Sync();
  Ends(next);
  EXPECT_EQ(PathsFrom(again), (std::vector<std::string>{kLoad, kSession}));
  // The handler was added after the load, so the sync done during the load is not counted.
  EXPECT_EQ(done, 2);
}

TEST_F(PlayerSyncTest, ASecondDeviceDownloadsTheCloudCopyThenUploadsItUnderItsOwnGuid) {
  const auto [binary, otherGuid] = OtherDevicesBinary(Record{"Cloud", 30, {7}});
  cloud_.Put("Profile.Save", binary, DeviceMetadata(otherGuid));
  auto& s = NewService();
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  // The first load asks for the metadata only and finds a foreign GUID, and the second fetches the
  // body. The save then puts the same content back under this file's GUID, so that the next sync
  // takes the copy for its own.
  EXPECT_EQ(PathsFrom(0), (std::vector<std::string>{kLoad, kLoad, kSave, kSession}));
  ASSERT_TRUE(player->HasData());
  EXPECT_EQ(player->Data(), (Record{"Cloud", 30, {7}}));
  const Guid local = *player->DataFile()->File.Guid();
  EXPECT_NE(local, otherGuid);
  EXPECT_EQ(cloud_.Get("Profile.Save")->metadata, DeviceMetadata(local));
  // And the local file holds it for the next start.
  auto stored = Files::FileStorage::Load<Record>(player->DataFile()->File.SaveStrategy().MainPath(),
                                                 std::make_shared<Files::PlayerSavePasswordGenerator>(),
                                                 Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage,
                                                 Files::SaveStrategy::ReplaceOnDispose, false);
  EXPECT_EQ(stored.Content, (Record{"Cloud", 30, {7}}));
}

TEST_F(PlayerSyncTest, AnAdministratorsCopyIsTakenAtTheFirstSyncAndLaterOnlyAfterProceed) {
  const auto [binary, ignored] = OtherDevicesBinary(Record{"Admin", 1, {}});
  const std::string adminMetadata = DeviceMetadata(Tessaro::Players::SyncedFileBase::ADMIN_GUID);
  auto& s = NewService();
  LoggedInFolder();
  {
    auto first = Loaded(s);
    ASSERT_TRUE(first);
    // Gives the local file content of its own, so that the administrators' copy replaces something
    // and does not merely fill an empty file.
    first->SetData(Record{"Mine", 5, {}});
    first->Save();  // the local file gets its GUID
  }
  cloud_.Put("Profile.Save", binary, adminMetadata);
  auto player = Loaded(s);  // a new load: its first sync takes the copy silently
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Data().name, "Admin");

  const auto [later, unused] = OtherDevicesBinary(Record{"Admin2", 2, {}});
  cloud_.Put("Profile.Save", later, adminMetadata);
  std::shared_ptr<Tessaro::Players::DataInvalid> notice;
  s.SetDataInvalidAction([&](std::shared_ptr<Tessaro::Players::DataInvalid> n) { notice = std::move(n); });
  // From here the player is past its first sync, so a new administrators' copy has to wait for the
  // handler's answer.
  const std::size_t before = cloud_.Paths().size();
  auto sync = player->Sync();
  // The sync cannot be finished yet, since it waits for Proceed; the test pumps until the notice
  // arrives instead.
  PumpUntil([&] { return notice != nullptr; });
  ASSERT_TRUE(notice);
  // Gives a request sent too early the time to arrive before the next line expects none beyond the
  // metadata load.
  Settle();
  EXPECT_EQ(PathsFrom(before), (std::vector<std::string>{kLoad}));  // waits for the owner
  EXPECT_EQ(player->Data().name, "Admin");
  // Proceed's task and the sync's task are separate and both have to end. Only after the choice
  // come the download, the upload under the local GUID and the claim.
  auto proceeded = notice->Proceed();
  Ends(proceeded);
  EXPECT_TRUE(proceeded.Result());
  Ends(sync);
  EXPECT_EQ(PathsFrom(before), (std::vector<std::string>{kLoad, kLoad, kSave, kSession}));
  EXPECT_EQ(player->Data().name, "Admin2");
}

TEST_F(PlayerSyncTest, AConflictIsSettledByTheChoiceAndTheChoicesTaskEndsAfterTheClaim) {
  enum class Choice { Local, Remote, NoHandler };
  for (Choice choice : {Choice::Local, Choice::Remote, Choice::NoHandler}) {
    SCOPED_TRACE(static_cast<int>(choice));
    auto& s = NewService();
    LoggedInFolder();
    // The first sync runs before either side has data, so it meets no conflict. The save and the
    // foreign copy made after it are what the explicit sync finds at odds.
    auto player = Loaded(s);
    ASSERT_TRUE(player);
    player->SetData(Record{"Local", 9, {}});
    player->Save();
    const auto [binary, otherGuid] = OtherDevicesBinary(Record{"Remote", 20, {}});
    cloud_.Put("Profile.Save", binary, DeviceMetadata(otherGuid));
    std::shared_ptr<Tessaro::Players::DataConflict<Record>> conflict;
    std::string localBinary;
    if (choice != Choice::NoHandler) {
      player->SetDataConflictAction([&](std::shared_ptr<Tessaro::Players::DataConflict<Record>> c,
                                        std::function<std::string()> local) {
        conflict = std::move(c);
        // The second argument produces the binary of the local file on demand. It is called inside
        // the handler and compared below while the choice is still open.
        localBinary = local();
      });
    }
    Record* before = &player->Data();
    const std::size_t sent = cloud_.Paths().size();
    auto sync = player->Sync();
    if (choice != Choice::NoHandler) {
      PumpUntil([&] { return conflict != nullptr; });
      ASSERT_TRUE(conflict);
      EXPECT_EQ(conflict->LocalData, (Record{"Local", 9, {}}));
      EXPECT_EQ(conflict->RemoteData, (Record{"Remote", 20, {}}));
      EXPECT_EQ(localBinary, player->DataFile()->File.GetBinary());
      auto chosen = choice == Choice::Local ? conflict->UseLocal() : conflict->UseRemote();
      Ends(chosen);
      EXPECT_TRUE(chosen.Result());
      EXPECT_EQ(PathsFrom(sent).back(), kSession);  // ended after the claim
    }
    Ends(sync);
    // The three cases send the same requests. Keeping the local data still downloads the remote
    // copy first, and taking the remote data still uploads it, so that the cloud carries this
    // file's GUID.
    EXPECT_EQ(PathsFrom(sent), (std::vector<std::string>{kLoad, kLoad, kSave, kSession}));
    // Without a handler the local data wins, as if UseLocal had been chosen.
    const Record expected = choice == Choice::Remote ? Record{"Remote", 20, {}} : Record{"Local", 9, {}};
    EXPECT_EQ(player->Data(), expected);
    EXPECT_EQ(&player->Data(), before);  // replaced in place: references stay valid
    EXPECT_EQ(cloud_.Get("Profile.Save")->data, player->DataFile()->File.GetBinary());
    EXPECT_EQ(cloud_.Get("Profile.Save")->metadata, DeviceMetadata(*player->DataFile()->File.Guid()));
    s.Clear();
  }
}

TEST_F(PlayerSyncTest, ACloudCopyThatCannotBeDecodedShowsNoContentAndChoosingItKeepsTheLocalFile) {
  auto& s = NewService();
  LoggedInFolder();
  auto player = Loaded(s);
  ASSERT_TRUE(player);
  player->SetData(Record{"Local", 4, {}});
  player->Save();
  const std::string localBinary = player->DataFile()->File.GetBinary();
  // The new GUID makes this a copy from elsewhere and so a conflict with the unsynced local save,
  // while its body cannot be read as a save file.
  cloud_.Put("Profile.Save", "bm90IGEgc2F2ZSBmaWxl", DeviceMetadata(Guid::NewGuid()));
  std::shared_ptr<Tessaro::Players::DataConflict<Record>> conflict;
  player->SetDataConflictAction(
      [&](std::shared_ptr<Tessaro::Players::DataConflict<Record>> c, std::function<std::string()>) { conflict = c; });
  auto sync = player->Sync();
  PumpUntil([&] { return conflict != nullptr; });
  ASSERT_TRUE(conflict);
  EXPECT_FALSE(conflict->RemoteData.has_value());
  // The choice ends with false instead of throwing, and the sync's own task carries the fault.
  // Data in memory and the file's binary both stay as they were.
  auto chosen = conflict->UseRemote();
  Finish(chosen);
  EXPECT_FALSE(chosen.Result());
  Finish(sync);
  EXPECT_TRUE(sync.IsFaulted());
  EXPECT_EQ(player->Data(), (Record{"Local", 4, {}}));
  EXPECT_EQ(player->DataFile()->File.GetBinary(), localBinary);
}

TEST_F(PlayerSyncTest, ASaveDuringAHeldUploadOrAnIdenticalReplyLeavesTheMarkForTheNextSync) {
  auto& s = NewService();
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  player->SetData(Record{"A", 1, {}});
  player->Save();
  cloud_.HoldPath(kSave);
  const std::size_t saves = cloud_.Requests(kSave).size();
  auto sync = player->Sync();
  // A held request is recorded before it waits, so a higher count means the upload is under way
  // with level 1 in it.
  PumpUntil([&] { return cloud_.Requests(kSave).size() > saves; });
  // This change is not part of the upload in flight. If its success cleared the mark, level 2
  // would never be sent, so the mark has to survive this sync and be cleared by the next one.
  player->Data().level = 2;
  player->Save();
  cloud_.ReleasePath(kSave);
  Ends(sync);
  EXPECT_TRUE(player->DataFile()->ModifiedSinceSync.IsSet());

  auto next = player->Sync();
  Ends(next);
  EXPECT_FALSE(player->DataFile()->ModifiedSinceSync.IsSet());

  player->Save();
  // The identical reply counts as a successful sync but does not clear the mark. The script covers
  // one request, so the following sync uploads again and gets a normal answer.
  cloud_.FailWith(kSave, "ERR_STORAGE_FILE_IDENTICAL");
  auto identical = player->Sync();
  Ends(identical);
  EXPECT_TRUE(player->DataFile()->ModifiedSinceSync.IsSet());
  const std::size_t uploads = cloud_.Requests(kSave).size();
  auto after = player->Sync();
  Ends(after);
  EXPECT_EQ(cloud_.Requests(kSave).size(), uploads + 1);

  // A save error other than the identical one is not swallowed: it faults the sync.
  cloud_.FailWith(kSave, "ERR_SOMETHING_ELSE");
  player->Save();
  auto failing = player->Sync();
  Finish(failing);
  EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(PlayerSyncTest, APlayerLetGoDuringAHeldDownloadWritesAndUploadsNothing) {
  auto& s = NewService();
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  const auto [binary, otherGuid] = OtherDevicesBinary(Record{"Cloud", 30, {}});
  cloud_.Put("Profile.Save", binary, DeviceMetadata(otherGuid));
  cloud_.HoldPath(kLoad);
  const std::size_t loads = cloud_.Requests(kLoad).size();
  auto sync = player->Sync();
  // The metadata load is not held, but the full load is. Starting from n loads, the metadata
  // request makes n + 1 and the download n + 2, so this condition means the download is waiting.
  PumpUntil([&] { return cloud_.Requests(kLoad).size() > loads + 1; });
  // The player is let go before the release, so the reply arrives for a sync that may no longer
  // act on it.
  s.Clear();
  EXPECT_TRUE(player->Deactivated());
  cloud_.ReleasePath(kLoad);
  Finish(sync);
  EXPECT_FALSE(sync.IsCompletedSuccessfully());
  Settle();
  EXPECT_FALSE(player->HasData());
  EXPECT_FALSE(fs::exists(player->DataFile()->File.SaveStrategy().MainPath()));
  // The other device's GUID is still in the metadata, which shows that no upload replaced the
  // copy.
  EXPECT_EQ(cloud_.Get("Profile.Save")->metadata, DeviceMetadata(otherGuid));
}

}  // namespace
}  // namespace SdkTests

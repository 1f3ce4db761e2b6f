// The bundle start-up sequence against a loopback server: cache clean-up, the size query, the
// player's confirmation, reachability, downloads with their checks and retries.
#include "engine/assets/JsonAssets.h"
#include "tests/assets/bundles/BundleTestSupport.h"

namespace {

using namespace bundle_test;
using Quorbit::BundleCache;
using Quorbit::BundleFile;
using Quorbit::BundleLoader;
using State = BundleLoader::State;

// Each file takes a header block and one padded data block, and the end adds 1024 bytes, so the
// archive is 3072 bytes long. Tests below rely on this layout when they alter or shorten it.
std::string SampleBundle() { return Tar({TarEntry("Levels/one.json", "{\"n\":1}"), TarEntry("readme.txt", "hi")}); }

class BundleLoaderTest : public BundleTest {
 protected:
  // Starts the sequence with callbacks that record what they are told. The confirmation notes the
  // byte count and finishes at once, like a player who accepts; without it an empty function is
  // passed, and the sequence still reports WaitingForConfirmation but goes on by itself.
  engine::Task<std::int64_t> Start(bool withConfirmation = true) {
    BundleLoader::ConfirmDownload confirm;
    if (withConfirmation) {
      confirm = [this](std::int64_t bytes) -> engine::Task<> {
        confirmedBytes.push_back(bytes);
        co_return;
      };
    }
    return BundleLoader::LoadBundlesAsync([this](State s) { states.push_back(s); }, confirm,
                                          [this](float p) { progress.push_back(p); });
  }
  std::size_t Count(State s) const { return static_cast<std::size_t>(std::count(states.begin(), states.end(), s)); }

  std::vector<State> states;
  std::vector<float> progress;
  std::vector<std::int64_t> confirmedBytes;
};

TEST_F(BundleLoaderTest, EveryCurrentVersionCachedGoesStraightToDone) {
  const auto levels = Serve("levels", SampleBundle());
  // The version is stored under the same hash that the shipped list names, which is what makes it
  // current.
  BundleCache::Store("levels", levels.hash, Quorbit::ReadBundleArchive(levels.file));
  Ship({levels}, InfosOf({levels}));
  // Offline: a reachability test would wait for ever.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // The value 30 is set only to be recognised later: the sequence changes the sleep timeout while
  // it runs and must put the old one back.
  engine::Screen::SetSleepTimeout(30);

  auto loading = Start();
  Run(2, [&] { return loading.IsCompleted(); });
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  // The result is the number of bytes downloaded, so a start served from the cache gives 0.
  EXPECT_EQ(loading.Result(), 0);
  EXPECT_EQ(states, (std::vector<State>{State::Initialising, State::Done}));
  EXPECT_TRUE(confirmedBytes.empty());
  EXPECT_EQ(Requests(), 0);
  EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
  // A cache that already holds a version means this is not the first start, even though this run
  // downloaded nothing.
  EXPECT_FALSE(BundleLoader::WasFreshInstall());
  EXPECT_TRUE(BundleLoader::HasBundlesCached());
}

TEST_F(BundleLoaderTest, AnUnusableListIsLoggedAndRetriedEveryFiveSeconds) {
  // Three ways to be unusable: for the empty string Ship writes no file at all, the second is not
  // JSON, and the third is valid JSON with a number where the hash should be text.
  for (const char* infos : {"", "{not json", R"({"levels":{"hash":7}})"}) {
    SCOPED_TRACE(infos);
    states.clear();
    log_->entries.clear();
    std::error_code ec;
    // Ship leaves an existing file alone when given an empty string, so the list of the pass
    // before is removed here. On the first pass there is none, and the error code absorbs that.
    fs::remove(data_ / "bundle_infos.json", ec);
    Ship({}, infos);
    engine::Screen::SetSleepTimeout(30);
    auto loading = Start();
    // Stopping at 12.4 s falls between the third try at 10 s and the fourth at 15 s, so a run
    // slightly off in time does not change the counts.
    Run(12.4);
    EXPECT_FALSE(loading.IsCompleted());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    // Tried at 0, 5 and 10 s.
    EXPECT_EQ(log_->Count(engine::LogType::Exception), 3u);
    EXPECT_EQ(states, (std::vector<State>{State::Initialising, State::FailedWaitingForRetry,
                                          State::FailedWaitingForRetry, State::FailedWaitingForRetry}));
    // The list turns up: the next pass goes on.
    Write(data_ / "bundle_infos.json", "{}");
    // Six more seconds reach 18.4 s, which takes in the try at 15 s. An empty list is valid, so
    // with no bundles in the catalogue the sequence ends at Done.
    Run(6, [&] { return loading.IsCompleted(); });
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    EXPECT_EQ(states.back(), State::Done);
    EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
  }
}

TEST_F(BundleLoaderTest, CleanUpKeepsListedHashesUnderAnyNameAndFollowsNoLinks) {
  const std::string h1(32, 'a'), h2(32, 'b'), h3(32, 'c'), h4(32, 'd');
  const std::vector<BundleFile> one{{"f.txt", "x"}};
  // What is kept is decided by hash and not by folder name: h1 is listed as "levels-new", yet it
  // must survive under both "levels" and "renamed", while h2 and h4 are listed nowhere and go.
  BundleCache::Store("levels", h1, one);
  BundleCache::Store("levels", h2, one);
  BundleCache::Store("sounds", h3, one);
  BundleCache::Store("renamed", h1, one);
  BundleCache::Store("unlisted", h4, one);
  // A link out of the cache to a folder that looks like a bundle with an old version.
  const fs::path outside = root_ / "outside";
  Write(outside / h4 / "keep.txt", "mine");
  // The target holds a folder named h4, an unlisted hash. If the clean-up followed the link, it
  // would take that folder for an old version and delete keep.txt outside the cache.
  fs::create_directory_symlink(outside, BundleCache::Root() / "linked");

  EXPECT_TRUE(BundleLoader::WasFreshInstall() == false);
  Quorbit::BundleInfoMap infos{{"levels-new", {h1, 1}}, {"sounds", {h3, 1}}};
  auto clearing = BundleLoader::ClearBundleCacheAsync(infos);
  EXPECT_FALSE(clearing.IsCompleted()) << "waits a frame";
  Run(0.1, [&] { return clearing.IsCompleted(); });
  ASSERT_TRUE(clearing.IsCompletedSuccessfully());
  EXPECT_EQ(BundleCache::CachedVersions("levels"), std::vector<std::string>{h1});
  EXPECT_EQ(BundleCache::CachedVersions("sounds"), std::vector<std::string>{h3});
  EXPECT_EQ(BundleCache::CachedVersions("renamed"), std::vector<std::string>{h1});
  EXPECT_TRUE(BundleCache::CachedVersions("unlisted").empty());
  EXPECT_TRUE(fs::exists(outside / h4 / "keep.txt"));
  // The link must not pass for a bundle either, so no versions are reported under its name.
  EXPECT_TRUE(BundleCache::CachedVersions("linked").empty());
}

TEST_F(BundleLoaderTest, OfflineDownloadWaitsForAConnectionThenUnpacks) {
  const auto levels = Serve("levels", SampleBundle());
  // This file must exist before Ship builds the catalogue, so that the readme.txt inside the
  // bundle meets a path that is already taken.
  Write(data_ / "readme.txt", "shipped");
  Ship({levels}, InfosOf({levels}));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  EXPECT_TRUE(BundleLoader::WasFreshInstall());

  auto loading = Start();
  // The connection is tested about once a second, so 3.2 s lies just after a test. The half second
  // further down ends near 3.7 s, before the next one.
  Run(3.2);
  EXPECT_EQ(states, (std::vector<State>{State::Initialising, State::WaitingForConfirmation,
                                        State::WaitingForConnection}));
  // The player is asked about the size of the archive as served, not the size of the files
  // unpacked from it.
  EXPECT_EQ(confirmedBytes, std::vector<std::int64_t>{static_cast<std::int64_t>(levels.file.size())});
  EXPECT_EQ(Requests(), 0);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Tested once a second: the connection is seen at the next test, not at once.
  Run(0.5);
  EXPECT_EQ(states.back(), State::WaitingForConnection);
  // Steps of 10 ms in place of 50 give the real server five times as many real pauses for the same
  // fake time, so a request can finish before the fake seconds run out.
  Run(5, [&] { return loading.IsCompleted(); }, 10);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  EXPECT_EQ(loading.Result(), static_cast<std::int64_t>(levels.file.size()));
  EXPECT_EQ(states, (std::vector<State>{State::Initialising, State::WaitingForConfirmation,
                                        State::WaitingForConnection, State::Downloading, State::Done}));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0f);
  for (float p : progress) EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << p;
  // Both files are unpacked, the clashing readme.txt too; the clash is settled in the catalogue,
  // where the shipped file keeps its path.
  EXPECT_EQ(FilesUnder(BundleCache::VersionFolder("levels", levels.hash)),
            (std::vector<std::string>{"Levels/one.json", "readme.txt"}));
  // Its files load like shipped content.
  EXPECT_EQ(engine::Assets::LoadJson("Levels/one.json").dump(), "{\"n\":1}");
  EXPECT_EQ(engine::Assets::TryLoadText("readme.txt").value_or(""), "shipped");
  EXPECT_TRUE(log_->Contains(engine::LogType::Warning, "\"readme.txt\" is already in the catalogue"));
  // Now cached: the next start asks for nothing.
  states.clear();
  auto again = Start();
  Run(1, [&] { return again.IsCompleted(); });
  // Nothing was downloaded this time, and neither confirmation nor connection shows among the
  // states.
  EXPECT_EQ(again.Result(), 0);
  EXPECT_EQ(states, (std::vector<State>{State::Initialising, State::Done}));
}

TEST_F(BundleLoaderTest, TwoFailedDownloadsAreRetriedWithoutAskingAgain) {
  const auto levels = Serve("levels", SampleBundle());
  Ship({levels}, InfosOf({levels}));
  // The first two requests are answered with status 500 and the third with the file, which makes
  // the three requests counted below.
  FailNext(2);
  auto loading = Start(/*withConfirmation=*/false);
  Run(15, [&] { return loading.IsCompleted(); }, 20);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  EXPECT_EQ(loading.Result(), static_cast<std::int64_t>(levels.file.size()));
  // Confirmation and connection appear once each: a failed download returns to Downloading, not to
  // the start of the sequence.
  EXPECT_EQ(states, (std::vector<State>{State::Initialising, State::WaitingForConfirmation,
                                        State::WaitingForConnection, State::Downloading,
                                        State::FailedWaitingForRetry, State::Downloading,
                                        State::FailedWaitingForRetry, State::Downloading, State::Done}));
  // Each try reports progress from 0 again, so there are at least three zeros. More are allowed,
  // since a try may report 0 repeatedly.
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 0.0f) >= 3, true);
  EXPECT_EQ(Requests(), 3);
  EXPECT_EQ(log_->Count(engine::LogType::Warning) >= 2, true);
  // A failed download is logged as a warning, whereas an unusable list is logged as an exception.
  EXPECT_EQ(log_->Count(engine::LogType::Exception), 0u);
}

// Bundles that must not be kept: each download fails, nothing is unpacked, nothing outside the
// cache root appears.
TEST_F(BundleLoaderTest, BadBundlesAreDiscardedAndNothingIsWrittenOutside) {
  const std::string good = SampleBundle();
  std::string tampered = good;
  // Byte 600 lies in the first data block, 88 bytes in, past the 7 bytes of JSON. Only padding
  // changes, so the unpacked files would look right and the hash alone gives it away.
  tampered[600] ^= 1;
  struct Case {
    const char* what;
    std::string served;
    bool listTrueHash;  // list the served file's own hash and size (the check passes)
    const char* error;
  } cases[] = {
      {"tampered", tampered, false, "hash does not match"},
      {"short", good.substr(0, good.size() - 512), false, "expected"},
      {"climbing entry", Tar({TarEntry("ok.txt", "1"), TarEntry("../x", "2")}), true, "leaves the bundle"},
      {"absolute entry", Tar({TarEntry("/tmp/x", "2")}), true, "leaves the bundle"},
      {"link entry", Tar({TarEntry("ok.txt", "1"), TarEntry("evil", "", '2', "/etc/passwd")}), true, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quorbit::BundleLoader::ResetForTests();
    // With listTrueHash the list describes the served file itself, so size and hash pass and
    // reading the archive must refuse it. Otherwise the list describes the good bundle and the
    // download has to fail that check.
    const auto expected = c.listTrueHash ? Served{"levels", c.served, BundleCache::HashOf(c.served)}
                                         : Served{"levels", good, BundleCache::HashOf(good)};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      files_.clear();
      // The file is placed under the listed hash because the request is built from it. Serve
      // cannot be used here, as it files content under the content's own hash.
      files_["levels/" + expected.hash] = c.served;
    }
    Ship({expected}, InfosOf({expected}));
    auto loading = Start(false);
    // The run stops at the first failure, before a retry can add states of its own.
    Run(1, [&] { return Count(State::FailedWaitingForRetry) > 0; }, 10);
    EXPECT_EQ(states.back(), State::FailedWaitingForRetry);
    EXPECT_TRUE(log_->Contains(engine::LogType::Warning, c.error));
    EXPECT_TRUE(BundleCache::CachedVersions("levels").empty());
    // The two are Bundles.json and bundle_infos.json, both written by Ship.
    EXPECT_EQ(FilesUnder(root_ / "data").size(), 2u) << "only the shipped two files";
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_FALSE(fs::exists(persistent_ / "BundleCache" / "x"));
    // Some archives hold a good ok.txt ahead of the bad entry, so this also shows that an archive
    // is refused whole and not unpacked up to the fault.
    EXPECT_EQ(FilesUnder(persistent_), std::vector<std::string>{}) << "no partial files left";
    states.clear();
    log_->entries.clear();
    engine::WebRequest::ResetForTests();
  }
}

TEST_F(BundleLoaderTest, ABundleMissingFromTheShippedListFailsNamingIt) {
  const auto levels = Serve("levels", SampleBundle());
  // The catalogue knows the bundle but the shipped list is empty, so there is no hash to check a
  // download against. It must fail before a request is sent.
  Ship({levels}, "{}");
  auto loading = Start(false);
  Run(1, [&] { return Count(State::FailedWaitingForRetry) > 0; }, 10);
  EXPECT_TRUE(log_->Contains(engine::LogType::Warning, "Bundle \"levels\" is not in the shipped bundle list"));
  EXPECT_EQ(Requests(), 0);
}

TEST_F(BundleLoaderTest, BundleCatalogueFaultsMeanNoRemote) {
  Write(data_ / "Data/Settings/Bundles.json", "{\"remoteRoot\": 5}");
  // Write changes only the disk, so the asset catalogue is built again before Initialise reads the
  // new settings.
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(data_)));
  Quorbit::AddressableBundles::Initialise();
  EXPECT_TRUE(log_->Contains(engine::LogType::Error, "Bundles.json"));
  EXPECT_TRUE(Quorbit::AddressableBundles::Catalogue().remoteRoot.empty());

  // The log is emptied so that the next check cannot be met by the error of the first half.
  log_->entries.clear();
  Write(data_ / "Data/Settings/Bundles.json", R"({"remoteRoot":"http://cdn.example.com/b","bundles":{}})");
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(data_)));
  Quorbit::AddressableBundles::Initialise();
  EXPECT_TRUE(log_->Contains(engine::LogType::Error, "is not https"));
  EXPECT_TRUE(Quorbit::AddressableBundles::Catalogue().remoteRoot.empty());

  struct Remote {
    const char* url;
    // Any host will do over https, but plain http is accepted for a loopback host only. That host
    // must match whole, not just at its beginning, and an address with no host is refused.
    bool allowed;
  } remotes[] = {{"https://cdn.example.com/b", true}, {"http://127.0.0.1:8080/b", true}, {"http://localhost/b", true},
                 {"http://[::1]:9/b", true},          {"http://127.0.0.1.evil.com/b", false},
                 {"http://example.com", false},      {"ftp://127.0.0.1/b", false}, {"https://", false},
                 // The host libcurl connects to is the one after the user name.
                 {"http://localhost:1@cdn.example.com/b", false}, {"http://127.0.0.1@cdn.example.com/b", false}};
  for (const auto& r : remotes) EXPECT_EQ(Quorbit::BundleCatalogue::IsAllowedRemote(r.url), r.allowed) << r.url;
}

// The state callback of a caller going away mid-download (the first scene unloaded) starts the
// sequence again; the dropped download's late answer touches nothing, and the new one completes.
TEST_F(BundleLoaderTest, ADownloadDroppedMidwayAndARestartFromTheCallback) {
  const auto levels = Serve("levels", SampleBundle());
  Ship({levels}, InfosOf({levels}));
  // The downloads below are started directly and not through LoadBundlesAsync, so the catalogue
  // has to be initialised by hand.
  Quorbit::AddressableBundles::Initialise();
  BundleLoader::SetShippedList(Quorbit::BundleInfoMap{{"levels", {levels.hash, static_cast<std::int64_t>(levels.file.size())}}});
  {
    // The empty list passed here is the one that counts: the list set on the loader just above
    // does not stand in for it.
    auto dropped = Quorbit::AddressableBundles::DownloadDependencies({"levels/Key"}, {});
    EXPECT_TRUE(dropped->isDone()) << "nothing shipped to check against: fails at once";
    EXPECT_FALSE(dropped->succeeded());
  }
  {
    Quorbit::BundleInfoMap shipped{{"levels", {levels.hash, static_cast<std::int64_t>(levels.file.size())}}};
    auto dropped = Quorbit::AddressableBundles::DownloadDependencies({"levels/Key"}, shipped);
    EXPECT_FALSE(dropped->isDone());
  }  // released while its request runs
  // Waits until the server's answer has been dealt with or dropped, so the check that follows is
  // not merely too early.
  Run(1, [] { return engine::WebRequest::RunningCount() == 0; }, 10);
  EXPECT_TRUE(BundleCache::CachedVersions("levels").empty()) << "a dropped download keeps nothing";

  // The task stays empty until the callback assigns it, which is why the wait below tests it as a
  // bool before asking whether it is completed.
  engine::Task<std::int64_t> restarted;
  bool restartedOnce = false;
  auto first = BundleLoader::LoadBundlesAsync(
      [&](State s) {
        states.push_back(s);
        // The flag allows a single restart, even if the first sequence reports Downloading again
        // after a failure.
        if (s == State::Downloading && !restartedOnce) {
          restartedOnce = true;
          // The restart begins inside the callback, so the first sequence is still on the stack.
          // Both then add to the same states, whose mixed order is not checked.
          restarted = Start(false);
        }
      },
      nullptr, nullptr);
  Run(5, [&] { return first.IsCompleted() && static_cast<bool>(restarted) && restarted.IsCompleted(); }, 10);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(restarted.IsCompletedSuccessfully());
  EXPECT_EQ(first.Result(), static_cast<std::int64_t>(levels.file.size()));
  // Two sequences fetched the same bundle, yet one version with one set of files must remain, and
  // neither may fail because the other stored it first.
  EXPECT_EQ(BundleCache::CachedVersions("levels"), std::vector<std::string>{levels.hash});
  EXPECT_EQ(FilesUnder(BundleCache::VersionFolder("levels", levels.hash)),
            (std::vector<std::string>{"Levels/one.json", "readme.txt"}));
}

TEST_F(BundleLoaderTest, WaitForSecondsTruncatesToMilliseconds) {
  // 0.0109 s is 10.9 ms and is cut to 10 ms: still waiting at 9.9, done at 10.0. Rounding up to 11
  // would leave the last check waiting.
  auto wait = BundleLoader::WaitForSecondsAsync(0.0109f);
  clock_->AdvanceMilliseconds(9.9);
  engine::MainThread::Pump();
  EXPECT_FALSE(wait.IsCompleted());
  clock_->AdvanceMilliseconds(0.1);
  engine::MainThread::Pump();
  EXPECT_TRUE(wait.IsCompleted());
}

}  // namespace

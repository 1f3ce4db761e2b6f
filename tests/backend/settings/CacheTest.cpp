// The keyed download cache, the conditional GET and the stored copies: shared downloads, time
// to live, revalidation, offline starts, stored-copy layout, refused documents and disk errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "src/backend/settings/Cache.h"
#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/InternetException.h"
#include "src/backend/transport/UwrHttpRequestFactory.h"
#include "tests/backend/transport/FakeVantuService.h"
#include "tests/backend/transport/TransportTestSupport.h"

namespace Tessaro {
namespace {

using TessaroTest::FakeVantuService;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A loader whose answers the test completes by hand.
class ManualLoader : public DataLoader {
 public:
  struct Call {
    std::string key;
    std::optional<DataAndEtag> existing;
    engine::TaskCompletionSource<DataAndEtag> source;
  };
  // Keeps what the cache passed in, so tests can see which tag and bytes it offered for
  // revalidation. The task stays pending until the test completes the source. A later call may
  // move the vector's elements, so tests reach them by index instead of holding references.
  engine::Task<DataAndEtag> Get(std::string dataKey, std::optional<DataAndEtag> existing) override {
    calls.push_back({std::move(dataKey), std::move(existing), {}});
    return calls.back().source.Task();
  }
  std::vector<Call> calls;
};

class TaskCacheTest : public TessaroTest::MainThreadTest {};

// The second Get comes while the first is still pending, so it must join that download: one loader
// call, and one result that completes both tasks.
TEST_F(TaskCacheTest, OverlappingRequestsShareOneDownload) {
  TaskCache cache;
  auto loader = std::make_shared<ManualLoader>();
  auto a = cache.Get("k", 1.0f, loader);
  auto b = cache.Get("k", 1.0f, loader);
  ASSERT_EQ(loader->calls.size(), 1u);
  loader->calls[0].source.TrySetResult(DataAndEtag{B("one"), "e1"});
  ASSERT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());
  EXPECT_EQ(a.Result(), B("one"));
  EXPECT_EQ(b.Result(), B("one"));
}

// The time to live is given in minutes, so 1.0 means 60 seconds. The test walks one entry through
// fresh, expired, revalidated and expired again, and counts loader calls to see when the cache
// went out.
TEST_F(TaskCacheTest, WithinTtlNoLoadAfterItRevalidatesWithTheEtag) {
  TaskCache cache;
  auto loader = std::make_shared<ManualLoader>();
  auto first = cache.GetCacheEntry("k", 1.0f, loader);
  loader->calls[0].source.TrySetResult(DataAndEtag{B("one"), "e1"});
  clock_->AdvanceSeconds(59);
  auto second = cache.GetCacheEntry("k", 1.0f, loader);
  EXPECT_EQ(loader->calls.size(), 1u);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  // 60 seconds less the 59 that passed leaves exactly one.
  EXPECT_EQ(second.Result()->TTLRemaining().Ticks(), Quorbit::TimeSpan::TicksPerSecond);

  // Now 61 seconds have passed. The remaining time stops at zero instead of turning negative.
  clock_->AdvanceSeconds(2);
  EXPECT_TRUE(second.Result()->Expired());
  EXPECT_EQ(second.Result()->TTLRemaining().Ticks(), 0);
  auto third = cache.GetCacheEntry("k", 1.0f, loader);
  ASSERT_EQ(loader->calls.size(), 2u);
  ASSERT_TRUE(loader->calls[1].existing);
  EXPECT_EQ(loader->calls[1].existing->Etag, "e1");
  EXPECT_EQ(loader->calls[1].existing->Data, B("one"));
  // Hands back the same bytes and tag, as a loader does when the server reports no change.
  loader->calls[1].source.TrySetResult(*loader->calls[1].existing);
  ASSERT_TRUE(third.IsCompletedSuccessfully());
  EXPECT_FALSE(third.Result()->Expired());  // the time to live starts anew
  // skipExpirationCheck answers from memory even when expired.
  clock_->AdvanceSeconds(120);
  auto fourth = cache.GetCacheEntry("k", 1.0f, loader, true);
  EXPECT_EQ(loader->calls.size(), 2u);
}

// A failed download must not stay in the cache, or every later Get would receive the same error.
// Nothing was ever loaded, so the retry has no existing copy to offer.
TEST_F(TaskCacheTest, AFailedDownloadIsTriedAgain) {
  TaskCache cache;
  auto loader = std::make_shared<ManualLoader>();
  auto first = cache.Get("k", 1.0f, loader);
  loader->calls[0].source.TrySetException(std::make_exception_ptr(NetworkException("u", "Timeout")));
  EXPECT_TRUE(first.IsFaulted());
  auto second = cache.Get("k", 1.0f, loader);
  ASSERT_EQ(loader->calls.size(), 2u);
  EXPECT_FALSE(loader->calls[1].existing);
  loader->calls[1].source.TrySetResult(DataAndEtag{B("two"), std::nullopt});
  EXPECT_EQ(second.Result(), B("two"));
}

TEST_F(TaskCacheTest, ValueIsACopyAndDeleteForgets) {
  TaskCache cache;
  auto loader = std::make_shared<ManualLoader>();
  auto e = cache.GetCacheEntry("skuSettings-a-PRODUCTION", 1.0f, loader);
  loader->calls[0].source.TrySetResult(DataAndEtag{B("abc"), "x"});
  // Changing the returned bytes must leave the entry as it was, since the entry is shared by
  // everyone who asks for the key.
  Bytes v = e.Result()->Value();
  v[0] = 'z';
  EXPECT_EQ(e.Result()->Value(), B("abc"));
  auto r = cache.GetCacheEntry("skuRedirects-PRODUCTION", 1.0f, loader);
  auto s = cache.GetCacheEntry("skuSettings-b-STAGING", 1.0f, loader);
  // Removes entries that match both the leading name and the environment. Of the three keys only
  // skuSettings-b-STAGING does: the first has another environment and skuRedirects another name.
  // Two stay, one of them still downloading, so pending entries count as well.
  cache.Delete("skuSettings", "STAGING");
  EXPECT_EQ(cache.Count(), 2u);
  // The result tells whether the key was there, so deleting it again gives false.
  EXPECT_TRUE(cache.Delete("skuRedirects-PRODUCTION"));
  EXPECT_FALSE(cache.Delete("skuRedirects-PRODUCTION"));
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  // Completes downloads whose entries are already gone, which must do no harm. The first source
  // has its result already, and TrySetResult leaves that one alone.
  for (auto& c : loader->calls) c.source.TrySetResult(DataAndEtag{});
}

// The task must outlive the cache that started it: the completion arrives after the cache is
// destroyed, so it may not touch the cache and still has to deliver the bytes.
TEST_F(TaskCacheTest, CacheGoneWhileADownloadRuns) {
  auto loader = std::make_shared<ManualLoader>();
  engine::Task<Bytes> pending;
  {
    TaskCache cache;
    pending = cache.Get("k", 1.0f, loader);
  }
  loader->calls[0].source.TrySetResult(DataAndEtag{B("late"), std::nullopt});
  ASSERT_TRUE(pending.IsCompletedSuccessfully());
  EXPECT_EQ(pending.Result(), B("late"));
}

// The storage-backed loader against a loopback CDN.
class StoredLoaderTest : public TessaroTest::MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    // A random suffix keeps test processes that run at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("quorbit-kvs-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_);
  }
  void TearDown() override {
    MainThreadTest::TearDown();
    std::error_code ec;
    // Gives the owner full rights again first, since remove_all can't empty a folder that it may
    // not write to. Errors go into ec because tests that never store anything have no www-cache
    // folder.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
    std::filesystem::permissions(root_ / "kvs" / "www-cache", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }
  std::shared_ptr<LocalStorageBackedHttpDataLoader> Loader(const std::string& url) {
    auto l = std::make_shared<LocalStorageBackedHttpDataLoader>(url, root_.string());
    l->SetUp(ContentEncoding::ANY, ContentEncoding::ANY, true, Quorbit::TimeSpan::Zero);
    return l;
  }
  std::filesystem::path File(const std::string& key) const { return root_ / "kvs" / "www-cache" / key; }
  // For downloads that should succeed. Tests that expect a failure pump by themselves and look at
  // the fault, as Result would throw here.
  DataAndEtag Run(engine::Task<DataAndEtag> t) {
    PumpUntilDone(t);
    return t.Result();
  }
  // A port nothing listens on.
  static std::string Offline() {
    // The service lives only until the function returns, so the address was real but its port is
    // closed by the time it is used.
    FakeVantuService gone;
    return gone.BaseUrl() + "/doc";
  }
  std::filesystem::path root_;
};

FakeVantuService::Answer WithEtag(std::string body, std::string etag, int status = 200) {
  FakeVantuService::Answer a;
  a.status = status;
  a.body = std::move(body);
  a.headers.push_back({"ETag", std::move(etag)});
  a.contentType = "application/octet-stream";
  return a;
}

TEST_F(StoredLoaderTest, StoresAScrambledCopyAndRewritesItOnlyOnANewEtag) {
  FakeVantuService cdn;
  std::string etag = "\"v1\"";
  // Captures etag by reference, so assigning to the variable later changes what the server answers
  // next.
  cdn.On("/doc", [&](const FakeVantuService::Recorded&) { return WithEtag("body", etag); });
  auto loader = Loader(cdn.BaseUrl() + "/doc");
  DataAndEtag got = Run(loader->Get("skuRedirects-PRODUCTION", std::nullopt));
  EXPECT_EQ(got.Data, B("body"));
  EXPECT_EQ(got.Etag, "\"v1\"");

  std::ifstream in(File("skuRedirects-PRODUCTION"), std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file decrypts to a small JSON record with the data as base64 and the tag including its own
  // quotes. The exact text is checked because copies already on disk must stay readable.
  EXPECT_EQ(TheRealDorvekCypher::Decrypt(raw, true), R"({"Data":"Ym9keQ==","Etag":"\"v1\""})");
  struct stat st {};
  ASSERT_EQ(::stat(File("skuRedirects-PRODUCTION").c_str(), &st), 0);
  // Readable and writable by the owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The stored copy's tag goes out as If-None-Match; the same tag leaves the file alone.
  const auto before = std::filesystem::last_write_time(File("skuRedirects-PRODUCTION"));
  // Moves the file's time back an hour so that a rewrite would show even where file times are
  // coarse. The time is then read back, because the file system may have rounded it.
  std::filesystem::last_write_time(File("skuRedirects-PRODUCTION"), before - std::chrono::hours(1));
  const auto aged = std::filesystem::last_write_time(File("skuRedirects-PRODUCTION"));
  Run(loader->Get("skuRedirects-PRODUCTION", std::nullopt));
  EXPECT_EQ(cdn.Requests().back().headers["if-none-match"], "\"v1\"");
  EXPECT_EQ(std::filesystem::last_write_time(File("skuRedirects-PRODUCTION")), aged);

  // The body stays the same and only the tag changes, so the rewrite is decided by the tag alone.
  etag = "\"v2\"";
  Run(loader->Get("skuRedirects-PRODUCTION", std::nullopt));
  EXPECT_NE(std::filesystem::last_write_time(File("skuRedirects-PRODUCTION")), aged);
  EXPECT_EQ(loader->LoadStored("skuRedirects-PRODUCTION")->Etag, "\"v2\"");
}

TEST_F(StoredLoaderTest, NotModifiedKeepsTheKnownBytes) {
  FakeVantuService cdn;
  // The first request has no tag and gets the body. The second carries the stored tag and gets a
  // 304 with an empty body, so the expected bytes can only come from the stored copy.
  cdn.On("/doc", [](const FakeVantuService::Recorded& r) {
    return r.headers.count("if-none-match") ? WithEtag("", "\"v1\"", 304) : WithEtag("fresh", "\"v1\"");
  });
  auto loader = Loader(cdn.BaseUrl() + "/doc");
  Run(loader->Get("k", std::nullopt));
  DataAndEtag again = Run(loader->Get("k", std::nullopt));
  EXPECT_EQ(again.Data, B("fresh"));
  // Two requests show that the copy was confirmed with the server, not simply served from disk.
  EXPECT_EQ(cdn.RequestCount(), 2u);
}

TEST_F(StoredLoaderTest, OfflineServesTheStoredCopyElseFails) {
  auto offline = Loader(Offline());
  // With no stored copy there is nothing to fall back on, so the network error reaches the caller.
  auto none = offline->Get("k", std::nullopt);
  PumpUntilDone(none);
  EXPECT_TRUE(FaultOf<NetworkException>(none));

  offline->Store("k", DataAndEtag{B("kept"), "\"e\""});
  EXPECT_EQ(Run(offline->Get("k", std::nullopt)).Data, B("kept"));
}

// The fallback is for an unreachable server only. A 404 is a real answer, so it is passed on even
// though a copy exists, and that copy isn't deleted.
TEST_F(StoredLoaderTest, StatusErrorsReachTheCallerEvenWithACopy) {
  FakeVantuService cdn;
  cdn.On("/doc", [](const FakeVantuService::Recorded&) { return WithEtag("gone", "\"x\"", 404); });
  auto loader = Loader(cdn.BaseUrl() + "/doc");
  loader->Store("k", DataAndEtag{B("kept"), "\"e\""});
  auto t = loader->Get("k", std::nullopt);
  PumpUntilDone(t);
  auto e = FaultOf<NotFoundException>(t);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->StatusCode(), 404);
  EXPECT_EQ(loader->LoadStored("k")->Data, B("kept"));
}

// An unreadable copy must count as absent, not raise an error. Each case fails at a different
// stage: a record that was never encrypted, one flipped bit, valid encryption around an array
// instead of the record, data that isn't base64, and a file too short to hold anything.
TEST_F(StoredLoaderTest, DamagedCopiesCountAsNone) {
  auto loader = Loader(Offline());
  // Opening an ofstream doesn't create missing folders, so the cache folder has to exist first.
  std::filesystem::create_directories(File("x").parent_path());
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"plain", B(R"({"Data":"a2VwdA==","Etag":null})")},
      {"bad crc", [] { auto b = TheRealDorvekCypher::Encrypt(std::string_view(R"({"Data":"a2VwdA==","Etag":null})")); b[20] ^= 1; return b; }()},
      {"not the record", TheRealDorvekCypher::Encrypt(std::string_view("[1,2]"))},
      {"bad base64", TheRealDorvekCypher::Encrypt(std::string_view(R"({"Data":"@@","Etag":null})"))},
      {"short", B("ZTD")},
  };
  for (const auto& c : cases) {
    // Opening the file truncates it, so each case replaces the one before. The temporary stream
    // closes at the end of the statement, so the bytes are written before LoadStored reads them.
    std::ofstream(File("k"), std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_FALSE(loader->LoadStored("k")) << c.name;
  }
}

TEST_F(StoredLoaderTest, ARefusedDownloadKeepsTheCheckedCopy) {
  FakeVantuService cdn;
  cdn.On("/doc", [](const FakeVantuService::Recorded&) { return WithEtag("bad", "\"new\""); });
  auto loader = Loader(cdn.BaseUrl() + "/doc");
  // Refuses by throwing; returning normally means that the document is accepted.
  loader->SetValidator([](const DataAndEtag& d) {
    if (d.Data != B("good")) throw std::runtime_error("signature doesn't match");
  });
  // Without a checked copy the refusal reaches the caller and nothing is stored.
  auto first = loader->Get("k", std::nullopt);
  PumpUntilDone(first);
  ASSERT_TRUE(first.IsFaulted());
  EXPECT_FALSE(std::filesystem::exists(File("k")));

  // Now a good copy exists, so the refused download is replaced by it and the call succeeds.
  loader->Store("k", DataAndEtag{B("good"), "\"old\""});
  DataAndEtag got = Run(loader->Get("k", std::nullopt));
  EXPECT_EQ(got.Data, B("good"));
  // The old tag must stay with the old bytes. Stored under the new tag, they would be confirmed by
  // the next 304 as a document that was in fact refused.
  EXPECT_EQ(loader->LoadStored("k")->Etag, "\"old\"");
}

// A store whose disk is full.
class FullStorage : public LocalKeyValueStorage {
 public:
  std::optional<Bytes> Load(const std::string&) override { return std::nullopt; }
  void Save(const std::string&, std::span<const std::uint8_t>) override {
    throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "cannot write k");
  }
};

// Storing the copy is a side step: when Save throws, the downloaded bytes still reach the caller.
TEST_F(StoredLoaderTest, AFailedCopyWriteStillReturnsFreshData) {
  FakeVantuService cdn;
  cdn.On("/doc", [](const FakeVantuService::Recorded&) { return WithEtag("fresh", "\"v\""); });
  auto loader = std::make_shared<LocalStorageBackedHttpDataLoader>(cdn.BaseUrl() + "/doc", std::make_shared<FullStorage>());
  EXPECT_EQ(Run(loader->Get("k", std::nullopt)).Data, B("fresh"));
}

// The key becomes a file name, so an empty key, a parent folder, either kind of slash and an
// embedded zero byte are all refused. The last key gives its length of 3, as the string would
// otherwise end after the a.
TEST_F(StoredLoaderTest, KeysThatWouldLeaveTheFolderAreRefused) {
  auto loader = Loader(Offline());
  for (const std::string& key : {std::string(), std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string("..") ,
                                std::string("a\0b", 3)}) {
    EXPECT_THROW(loader->Get(key, std::nullopt).Result(), std::invalid_argument) << key;
  }
  // The key is checked before anything touches the disk, so not even the outer folder was created.
  EXPECT_FALSE(std::filesystem::exists(root_ / "kvs"));
}

}  // namespace
}  // namespace Tessaro

// The remote settings fetch: file names, the signed wrapper, build selection, the settings tag,
// and whole fetches against the loopback content server (sharing, unchanged documents,
// offline starts, refused documents).
#include <gtest/gtest.h>

#include <stdexcept>

#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/backend/transport/InternetException.h"
#include "tests/backend/settings/SettingsFetchSupport.h"

namespace Tessaro {
namespace {

using namespace TessaroTest;

// Turns a throw into its message so a test can compare it. An empty string stands for no throw, so
// a std::exception with an empty message would look the same; anything not derived from
// std::exception passes through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(SkuSettingsHelperRules, FileNamesAndBuildSelection) {
  EXPECT_EQ(SkuDocumentWriter::FileName(1234, 5678, "live"), "7ccca11a8ace571f893fc17f1214b6df.json");
  const struct {
    const char* doc;
    std::vector<std::string> builds;
    const char* expect;
  } cases[] = {
      {R"({"Default":{"branch":"live"}})", {"1.0"}, "7ccca11a8ace571f893fc17f1214b6df.json"},
      {R"({"Default":{}})", {"1.0"}, "a2842d5a2d022eab834b58eda3c4e2b9.json"},
      {R"({"Default":{"branch":"x"},"1.0":{"branch":"live"}})", {"2.0", "1.0"}, "7ccca11a8ace571f893fc17f1214b6df.json"},
      {R"({"1.0":{"branch":"live"},"2.0":{}})", {"2.0", "1.0"}, "a2842d5a2d022eab834b58eda3c4e2b9.json"},
      {R"({"Default":{"branch":"live"},"1.0":{"branch":"x"}})", {"2.0"}, "7ccca11a8ace571f893fc17f1214b6df.json"},
  };
  // The order of the builds list decides, not the order in the document: with both builds present,
  // "2.0" is asked first and its missing branch gives the a284... name. Default is used only after
  // every listed build has missed, so a later "1.0" still beats it.
  for (const auto& c : cases) EXPECT_EQ(SkuSettingsHelper::GetFileNameFromBranchesInfo(c.doc, 1234, 5678, c.builds), c.expect) << c.doc;
  // With neither a listed build nor Default in the document, the message names just the first
  // build asked for.
  EXPECT_EQ(ErrorOf([] { SkuSettingsHelper::GetFileNameFromBranchesInfo(R"({"1.0":{}})", 1234, 5678, {"2.0", "1.5"}); }),
            "no build matches 2.0");
  // Only the fact of a throw is checked, as the text comes from parsing.
  EXPECT_NE(ErrorOf([] { SkuSettingsHelper::GetFileNameFromBranchesInfo("not json", 1, 2, {"a"}); }), "");
}

TEST(SkuSettingsHelperRules, SignedWrapper) {
  SkuSettingsHelper helper(1234, 5678, kTestSecret, Environments::PRODUCTION);
  const std::string data = R"({"settings":{"cacheLifeInSec":60}})";
  const std::string good = SkuDocumentWriter::SignedWrapper(data, kTestSecret);
  // The fixed digest ties the test's own writer to a known value; otherwise writer and helper
  // could change together and still agree.
  EXPECT_NE(good.find("f9a14ad03f4e47f64db06384002be87eb1b3572d"), std::string::npos);
  EXPECT_EQ(helper.DeserialiseResponseAndCheckSignature(good, true), data);
  EXPECT_EQ(SkuSettingsHelper::StripSettingsTag(helper.DeserialiseResponseAndCheckSignature(good, true)), R"({"cacheLifeInSec":60})");
  const std::string upper = R"({"sig":"F9A14AD03F4E47F64DB06384002BE87EB1B3572D","data":"x"})";
  // A wrapper signed with another secret and one with no sig at all end in the same error, so
  // callers can't tell the two apart by message.
  for (const std::string& bad : {SkuDocumentWriter::SignedWrapper(data, "OTHERSECRET12345"), upper, std::string(R"({"data":"x"})")})
    EXPECT_EQ(ErrorOf([&] { helper.DeserialiseResponseAndCheckSignature(bad, true); }), "signature doesn't match") << bad;
  // With the check switched off, a wrapper without sig still yields its data.
  EXPECT_EQ(helper.DeserialiseResponseAndCheckSignature(R"({"data":"x"})", false), "x");
}

// The tag goes only when the wrapper is complete. Text without it, text lacking the outer closing
// brace and empty text come back unchanged, so callers may pass either form.
TEST(SkuSettingsHelperRules, StripSettingsTag) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{R"({"settings":{"a":1}})", R"({"a":1})"},
               {R"({"settings":{}})", "{}"},
               {R"({"a":1})", R"({"a":1})"},
               {R"({"settings":{"a":1})", R"({"settings":{"a":1})"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(SkuSettingsHelper::StripSettingsTag(c.in), c.out) << c.in;
}

// Both keys end in the environment's name, and the settings key also carries the file name, so
// copies of different files don't overwrite each other.
TEST(SkuSettingsHelperRules, KeysAndUrls) {
  SkuSettingsHelper helper(1234, 5678, kTestSecret, Environments::PRODUCTION);
  EXPECT_EQ(helper.RedirectKey(), "skuRedirects-PRODUCTION");
  EXPECT_EQ(helper.SettingsKey("f.json"), "skuSettings-f.json-PRODUCTION");
}

class SkuFetch : public SettingsFetchTest {
 protected:
  // Runs one fetch for build "1.0" to its end. With the default of 0 minutes a stored entry has
  // already expired, so the service is asked again. A nullopt means unchanged, while a failed
  // fetch throws from Result().
  std::optional<std::string> Fetch(SkuSettingsHelper& h, bool nullIfUnchanged = false, float minutes = 0.0f) {
    auto t = h.RetrieveByBuild("1.0", minutes, true, nullIfUnchanged);
    PumpUntilDone(t);
    return t.Result();
  }
};

TEST_F(SkuFetch, FetchesTheUnwrappedSettingsAndReportsUnchanged) {
  Serve("live", R"({"cacheLifeInSec":60})");
  SkuSettingsHelper helper(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  EXPECT_EQ(Fetch(helper), R"({"cacheLifeInSec":60})");
  EXPECT_EQ(helper.PreviousEtag(), "\"s1\"");
  // Expired at once (0 minutes): revalidated, the same etag counts as unchanged.
  EXPECT_EQ(Fetch(helper, true), std::nullopt);
  // The same etag again, but without nullIfUnchanged the caller gets the full text.
  EXPECT_EQ(Fetch(helper, false), R"({"cacheLifeInSec":60})");
  EXPECT_EQ(cdn_.Requests().back().headers["if-none-match"], "\"s1\"");
  // Stored copies: both keys, scrambled.
  EXPECT_TRUE(std::filesystem::exists(root_ / "kvs/www-cache/skuRedirects-PRODUCTION"));
  EXPECT_TRUE(std::filesystem::exists(root_ / ("kvs/www-cache/skuSettings-" + SkuDocumentWriter::FileName(kAppId, kSkuId, "live") + "-PRODUCTION")));
}

// The second call starts before the main thread is pumped, so the first is still pending and both
// can share its two requests.
TEST_F(SkuFetch, OverlappingFetchesShareAndWithinTtlNothingIsAsked) {
  Serve("live", R"({"a":1})");
  SkuSettingsHelper helper(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  auto a = helper.RetrieveByBuild("1.0", 5.0f, true, false);
  auto b = helper.RetrieveByBuild("1.0", 5.0f, true, false);
  PumpUntilDone(a);
  PumpUntilDone(b);
  EXPECT_EQ(a.Result(), b.Result());
  EXPECT_EQ(CountOf(RedirectPath()), 1u);
  EXPECT_EQ(CountOf(SettingsPath("live")), 1u);
  // Five minutes have not passed, so the stored entry answers without a request, and its etag
  // equals the one last handed out. The count below therefore stays at 2: one redirect and one
  // settings document.
  EXPECT_EQ(Fetch(helper, true, 5.0f), std::nullopt);  // same entry, same etag
  EXPECT_EQ(cdn_.RequestCount(), 2u);
}

// Two missing etags compare equal, so a plain comparison would report the second fetch as
// unchanged and hide possibly new content.
TEST_F(SkuFetch, AnEmptyEtagNeverCountsAsUnchanged) {
  Serve("live", R"({"a":1})", "");
  SkuSettingsHelper helper(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  EXPECT_TRUE(Fetch(helper, true));
  EXPECT_TRUE(Fetch(helper, true));
}

TEST_F(SkuFetch, OfflineStartUsesTheStoredCopies) {
  Serve("live", R"({"a":1})");
  {
    SkuSettingsHelper first(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
    EXPECT_TRUE(Fetch(first));
  }
  // The temporary service is destroyed before PointAt receives its address, so nothing answers
  // there any more.
  PointAt([] {
    FakeVantuService gone;
    return gone.BaseUrl();
  }());
  // A new helper carries over none of the first one's members, as after a restart; the text has to
  // come from the stored copies.
  SkuSettingsHelper second(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  EXPECT_EQ(Fetch(second), R"({"a":1})");
}

TEST_F(SkuFetch, RefusedDocumentsKeepTheCheckedCopy) {
  Serve("live", R"({"a":1})");
  {
    SkuSettingsHelper first(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
    EXPECT_TRUE(Fetch(first));
  }
  const std::string bad = SkuDocumentWriter::RedirectDocument(R"({"Default":{"branch":"live"}})", "OTHERSECRET12345");
  // The value 2 differs from the stored 1, so a refused document that slipped through would show
  // in the result.
  const auto scrambled = SkuDocumentWriter::SettingsDocument(R"({"a":2})", "OTHERSECRET12345", true);
  const struct {
    const char* name;
    std::string path;
    std::string body;
  } cases[] = {
      {"bad redirect signature", RedirectPath(), bad},
      {"bad settings signature", SettingsPath("live"), std::string(scrambled.begin(), scrambled.end())},
      {"not scrambled", SettingsPath("live"), SkuDocumentWriter::SignedWrapper(R"({"a":2})", kTestSecret)},
      {"no build", RedirectPath(), SkuDocumentWriter::RedirectDocument(R"({"3.0":{}})", kTestSecret)},
  };
  for (const auto& c : cases) {
    // Puts good answers back each round, so that only the document at c.path is bad and a previous
    // case can't cause the result.
    Serve("live", R"({"a":1})");
    // The handler ignores the request headers, so the bad body is delivered even if the helper
    // asks with a stored etag.
    cdn_.On(c.path, [body = c.body](const FakeVantuService::Recorded&) { return Doc(body, "\"new\""); });
    SkuSettingsHelper helper(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
    EXPECT_EQ(Fetch(helper), R"({"a":1})") << c.name;
  }
  // Without a stored copy the refusal reaches the caller.
  std::filesystem::remove_all(root_ / "kvs");
  SkuSettingsHelper fresh(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  auto t = fresh.RetrieveByBuild("1.0", 0.0f, true, false);
  PumpUntilDone(t);
  ASSERT_TRUE(t.IsFaulted());
  // The last case's redirect handler is still installed. It lists only "3.0" and no Default, hence
  // this message for build "1.0".
  EXPECT_EQ(ErrorOf([&] { t.Result(); }), "no build matches 1.0");
}

// Nothing has been stored in this test, so there is no copy to fall back on and the 404 arrives as
// its own exception type.
TEST_F(SkuFetch, NotFoundReachesTheCaller) {
  cdn_.On(RedirectPath(), [](const FakeVantuService::Recorded&) { return Doc("", "", 404); });
  SkuSettingsHelper helper(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  auto t = helper.RetrieveByBuild("1.0", 0.0f, true, false);
  PumpUntilDone(t);
  EXPECT_TRUE(FaultOf<NotFoundException>(t));
}

TEST_F(SkuFetch, TheHelperMayGoWhileItFetches) {
  Serve("live", R"({"a":1})");
  engine::Task<std::optional<std::string>> t;
  {
    SkuSettingsHelper helper(kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
    // The helper is destroyed at the end of this block, before any pumping, so the pending fetch
    // must hold all it needs without reaching back into the helper.
    t = helper.RetrieveByBuild("1.0", 0.0f, true, false);
  }
  PumpUntilDone(t);
  EXPECT_EQ(t.Result(), R"({"a":1})");
}

}  // namespace
}  // namespace Tessaro

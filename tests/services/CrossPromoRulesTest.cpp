// The cross-promotion documents and rules: which promotion is on, which picture and link apply,
// and which links and picture addresses a downloaded document may make the game use.
#include <gtest/gtest.h>

#include "src/services/popups/CrossPromoData.h"

namespace Quorbit {
namespace {

// The expected picks describe a scan from the front that stops at the first entry that cannot be
// used. An entry continues the run when its start time is above 0, strictly before now and
// strictly later than the one before it; the last entry reached wins. In the second row 100 and
// 200 extend the run and 150 ends it, so appid 2 is chosen. In the first row the scan stops at
// 2000 and never gets to 500, although 500 has already started.
TEST(CrossPromoRulesTest, TheLatestStartedPromotionOfAnAscendingRunIsChosen) {
  struct Case {
    const char* name;
    std::vector<CrossPromoData> entries;
    // The appid of the winning entry; nullopt means no promotion is on.
    std::optional<std::int32_t> chosen;
  };
  const std::int64_t now = 1000;
  const Case cases[] = {
      {"first in the future", {{1, 2000}, {2, 500}}, std::nullopt},
      {"ascending, then earlier", {{1, 100}, {2, 200}, {3, 150}}, 2},
      {"all started", {{1, 100}, {2, 200}, {3, 999}}, 3},
      {"start time 0 ends the scan", {{1, 0}, {2, 200}}, std::nullopt},
      {"negative start", {{1, -5}}, std::nullopt},
      {"exactly now has not started", {{1, 100}, {2, 1000}}, 1},
      {"equal start times", {{1, 100}, {2, 100}}, 1},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto choice = CrossPromoRules::Choose(c.entries, now);
    // The choice is turned into an optional appid first, so a missing choice is compared like any
    // other result and appid is never read from an empty one.
    EXPECT_EQ(choice ? std::optional<std::int32_t>(choice->appid) : std::nullopt, c.chosen) << c.name;
  }
}

TEST(CrossPromoRulesTest, DocumentsThatAreNotTheExpectedShapeAreRefused) {
  // Each level must have its expected type: promotions is an object, each of its values is an
  // array, and both appid and startTime are numbers that must be present. 4294967296 is 2^32, so
  // it has to be refused instead of being cut down to 32 bits, where it would become 0.
  for (const char* text : {"", "not json", "[]", R"({"promotions": []})", R"({"promotions": {"1": {}}})",
                           R"({"promotions": {"1": [{"appid": "7", "startTime": 1}]}})",
                           R"({"promotions": {"1": [{"appid": 4294967296, "startTime": 1}]}})",
                           R"({"promotions": {"1": [{"appid": 7}]}})"})
    EXPECT_FALSE(CrossPromoRules::ParseList(text)) << text;
  const auto list = CrossPromoRules::ParseList(R"({"promotions": {"1234": [{"appid": 7, "startTime": 5}]}})");
  // Stops the test here on a refusal, because the lines below dereference the optional.
  ASSERT_TRUE(list);
  ASSERT_EQ(list->promotions.size(), 1u);
  EXPECT_EQ(list->promotions[0].first, "1234");
  EXPECT_EQ(list->promotions[0].second[0].appid, 7);
  EXPECT_EQ(list->promotions[0].second[0].startTime, 5);

  for (const char* text : {"nope", R"({"assets": {}})", R"({"links": []})", R"({"assets": [1]})"})
    EXPECT_FALSE(CrossPromoRules::ParseDocument(text)) << text;
}

TEST(CrossPromoRulesTest, TheFirstAssetTaggedForThisAppAndPlatformIsTakenWithThePlatformsLink) {
  // Asset a has the right platform but another app, b has the right app but the other platform,
  // and c and d both match on Android. Getting c shows that document order decides between matches
  // and that the order of the tags within an asset does not matter.
  const auto document = CrossPromoRules::ParseDocument(R"({
    "assets": [
      {"name": "a", "url": "https://cdn/a_{{RES}}.png", "tags": ["appid-99", "google"]},
      {"name": "b", "url": "https://cdn/b.png", "tags": ["appid-1234", "iphoneos"]},
      {"name": "c", "url": "https://cdn/c_{{RES}}_{{RES}}.png", "tags": ["google", "appid-1234"]},
      {"name": "d", "url": "https://cdn/d.png", "tags": ["google", "appid-1234"]}
    ],
    "links": {"google": "market://details?id=com.other.game", "iphoneos": "https://apps.apple.com/app/id1"}
  })");
  ASSERT_TRUE(document);
  const auto android = CrossPromoRules::PickBanner(*document, 1234, DeployTarget::Android);
  ASSERT_TRUE(android);
  // The address holds the placeholder twice and both must be filled in; replacing only the first
  // would leave a broken address.
  EXPECT_EQ(CrossPromoRules::ResolveResolution(android->url), "https://cdn/c_HIGH_HIGH.png");
  EXPECT_EQ(android->link, "market://details?id=com.other.game");
  const auto ios = CrossPromoRules::PickBanner(*document, 1234, DeployTarget::Ios);
  ASSERT_TRUE(ios);
  EXPECT_EQ(ios->url, "https://cdn/b.png");
  EXPECT_FALSE(CrossPromoRules::PickBanner(*document, 5, DeployTarget::Android));  // not tagged for this app
  EXPECT_FALSE(CrossPromoRules::PickBanner(*document, 1234, DeployTarget::None));
  // A picture without a link for its platform leads nowhere.
  const auto unlinked = CrossPromoRules::ParseDocument(
      R"({"assets": [{"url": "https://cdn/c.png", "tags": ["appid-1234", "google"]}], "links": {"iphoneos": "x"}})");
  ASSERT_TRUE(unlinked);
  EXPECT_FALSE(CrossPromoRules::PickBanner(*unlinked, 1234, DeployTarget::Android));
}

TEST(CrossPromoRulesTest, OnlyStorePagesOfThePlatformMayBeOpened) {
  struct Case {
    const char* link;
    DeployTarget target;
    bool allowed;
  };
  // The link must fit the target as well as the store: the same App Store address passes for Ios
  // and fails for Android. An id may hold dots, digits and underscores but not be empty or carry a
  // further parameter after "&". The host has to match to its end, since play.google.com.evil
  // begins with the right name.
  const Case cases[] = {
      {"market://details?id=com.other.game", DeployTarget::Android, true},
      {"https://play.google.com/store/apps/details?id=com.other_game2", DeployTarget::Android, true},
      {"market://details?id=", DeployTarget::Android, false},
      {"market://details?id=com.x&referrer=evil", DeployTarget::Android, false},
      {"intent:x", DeployTarget::Android, false},
      {"http://x", DeployTarget::Android, false},
      {"file:x", DeployTarget::Android, false},
      {"javascript:alert(1)", DeployTarget::Android, false},
      {"https://play.google.com.evil/store/apps/details?id=a", DeployTarget::Android, false},
      {"https://apps.apple.com/app/id123", DeployTarget::Android, false},
      {"https://apps.apple.com/app/id123", DeployTarget::Ios, true},
      {"https://apps.apple.com/", DeployTarget::Ios, false},
      {"https://apps.apple.com/app/<script>", DeployTarget::Ios, false},
      {"market://details?id=com.x", DeployTarget::None, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CrossPromoRules::IsAllowedStoreLink(c.link, c.target), c.allowed) << c.link;
}

TEST(CrossPromoRulesTest, PicturesComeOverHttpsFromListedHostsOrFromThisDevice) {
  const std::vector<std::string> hosts{"static.example.net"};
  struct Case {
    const char* url;
    bool allowed;
  };
  // The host is compared without regard to case and without its port, and a user part before it is
  // refused. Plain http passes only for this device, whose names need not be in the host list.
  const Case cases[] = {
      {"https://static.example.net/p.png", true},
      {"https://STATIC.example.net:443/p.png", true},
      {"https://other.example.net/p.png", false},
      {"https://static.example.net.evil/p.png", false},
      {"https://user@static.example.net/p.png", false},
      {"http://static.example.net/p.png", false},
      {"http://127.0.0.1:8080/p.png", true},
      {"http://localhost/p.png", true},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CrossPromoRules::IsAllowedPictureUrl(c.url, hosts), c.allowed) << c.url;
  EXPECT_FALSE(CrossPromoRules::IsAllowedPictureUrl("https://static.example.net/p.png", {}));
  // An IPv6 host keeps its brackets, and the port starts after the closing one; cutting at the
  // first colon would leave just "[".
  EXPECT_EQ(CrossPromoRules::HostOf("https://[::1]:99/x"), "[::1]");
}

TEST(CrossPromoRulesTest, OnlyPngAndJpegBytesCountAsPictures) {
  // The length is 8 signature bytes plus the 5 of " rest". Only the leading bytes identify a
  // picture, so text after them does no harm.
  EXPECT_TRUE(CrossPromoRules::LooksLikeImage(std::string("\x89PNG\r\n\x1a\n rest", 13)));
  EXPECT_TRUE(CrossPromoRules::LooksLikeImage(std::string("\xff\xd8\xff\xe0", 4)));
  EXPECT_FALSE(CrossPromoRules::LooksLikeImage("<html>"));
  EXPECT_FALSE(CrossPromoRules::LooksLikeImage(""));
  EXPECT_FALSE(CrossPromoRules::LooksLikeImage("GIF89a"));
}

}  // namespace
}  // namespace Quorbit

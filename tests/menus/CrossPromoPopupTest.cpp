// The cross-promotion popup against a cpp-httplib stand-in of the API and static storage on
// 127.0.0.1: the choice of the promotion, the document, the picture and its checks, the profile's
// seen link, the store page, and the popup's display states and back key.
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "src/backend/settings/RemoteSprites.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/CrossPromoPopup.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "tests/menus/PromoService.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

// The same number appears as "appid-1234" in the JSON texts below and must be changed together
// with them.
constexpr std::int32_t kOwnApp = 1234;
// One string serves as the store page to open, as the popup's promotion code and as the seen mark
// in the profile.
const std::string kLink = "market://details?id=com.other.game";

// Builds the first 24 bytes of a PNG: the signature, the length and name of the IHDR chunk, then
// width and height. Pixels and checksums are missing, so it suits only the decoder installed in
// SetUp.
std::string Png(int width, int height, std::size_t padTo = 0) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  // The explicit length is needed because the literal begins with zero bytes and would otherwise
  // end at the first one, giving an empty string.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first: 64 becomes 00 00 00 40.
  for (int v : {width, height})
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>((v >> shift) & 0xff));
  // Padding only makes the file longer and leaves the header valid, so a case can exceed the size
  // limit with a picture of 8 by 8.
  if (bytes.size() < padTo) bytes.resize(padTo, '\0');
  return bytes;
}

using promo_test::PromoService;

// Runs a real popup over a small tree of objects and sends real HTTP requests to a local service.
// Each test starts with working routes for one promotion, changes what it needs, and waits for the
// popup's tasks with Await. Results are read from the popup's objects, the player's profile, the
// list of opened addresses and the hit counts of the service.
class CrossPromoPopupTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    engine::WebRequest::ResetForTests();
    RemoteSprites::ResetForTests();
    // Reads the picture's size from its header: the checks, not the pixels, are under test.
    RemoteSprites::SetDecoder([](const std::string& bytes) -> std::shared_ptr<engine::Texture2D> {
      // A null result is how data that is no picture fails, such as the HTML case below.
      if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return nullptr;
      auto read = [&](std::size_t at) {
        int v = 0;
        // Without the cast, a byte of 0x80 or more could be negative where char is signed and
        // would spoil the bits gathered so far.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
      };
      // Width starts at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk
      // name; height follows at 20.
      return std::make_shared<engine::Texture2D>(read(16), read(20));
    });
    UseEnvironment("", "");
    // Records the address instead of leaving the test; an empty list means that nothing was
    // opened.
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    root = engine::GameObject::CreateUI("CrossPromoPopup");
    // The children have to exist before Init, which receives nothing but the root and the
    // callback.
    for (const char* name : {"CloseBg", "CloseButton", "DownloadButton"})
      engine::GameObject::CreateUI(name, root->transform())->AddComponent<RedererBallButton>();
    engine::GameObject::CreateUI("Image", root->transform())->AddComponent<engine::Image>();
    for (const char* name : {"Spinner", "NotLoaded"}) engine::GameObject::CreateUI(name, root->transform());
    popup.Init(root->transform(), [this] { ++closes; });
    // Every test starts with a hidden popup, which the back key test relies on.
    popup.Hide();
    player = std::make_shared<RuzavevArededUdedur>();
    popup.SetPlayerService(Tessaro::Environments::PRODUCTION, kOwnApp, player);
    // Start times are given relative to this value, so the entries have started whenever the test
    // runs.
    now = TimeUtil::OnlineTime().Ticks();
    SetUpRoutes();
  }
  // Entries 7, 8 and 9 started, 9 earlier than 8; app 8's document names the stand-in's picture.
  void SetUpRoutes() {
    Serve({{7, now - 300}, {8, now - 200}, {9, now - 250}});
    ServeDocument(8, service.Base() + "/pics/promo_{{RES}}.png", kLink);
    service.Serve("/pics/promo_HIGH.png", Png(64, 32));
  }
  // Tests the object's own flag, not its parents', so Failed and Loaded also work while the popup
  // itself is hidden. A reference to nothing counts as not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    // Sends the whole sequence of a press straight to the component, so it also works on a button
    // that is not visible.
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  void TearDown() override {
    engine::WebRequest::ResetForTests();
    RemoteSprites::ResetForTests();
    Tessaro::BackendSettings::ResetForTests();
    ViewsTest::TearDown();
  }
  // Both environments' bases point at the stand-in; `stagingPrefix` marks the staging ones.
  void UseEnvironment(const std::string& stagingPrefix, const std::string& hosts) {
    Tessaro::BackendSettings settings;
    settings.appID = kOwnApp;
    settings.skuSignature = "test";
    settings.production = {service.Base(), "", "", service.Base() + "/storage/static"};
    settings.staging = {service.Base() + stagingPrefix, "", "", service.Base() + stagingPrefix + "/storage/static"};
    // With an empty argument the host list keeps its default value.
    if (!hosts.empty()) settings.crossPromoImageHosts = {hosts};
    Tessaro::BackendSettings::Set(settings);
  }
  // The list is filed under the own app's id, as in {"promotions": {"1234": [{"appid": 7,
  // "startTime": 5}]}}. The entries keep the order given, which matters because the popup scans
  // them in sequence.
  void Serve(const std::vector<std::pair<int, std::int64_t>>& entries, const std::string& prefix = "") {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [app, start] : entries) list.push_back({{"appid", app}, {"startTime", start}});
    service.Serve(prefix + "/utility/xpromo", nlohmann::json{{"promotions", {{std::to_string(kOwnApp), list}}}}.dump());
  }
  static std::string DocumentPath(int app, const std::string& prefix = "") {
    return prefix + "/storage/static/appdocs/" + std::to_string(app) + "/appdocs/cross_promotion";
  }
  void ServeDocument(int app, const std::string& url, const std::string& link, const std::string& prefix = "") {
    // The first asset carries another app's tag and must be passed over, and the links name two
    // platforms of which "google" is the one used. A popup that simply took the first asset would
    // fail on its address.
    nlohmann::json doc = {
        {"assets",
         {{{"name", "other"}, {"url", "https://elsewhere/x.png"}, {"tags", {"appid-1", "google"}}},
          {{"name", "ours"}, {"url", url}, {"tags", {"appid-" + std::to_string(kOwnApp), "google"}}}}},
        {"links", {{"google", link}, {"iphoneos", "https://apps.apple.com/app/id5"}}}};
    service.Serve(DocumentPath(app, prefix), doc.dump());
  }
  // Frames with real waiting until the task is done (the requests are real).
  template <typename T>
  T Await(engine::Task<T> task) {
    for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
      Pump();
      // The replies come from a real server, so pumping alone could use up all the frames before
      // one arrives. With this pause the limit is at least two seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  bool Load(const std::string& seen = "") { return Await(popup.LoadCrossPromo(seen)); }
  // A failed load shows the NotLoaded object alone and keeps no code, so nothing of an earlier
  // promotion remains.
  bool Failed() const {
    return Shown(popup.noPromoAvailable) && !Shown(popup.downloadButton) && !Shown(popup.spinner) &&
           !popup.crossPromoImage->gameObject()->activeSelf() && popup.promoCode.empty();
  }
  bool Loaded() const {
    return !Shown(popup.noPromoAvailable) && Shown(popup.downloadButton) && !Shown(popup.spinner) &&
           popup.crossPromoImage->gameObject()->activeSelf();
  }

  // Declared before the popup and therefore destroyed after it, so the service is still there when
  // the popup goes.
  PromoService service;
  CrossPromoPopup popup;
  engine::GameObject* root = nullptr;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::vector<std::string> opened;
  int closes = 0;
  std::int64_t now = 0;
};

// The scan moves from entry 7 at now - 300 to entry 8 at now - 200 and stops at entry 9, whose now
// - 250 is earlier, so 8 is chosen. Its link is written to the profile with exactly one save.
TEST_F(CrossPromoPopupTest, TheLatestStartedPromotionIsShownRecordedOnceAndItsButtonOpensTheStorePage) {
  const int saves = player->SaveCount();
  EXPECT_TRUE(Load());
  EXPECT_EQ(service.Hits(DocumentPath(8)), 1);  // entry 9 started earlier than 8: the scan stopped
  EXPECT_EQ(service.Hits(DocumentPath(9)), 0);
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(popup.promoCode, kLink);
  EXPECT_EQ(player->Data().seenCrossPromoCode, kLink);
  EXPECT_EQ(player->SaveCount(), saves + 1);
  ASSERT_TRUE(popup.crossPromoImage->spriteObject());
  EXPECT_EQ(popup.crossPromoImage->spriteObject()->rect().width, 64.0f);
  EXPECT_EQ(service.Hits("/pics/promo_HIGH.png"), 1);  // "{{RES}}" became "HIGH"
  Tap(popup.downloadButton->GetComponent<RedererBallButton>());
  EXPECT_EQ(opened, std::vector<std::string>{kLink});
}

TEST_F(CrossPromoPopupTest, ThePreloadOfTheSeenPromotionFailsWhileAFreshLoadShowsIt) {
  // The preload is told that this link was seen already, so the only promotion on offer does not
  // count.
  EXPECT_FALSE(Await(popup.PreLoadCrossPromo(kLink)));
  EXPECT_TRUE(Failed());
  // Loads once more while showing the popup, this time whether or not the promotion was seen.
  Await(popup.Reveal(true));
  EXPECT_TRUE(popup.IsShown());
  EXPECT_TRUE(Loaded());
  // The same picture again: no second download.
  EXPECT_EQ(service.Hits("/pics/promo_HIGH.png"), 1);
}

TEST_F(CrossPromoPopupTest, ListsWithoutAStartedPromotionOrForAnotherAppShowNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  // In the first two cases entry 7 has started but stands behind an entry that has not. The scan
  // ends at the first one, so 7 is not used as a substitute. The other cases break the list or the
  // document.
  const Case cases[] = {
      {"first entry in the future", [&] { Serve({{8, now + 864'000'000'000}, {7, now - 10}}); }},
      {"first start time 0", [&] { Serve({{8, 0}, {7, now - 10}}); }},
      {"no entry for this app",
       [&] { service.Serve("/utility/xpromo", R"({"promotions": {"1": [{"appid": 8, "startTime": 1}]}})"); }},
      {"no asset for this app and platform",
       [&] {
         // The asset has the right app but the wrong platform: both tags have to match.
         service.Serve(DocumentPath(8), R"({"assets": [{"url": "x", "tags": ["appid-1234", "iphoneos"]}],
                                             "links": {"google": "market://details?id=a"}})");
       }},
      {"list 404", [&] { service.Serve("/utility/xpromo", "", 404); }},
      {"list 500", [&] { service.Serve("/utility/xpromo", "{}", 500); }},
      {"list not JSON", [&] { service.Serve("/utility/xpromo", "<html>"); }},
      {"document 500", [&] { service.Serve(DocumentPath(8), "", 500); }},
      {"document not JSON", [&] { service.Serve(DocumentPath(8), "nope"); }},
      {"no google link",
       [&] {
         service.Serve(DocumentPath(8), R"({"assets": [{"url": "x", "tags": ["appid-1234", "google"]}],
                                             "links": {"iphoneos": "https://apps.apple.com/app/id5"}})");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the working routes, so that each case fails by its own change and not by one left
    // from the case before.
    SetUpRoutes();
    c.arrange();
    EXPECT_FALSE(Load());
    EXPECT_TRUE(Failed());
    // A promotion that was not shown must not be marked as seen, or a later preload would pass
    // over it.
    EXPECT_FALSE(player->Data().seenCrossPromoCode);
  }
}

TEST_F(CrossPromoPopupTest, LinksAndPicturesOutsideTheRulesAreNoPromotionAndNothingIsRecordedOrOpened) {
  struct Case {
    const char* name;
    std::string url;
    std::string link;
    std::string picture;  // served at /pics/p.png when not empty
  };
  const std::string pics = service.Base() + "/pics/p.png";
  // Each row breaks one thing. The link rows come with a valid picture and the picture rows with a
  // valid link. The 3 MiB file declares 8 by 8, so its length alone is the cause; the last file is
  // tiny and fails by the width it declares.
  const Case cases[] = {
      {"intent link", pics, "intent:x", Png(8, 8)},
      {"http link", pics, "http://x", Png(8, 8)},
      {"file link", pics, "file:x", Png(8, 8)},
      {"picture over http", "http://static.example.net/p.png", kLink, ""},
      {"off-list host", "https://elsewhere.example.net/p.png", kLink, ""},
      {"3 MiB", pics, kLink, Png(8, 8, 3 * 1024 * 1024)},
      {"not an image", pics, kLink, "<html>hello</html>"},
      {"too large a picture", pics, kLink, Png(4096, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServeDocument(8, c.url, c.link);
    if (!c.picture.empty()) service.Serve("/pics/p.png", c.picture);
    EXPECT_FALSE(Load());
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(player->Data().seenCrossPromoCode);
    // The button is hidden after a failure, but the tap reaches it all the same, so the empty list
    // below shows that no link was kept to open.
    Tap(popup.downloadButton->GetComponent<RedererBallButton>());
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(CrossPromoPopupTest, AFailedPictureIsFetchedAgainNextTime) {
  const std::string pics = service.Base() + "/pics/p.png";
  ServeDocument(8, pics, kLink);
  service.Serve("/pics/p.png", "", 500);
  EXPECT_FALSE(Load());
  // A failed address must not be remembered as loaded, or the next load would take the picture for
  // present and not ask again. The count of 2 confirms the second request.
  EXPECT_TRUE(popup.loadedImage.empty());
  service.Serve("/pics/p.png", Png(16, 16));
  EXPECT_TRUE(Load());
  EXPECT_EQ(service.Hits("/pics/p.png"), 2);
}

TEST_F(CrossPromoPopupTest, StagingUsesTheStagingBases) {
  UseEnvironment("/staging", "");
  Serve({{8, now - 10}}, "/staging");
  // The picture's address is complete in the document, so it needs no staging prefix; only the
  // list and the document are found through the environment's bases.
  ServeDocument(8, service.Base() + "/pics/promo_{{RES}}.png", kLink, "/staging");
  popup.SetPlayerService(Tessaro::Environments::STAGING, kOwnApp, player);
  EXPECT_TRUE(Load());
  EXPECT_EQ(service.Hits("/staging/utility/xpromo"), 1);
  EXPECT_EQ(service.Hits(DocumentPath(8, "/staging")), 1);
  EXPECT_EQ(service.Hits("/utility/xpromo"), 0);
}

TEST_F(CrossPromoPopupTest, EmptyBasesMeanNoPromotionWithoutARequest) {
  // The addresses of both environments stay empty, so the load has to fail before it sends
  // anything.
  Tessaro::BackendSettings settings;
  settings.appID = kOwnApp;
  settings.skuSignature = "test";
  Tessaro::BackendSettings::Set(settings);
  EXPECT_FALSE(Load());
  EXPECT_TRUE(Failed());
  EXPECT_EQ(service.Hits("/utility/xpromo"), 0);
}

TEST_F(CrossPromoPopupTest, TheBackKeyClosesOnlyAShownPopupAndTheCloseControlsRunTheCallback) {
  // A hidden popup reports the key as unused and does not run the callback.
  EXPECT_FALSE(popup.OnGoBack());
  EXPECT_EQ(closes, 0);
  Await(popup.Reveal(false));
  EXPECT_TRUE(popup.OnGoBack());
  EXPECT_FALSE(popup.IsShown());
  EXPECT_EQ(closes, 1);
  for (const char* control : {"CloseBg", "CloseButton"}) {
    Await(popup.Reveal(false));
    Tap(FindUtil::Child<RedererBallButton>(root->transform(), control));
    EXPECT_FALSE(popup.IsShown());
  }
  // One run of the callback from the back key and one from each of the two controls.
  EXPECT_EQ(closes, 3);
}

TEST_F(CrossPromoPopupTest, APopupDestroyedWhileLoadingIsNeverTouchedAndANewerLoadWins) {
  {
    auto doomed = std::make_unique<CrossPromoPopup>();
    doomed->Init(root->transform(), nullptr);
    doomed->SetPlayerService(Tessaro::Environments::PRODUCTION, kOwnApp, player);
    auto loading = doomed->LoadCrossPromo("");
    // The task outlives the popup that started it. It must still complete, with false, and leave
    // the profile alone although the promotion itself is valid.
    doomed.reset();
    for (int i = 0; i < 200 && !loading.IsCompleted(); ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loading.IsCompleted());
    EXPECT_FALSE(loading.Result());
  }
  EXPECT_FALSE(player->Data().seenCrossPromoCode);
  // A preload overtaken by a fresh load changes nothing of what the fresh one shows.
  auto first = popup.PreLoadCrossPromo(kLink);
  // Starts before the first load has finished. The older one then has to end with false and leave
  // the popup's objects as the newer one set them, in whichever order the replies arrive.
  auto second = popup.LoadCrossPromo("");
  EXPECT_TRUE(Await(second));
  EXPECT_FALSE(Await(first));
  EXPECT_TRUE(Loaded());
}

}  // namespace
}  // namespace views_test

/*
 * Finds, checks and shows one promotion through a chain of coroutines: the list of promotions, the
 * promoted app's document, then the banner picture. A step either hands its result to the next or
 * ends in CrossPromoLoadFailed, which switches the view to its empty state. LoadCrossPromo opens a
 * new generation, and the steps compare their copy of it after waiting, so an overtaken load
 * leaves the display to the newer one. A weak pointer to alive_ tells resumed coroutines and click
 * handlers whether the popup still exists. promoCode carries the seen link into a load and the
 * accepted link out of it to the download button.
 */
#include "src/menus/CrossPromoPopup.h"

#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/async/Delay.h"
#include "engine/math/Rect.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/backend/settings/RemoteSprites.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/MenuTexts.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/service/PlayerService.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  // A null object is accepted, so a view without one of these children still works, and an
  // unchanged state causes no call.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(engine::Image* image, bool shown) {
  if (image) SetShown(image->gameObject(), shown);
}

struct Fetched {
  bool ok = false;
  std::string body;
};

// One GET: its body when the reply is a 2xx within `maxBytes` and the time-out; otherwise not ok.
engine::Task<Fetched> Fetch(std::string url, std::size_t maxBytes) {
  std::shared_ptr<engine::WebRequest> request;
  try {
    request = engine::WebRequest::Get(std::move(url));
    request->SetMaxReplyBytes(maxBytes);  // held between two frames too, not only when looked at
    request->SetTimeout(CrossPromoPopup::kTimeoutSeconds);
    (void)request->SendWebRequest();
  } catch (const std::exception&) {
    co_return Fetched{};  // not an http(s) address
  }
  while (!request->isDone()) {
    // The announced size can end an oversized download before its body arrives. It is compared as
    // a signed number, so a negative size stays below the limit instead of wrapping to a huge one.
    if (request->downloadedBytes() > maxBytes || request->expectedBytes() > static_cast<std::int64_t>(maxBytes)) {
      request->Abort();
      co_return Fetched{};
    }
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
  const long status = request->responseCode();
  // The loop ends as soon as the request is done, so bytes that came in since its last check are
  // measured here.
  if (request->result() != engine::WebRequest::Result::Success || status < 200 || status >= 300 ||
      request->downloadedBytes() > maxBytes)
    co_return Fetched{};
  co_return Fetched{true, request->downloadedText()};
}

std::string Replace(std::string text, std::string_view token, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains the token is not
  // expanded again. The token must not be empty, since an empty one is found at every position.
  // With the value "42", "/appdocs/{0}/x" becomes "/appdocs/42/x".
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace

CrossPromoPopup::CrossPromoPopup() = default;
CrossPromoPopup::~CrossPromoPopup() = default;

void CrossPromoPopup::Init(engine::Transform* root, std::function<void()> onClosePopup) {
  container = root;
  OnClosePopup = std::move(onClosePopup);
  // The new view's Image does not hold the old picture yet. With the old address kept,
  // LoadImageFromUrl would skip the download and leave that Image as it is.
  loadedImage.clear();
  if (!root) return;
  crossPromoImage = FindUtil::Child<engine::Image>(root, "Image");
  for (auto [field, name] : {std::pair{&spinner, "Spinner"}, std::pair{&downloadButton, "DownloadButton"},
                             std::pair{&noPromoAvailable, "NotLoaded"}}) {
    engine::Transform* child = FindUtil::Child(root, name);
    *field = child ? child->gameObject() : nullptr;
  }
  // The buttons belong to the view and may outlive the popup, so each handler checks this pointer
  // before it touches a member.
  std::weak_ptr<const int> alive = alive_;
  UiUtil::AttachClick(root, "DownloadButton", [this, alive] {
    if (!alive.expired()) OnDownloadClicked();
  });
  for (const char* close : {"CloseBg", "CloseButton"})
    UiUtil::AttachClick(root, close, [this, alive] {
      if (!alive.expired()) Close();
    });
}

void CrossPromoPopup::SetPlayerService(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  if (service) {
    // Both values depend on whether the service is created. A created service without parameters
    // gives its live environment but still the configured app id.
    const auto& parameters = service->ApiParameters();
    const bool created = service->Created();
    SetPlayerService(created ? service->Environment() : service->Configuration.Environment,
                     created && parameters ? parameters->AppID : service->Configuration.AppID, std::move(newPlayer));
    return;
  }
  std::int32_t id = 0;
  try {
    id = Tessaro::BackendSettings::Current().appID;
  } catch (const std::exception&) {
    // No backend settings: no app id, so no promotion matches.
  }
  SetPlayerService(Environments::PRODUCTION, id, std::move(newPlayer));
}

void CrossPromoPopup::SetPlayerService(Environments env, std::int32_t id, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  // Call this before a load starts. A running load was handed its environment for the documents at
  // the start, but it reads appId and player only after its waits.
  environment = env;
  appId = id;
  player = std::move(newPlayer);
}

bool CrossPromoPopup::IsShown() const {
  const engine::Transform* root = container.Get();
  // Uses the state in the hierarchy, so a popup under an inactive parent counts as not shown.
  return root && root->gameObject()->activeInHierarchy();
}

bool CrossPromoPopup::Show() {
  if (!container) return false;
  Reveal(false).Forget();
  return true;
}

void CrossPromoPopup::Hide() {
  if (engine::Transform* root = container.Get()) SetShown(root->gameObject(), false);
}

bool CrossPromoPopup::OnGoBack() {
  // False tells the caller that the back press was not used here.
  if (!IsShown()) return false;
  Close();
  return true;
}

void CrossPromoPopup::Close() {
  Hide();
  // Copied first: the callback may replace it or destroy this popup's owner.
  if (std::function<void()> callback = OnClosePopup) callback();
}

engine::Task<bool> CrossPromoPopup::PreLoadCrossPromo(std::string seenCrossPromoCode) {
  return LoadCrossPromo(std::move(seenCrossPromoCode));
}

engine::Task<> CrossPromoPopup::Reveal(bool loadNewCrossPromo) {
  if (engine::Transform* root = container.Get()) {
    LocalizeTexts(root, {{"Title", "CrossPromoTitle"},
                         {"Spinner/Text", "CrossPromoLoading"},
                         {"NotLoaded/Text", "CrossPromoNone"},
                         {"DownloadButton/Text", "CrossPromoDownload"}});
    SetShown(root->gameObject(), true);
  }
  if (!loadNewCrossPromo) co_return;
  // With an empty seen code, no promotion is turned away for having been shown before.
  auto loading = LoadCrossPromo(std::string());  // named first: see Task.h
  (void)co_await loading;
}

engine::Task<bool> CrossPromoPopup::LoadCrossPromo(std::string seenCrossPromoCode) {
  // Raised before anything else, which makes older loads stale. If a first load holds 1 and this
  // one makes it 2, the first wakes, finds 1 != 2 and returns false without touching the view.
  ++generation_;
  // Until the load succeeds this is the seen link, kept for the comparison in AddCrossPromoBanner.
  // The download button is hidden meanwhile, because a click would open promoCode.
  promoCode = std::move(seenCrossPromoCode);
  SetShown(downloadButton.Get(), false);
  SetShown(spinner.Get(), true);
  SetShown(crossPromoImage.Get(), false);
  SetShown(noPromoAvailable.Get(), false);
  std::string base;
  try {
    base = Tessaro::UrlsExtensions::ApiUrl(environment);
  } catch (const std::exception&) {
    base.clear();  // no backend settings: no service
  }
  if (base.empty()) {
    CrossPromoLoadFailed();
    co_return false;
  }
  auto choosing = LoadCrossPromoData(DeployTarget::Android, environment, base + kCrossPromoDataPath);
  co_return co_await choosing;
}

engine::Task<bool> CrossPromoPopup::LoadCrossPromoData(DeployTarget target, Environments env, std::string url) {
  const std::uint64_t mine = generation_;
  std::weak_ptr<const int> alive = alive_;
  auto fetching = Fetch(std::move(url), CrossPromoRules::kMaxDocumentBytes);  // named first: see Task.h
  const Fetched reply = co_await fetching;
  // The order of the tests matters: alive is a local, while generation_ is a member that must not
  // be read once the popup is gone.
  if (alive.expired() || mine != generation_) co_return false;
  const auto list = reply.ok ? CrossPromoRules::ParseList(reply.body) : std::nullopt;
  const std::string own = std::to_string(appId);
  // Points into list, which this coroutine keeps alive until the choice is made. If the key came
  // up twice, the last one would count.
  const std::vector<CrossPromoData>* entries = nullptr;
  if (list)
    for (const auto& [key, value] : list->promotions)
      if (key == own) entries = &value;
  const auto choice = entries ? CrossPromoRules::Choose(*entries, TimeUtil::OnlineTime().Ticks()) : std::nullopt;
  if (!choice) {
    CrossPromoLoadFailed();
    co_return false;
  }
  auto loading = LoadSpecificCrossPromo(target, env, *choice);  // named first: see Task.h
  co_return co_await loading;
}

engine::Task<bool> CrossPromoPopup::LoadSpecificCrossPromo(DeployTarget target, Environments env, CrossPromoData data) {
  const std::uint64_t mine = generation_;
  std::weak_ptr<const int> alive = alive_;
  std::string base;
  try {
    base = Tessaro::UrlsExtensions::CdnPriorityUrl(env);
  } catch (const std::exception&) {
    base.clear();
  }
  if (base.empty()) {
    CrossPromoLoadFailed();
    co_return false;
  }
  // data.appid is the promoted app and names the document, while appId is this app and goes to
  // PickBanner below.
  const std::string url = base + Replace(kGamePromoPath, "{0}", std::to_string(data.appid));
  auto fetching = Fetch(url, CrossPromoRules::kMaxDocumentBytes);  // named first: see Task.h
  const Fetched reply = co_await fetching;
  if (alive.expired() || mine != generation_) co_return false;
  const auto document = reply.ok ? CrossPromoRules::ParseDocument(reply.body) : std::nullopt;
  const auto banner = document ? CrossPromoRules::PickBanner(*document, appId, target) : std::nullopt;
  if (!banner) {
    CrossPromoLoadFailed();
    co_return false;
  }
  auto adding = AddCrossPromoBanner(banner->url, banner->link);  // named first: see Task.h
  co_return co_await adding;
}

engine::Task<bool> CrossPromoPopup::AddCrossPromoBanner(std::string url, std::string promo) {
  const std::uint64_t mine = generation_;
  std::weak_ptr<const int> alive = alive_;
  // A link that is not a store page of the platform is no promotion: nothing recorded or opened.
  if (!CrossPromoRules::IsAllowedStoreLink(promo, deployTarget)) {
    CrossPromoLoadFailed();
    co_return false;
  }
  auto loading = LoadImageFromUrl(crossPromoImage.Get(), CrossPromoRules::ResolveResolution(std::move(url)));
  const bool pictured = co_await loading;
  if (alive.expired() || mine != generation_) co_return false;
  // A promotion equal to the seen one ends like a failed load, so the preload returns false for it
  // and the hub has nothing new to show.
  if (!pictured || promo == promoCode) {
    CrossPromoLoadFailed();
    co_return false;
  }
  // Recorded only now that the picture has loaded; a failure before this point does not mark the
  // promotion as seen.
  promoCode = promo;
  if (player) {
    player->Data().seenCrossPromoCode = promo;
    player->Save();
    // Save may run other code, so the popup's life is tested again before the views are used.
    if (alive.expired()) co_return false;
  }
  // The "NotLoaded" display needs no change here, as LoadCrossPromo hid it at the start.
  SetShown(downloadButton.Get(), true);
  SetShown(spinner.Get(), false);
  SetShown(crossPromoImage.Get(), true);
  co_return true;
}

std::vector<std::string> CrossPromoPopup::PictureHosts() const {
  try {
    const Tessaro::BackendSettings& settings = Tessaro::BackendSettings::Current();
    // A configured list replaces the storage host; the two are not merged.
    if (!settings.crossPromoImageHosts.empty()) return settings.crossPromoImageHosts;
    const std::string host = CrossPromoRules::HostOf(Tessaro::UrlsExtensions::CdnPriorityUrl(environment));
    if (!host.empty()) return {host};
  } catch (const std::exception&) {
    // No backend settings: no host is trusted.
  }
  return {};
}

engine::Task<bool> CrossPromoPopup::LoadImageFromUrl(engine::Image* image, std::string url) {
  // The same picture is not downloaded twice. The empty test matters because loadedImage is empty
  // until the first success.
  if (!url.empty() && url == loadedImage) co_return true;
  if (!CrossPromoRules::IsAllowedPictureUrl(url, PictureHosts())) co_return false;
  // The Image can be destroyed during the download, so it is looked up through this reference
  // again afterwards.
  engine::Ref<engine::Image> target = image;
  std::weak_ptr<const int> alive = alive_;
  ++pictureDownloads;
  auto fetching = Fetch(url, CrossPromoRules::kMaxPictureBytes);  // named first: see Task.h
  const Fetched reply = co_await fetching;
  if (alive.expired() || !reply.ok || !CrossPromoRules::LooksLikeImage(reply.body)) co_return false;
  const RemoteSprites::ImageDecoder decoder = RemoteSprites::GetDecoder();
  std::shared_ptr<engine::Texture2D> texture;
  try {
    texture = decoder ? decoder(reply.body) : nullptr;
  } catch (const std::exception&) {
    texture = nullptr;
  }
  // The byte limit does not bound the decoded size, as a small file can unpack to a very large
  // picture, so the sides are limited too. A missing or throwing decoder also ends here, through a
  // null texture.
  if (!texture || texture->width() <= 0 || texture->height() <= 0 || texture->width() > CrossPromoRules::kMaxPictureSide ||
      texture->height() > CrossPromoRules::kMaxPictureSide)
    co_return false;
  const engine::Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  if (engine::Image* shown = target.Get()) shown->SetSpriteObject(engine::Sprite::Create(texture, rect, engine::Vector2(0.0f, 0.0f), 1.0f));
  // Only a picture in place counts as loaded: a failed one is fetched again next time.
  loadedImage = url;
  co_return true;
}

void CrossPromoPopup::CrossPromoLoadFailed() {
  // With no code left, OnDownloadClicked returns at once even if a click still arrives.
  promoCode.clear();
  SetShown(downloadButton.Get(), false);
  SetShown(spinner.Get(), false);
  SetShown(crossPromoImage.Get(), false);
  SetShown(noPromoAvailable.Get(), true);
}

void CrossPromoPopup::OnDownloadClicked() {
  // Checked again: only a store page of the platform is ever opened.
  if (promoCode.empty() || !CrossPromoRules::IsAllowedStoreLink(promoCode, deployTarget)) return;
  engine::Application::OpenURL(promoCode);
}

}  // namespace Quorbit

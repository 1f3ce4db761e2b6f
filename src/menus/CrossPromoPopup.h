#pragma once
// The promotion of another of the maker's apps: a picture from the static storage and a button
// that opens the promoted app's store page. The hub's play mode preloads it on entering the hub
// and shows it when the preload found a promotion not yet seen; the options screen reveals it
// with a fresh load. A successful load records the store link in the profile and saves, so the
// hub offers each promotion once.
//
// Everything taken from the downloaded documents is checked first (CrossPromoRules): a link that
// is not a store page, or a picture that is not a small PNG or JPEG over https from a listed
// host, counts as no promotion. Any failure ends in the "NotLoaded" display with false; nothing
// is thrown. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/backend/transport/Environments.h"
#include "src/services/popups/CrossPromoData.h"
#include "src/shell/hub/HubParts.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Quorbit {

class PlayerService;
class RuzavevArededUdedur;

class CrossPromoPopup : public IHubPart {
 public:
  using Environments = Tessaro::Environments;
  // The list under the API base, one app's document under the static-storage base (which ends
  // in "/storage/static"); {0} is the promoted app's id.
  static constexpr const char* kCrossPromoDataPath = "/utility/xpromo";
  static constexpr const char* kGamePromoPath = "/appdocs/{0}/appdocs/cross_promotion";
  static constexpr int kTimeoutSeconds = 10;

  CrossPromoPopup();
  ~CrossPromoPopup() override;

  void Init(engine::Transform* container, std::function<void()> onClosePopup);
  // IHubPart: the same without a close callback.
  void Init(engine::Transform* container) override { Init(container, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  // The app's own id and environment from the player service (its configuration until it is
  // created; without a service the backend settings' id and production).
  void SetPlayerService(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer);
  void SetPlayerService(Environments environment, std::int32_t appId, std::shared_ptr<RuzavevArededUdedur> newPlayer);
  // IHubPart: shows what is loaded, without a new load.
  bool Show() override;
  // Deactivates the container without running the close callback.
  void Hide() override;
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override;

  engine::Task<bool> PreLoadCrossPromo(std::string seenCrossPromoCode);
  engine::Task<> Reveal(bool loadNewCrossPromo);
  void Close();
  bool IsShown() const;

  engine::Task<bool> LoadCrossPromo(std::string seenCrossPromoCode);
  engine::Task<bool> LoadCrossPromoData(DeployTarget deployTarget, Environments env, std::string url);
  engine::Task<bool> LoadSpecificCrossPromo(DeployTarget deployTarget, Environments env, CrossPromoData data);
  engine::Task<bool> AddCrossPromoBanner(std::string url, std::string promo);
  engine::Task<bool> LoadImageFromUrl(engine::Image* image, std::string url);
  void CrossPromoLoadFailed();
  void OnDownloadClicked();

  // The hosts pictures may come from: Backend.json's list, else the static-storage base's host.
  std::vector<std::string> PictureHosts() const;

  std::int32_t appId = 0;
  Environments environment = Environments::PRODUCTION;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::function<void()> OnClosePopup;
  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Image> crossPromoImage;
  engine::Ref<engine::GameObject> spinner;
  engine::Ref<engine::GameObject> downloadButton;
  engine::Ref<engine::GameObject> noPromoAvailable;
  std::string promoCode;
  std::string loadedImage;
  DeployTarget deployTarget = DeployTarget::Android;
  // Downloads made for pictures (tests).
  int pictureDownloads = 0;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  // A newer load supersedes an older one still waiting: its answer changes nothing.
  std::uint64_t generation_ = 0;
};

}  // namespace Quorbit

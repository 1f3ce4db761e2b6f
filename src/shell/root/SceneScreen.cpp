/*
 * ConstructScreen stores the handler before it calls the virtual Construct, so an override can
 * already use adHandler; the task it returns is the loader's own, and the visuals are ready only
 * once that completes.
 */
#include "src/shell/root/SceneScreen.h"

#include "src/shell/views/UiViewUtil.h"

namespace Quorbit {

engine::Task<> SceneScreen::Construct(engine::Transform* container) {
  return UiViewUtil::LoadViewAssetFromScene(this, sceneName_, sceneName_, container);
}

engine::Task<> SceneScreen::ConstructScreen(engine::Transform* container,
                                            std::shared_ptr<GoogleMobileAdsHandler> handler) {
  adHandler = std::move(handler);
  return Construct(container);
}

void SceneScreen::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  playerService = service;
  player = std::move(newPlayer);
}

}  // namespace Quorbit

#pragma once
// The common base of the screens whose visuals are the object of their own name in the scene of
// their own name: construction loads it under the container, and the root view's handler and
// player are kept for the screen's own code.
#include <memory>
#include <string>

#include "src/shell/root/UiScreens.h"
#include "src/shell/views/UiViewBase.h"

namespace Quorbit {

class SceneScreen : public UiViewBase, public IScreen {
 public:
  explicit SceneScreen(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> ConstructScreen(engine::Transform* container,
                                 std::shared_ptr<GoogleMobileAdsHandler> handler) override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;

  const std::string& sceneName() const { return sceneName_; }

  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  PlayerService* playerService = nullptr;
  std::shared_ptr<RuzavevArededUdedur> player;

 private:
  std::string sceneName_;
};

}  // namespace Quorbit

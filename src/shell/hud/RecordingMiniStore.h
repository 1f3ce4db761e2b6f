#pragma once
// The top-up panel's stand-in until the economy registers the real one: it shows and hides its
// container and records what it was asked, so the flows that open it can be followed.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/shell/root/UiScreens.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

class RecordingMiniStore : public IMiniStore {
 public:
  struct RevealCall {
    bool outOfMM = false;
    int neededMM = 0;
  };

  void Init(engine::Transform* container) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) override { player = std::move(p); }
  void Reveal(bool outOfMM, int neededMM) override;
  void Hide() override;
  bool OnGoBack() override;
  bool IsShown() const;

  engine::Ref<engine::GameObject> container;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::vector<RevealCall> reveals;
  int hides = 0;
};

}  // namespace Quorbit

#pragma once
// The root view: the root of the view tree, holder of the shared transition manager and of the
// sound lists (the "Audio" object's AudioDataScript). Only what the views and the sound service
// read so far; construction, start-up and the screens' shared services build on it.
#include <memory>

#include "engine/core/Object.h"
#include "src/presentation/sound/AudioComponents.h"
#include "src/shell/views/UiNode.h"

namespace Quorbit {

class TransitionManager;

class UI : public UiNode {
 public:
  // Points the sound service at the sound lists of whichever UI is `instance` at each lookup.
  UI();
  ~UI() override;

  static inline std::shared_ptr<TransitionManager> transitionManager;
  static inline UI* instance = nullptr;

  engine::Ref<AudioDataScript> audio;

  // No instance, no transition manager, the sound service without lists.
  static void ResetForTests();
};

}  // namespace Quorbit

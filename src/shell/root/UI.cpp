/*
 * Ties the root view's statics to its lifetime and gives the sound service its lists.
 */
#include "src/shell/root/UI.h"

#include "engine/math/Rect.h"
#include "engine/scene/RectTransform.h"
#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioData.h"
#include "src/shell/root/DataConflictResolver.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

UI::UI() {
  // The lookup captures nothing and reads instance on each call, so it stays valid after this
  // object is gone and returns null when there is no root view or no audio script.
  Sound::SetSoundListSource([]() -> const AudioDataList* {
    if (!instance) return nullptr;
    AudioDataScript* script = instance->audio.Get();
    return script ? script->audioDataList.get() : nullptr;
  });
}

UI::~UI() {
  // Each pointer is cleared only if it still refers to this object, so destroying an old root view
  // leaves its successor registered.
  if (instance == this) instance = nullptr;
  if (uiRootNode == this) uiRootNode = nullptr;
  if (playerService && playerService->ui == this) playerService->ui = nullptr;
}

float UI::CanvasWidth() {
  engine::RectTransform* rect = uiCanvasRect.Get();
  return rect ? rect->rect().width : 0.0f;
}

float UI::CanvasHeight() {
  engine::RectTransform* rect = uiCanvasRect.Get();
  return rect ? rect->rect().height : 0.0f;
}

void UI::ResetForTests() {
  instance = nullptr;
  uiRootNode = nullptr;
  transitionManager.reset();
  uiCanvas = nullptr;
  uiCanvasRect = nullptr;
  Sound::SetSoundListSource(nullptr);
  // Root-view tests keep their players in memory unless they name a data folder.
  PlayerService::ResetForTests();
}

}  // namespace Quorbit

#include "src/shell/root/UI.h"

#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioData.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

UI::UI() {
  Sound::SetSoundListSource([]() -> const AudioDataList* {
    if (!instance) return nullptr;
    AudioDataScript* script = instance->audio.Get();
    return script ? script->audioDataList.get() : nullptr;
  });
}

UI::~UI() {
  if (instance == this) instance = nullptr;
}

void UI::ResetForTests() {
  instance = nullptr;
  transitionManager.reset();
  Sound::SetSoundListSource(nullptr);
}

}  // namespace Quorbit

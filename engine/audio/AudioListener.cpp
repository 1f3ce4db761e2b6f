/*
 * Passes volume and pause straight on to Audio, so they work without a listener object; position()
 * falls back to a default Vector3 when there is no transform.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Transform.h"

namespace engine {

float AudioListener::volume() { return Audio::listenerVolume(); }
void AudioListener::SetVolume(float v) { Audio::SetListenerVolume(v); }
bool AudioListener::pause() { return Audio::listenerPaused(); }
void AudioListener::SetPause(bool p) { Audio::SetListenerPaused(p); }

Vector3 AudioListener::position() const { return transform() ? transform()->position() : Vector3{}; }

}  // namespace engine

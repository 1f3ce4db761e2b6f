#pragma once
// One effect slot of the sound service: an audio source on its own scene object, which is moved
// to the effect's position, and what the slot last started.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace Quorbit {

struct AudioObject {
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> soundPositionObject;
  std::uint32_t audioID = 0;
  float delay = 0.0f;
  // The volume the current effect was started with (the Play call's), so a volume change scales
  // it instead of compounding on the source's already scaled volume.
  float startVolume = 1.0f;

  std::shared_ptr<engine::AudioClip> GetAudioClip() const;
  void SetAudioClip(std::shared_ptr<engine::AudioClip> clip, std::uint32_t id, float startDelay);
  engine::Vector3 GetPosition() const;
  void DestroySources();
};

}  // namespace Quorbit

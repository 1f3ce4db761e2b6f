#pragma once
// Typed asset references by GUID, as theme records and level backgrounds hold them.
#include <string>

#include "engine/assets/AssetReference.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class Texture2D;
}  // namespace engine

namespace Quorbit {

// An object template (theme backgrounds; ResourceLoader::InstantiateAsync by reference).
class PrefabReference : public engine::AssetReferenceT<engine::GameObject> {
 public:
  PrefabReference() = default;
  explicit PrefabReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

class SpriteReference : public engine::AssetReferenceT<engine::Sprite> {
 public:
  SpriteReference() = default;
  explicit SpriteReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

class TextureReference : public engine::AssetReferenceT<engine::Texture2D> {
 public:
  TextureReference() = default;
  explicit TextureReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

class AudioClipReference : public engine::AssetReferenceT<engine::AudioClip> {
 public:
  AudioClipReference() = default;
  explicit AudioClipReference(std::string guid) : AssetReferenceT(std::move(guid)) {}
};

}  // namespace Quorbit

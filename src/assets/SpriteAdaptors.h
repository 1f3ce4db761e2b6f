#pragma once
// Sprite targets for ResourceLoader::LoadSpriteAsync: a UI image or a sprite renderer.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "src/assets/ResourceLoader.h"

namespace Quorbit {

class ResourceLoader::ImageAdaptor final : public ResourceLoader::ISpriteAdaptor {
 public:
  explicit ImageAdaptor(engine::Image* target) : image(target) {}
  engine::Ref<engine::Image> image;

  bool IsValid() const override { return static_cast<bool>(image); }
  engine::GameObject* gameObject() const override { return image ? image->gameObject() : nullptr; }
  // The sprite object when set, else the sprite its address names.
  std::shared_ptr<engine::Sprite> sprite() const override;
  // A null sprite clears the address too, so the image shows nothing.
  void SetSprite(std::shared_ptr<engine::Sprite> s) override;
  engine::Color color() const override { return image ? image->color() : engine::Color(); }
  void SetColor(engine::Color c) override {
    if (image) image->SetColor(c);
  }
};

class ResourceLoader::SpriteRendererAdaptor final : public ResourceLoader::ISpriteAdaptor {
 public:
  explicit SpriteRendererAdaptor(engine::SpriteRenderer* target) : spriteRenderer(target) {}
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  bool IsValid() const override { return static_cast<bool>(spriteRenderer); }
  engine::GameObject* gameObject() const override { return spriteRenderer ? spriteRenderer->gameObject() : nullptr; }
  std::shared_ptr<engine::Sprite> sprite() const override { return spriteRenderer ? spriteRenderer->sprite() : nullptr; }
  void SetSprite(std::shared_ptr<engine::Sprite> s) override {
    if (spriteRenderer) spriteRenderer->SetSprite(std::move(s));
  }
  engine::Color color() const override { return spriteRenderer ? spriteRenderer->color() : engine::Color(); }
  void SetColor(engine::Color c) override {
    if (spriteRenderer) spriteRenderer->SetColor(c);
  }
};

}  // namespace Quorbit

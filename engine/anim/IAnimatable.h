#pragma once
// What an animation clip can drive on a component besides the transform and the active flag.
// Drawing components (images, texts, sprite renderers) implement these so clips can fade,
// tint and swap sprites without the animation code knowing their types. Header only, so any
// module can implement them.
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class IAnimatableColor {
 public:
  virtual ~IAnimatableColor() = default;
  virtual Color GetAnimatedColor() const = 0;
  virtual void SetAnimatedColor(const Color& color) = 0;

 protected:
  IAnimatableColor() = default;
  IAnimatableColor(const IAnimatableColor&) = default;
  IAnimatableColor& operator=(const IAnimatableColor&) = default;
};

class IAnimatableSprite {
 public:
  virtual ~IAnimatableSprite() = default;
  // The sprite's asset address (an empty address clears the sprite). Called every time a clip
  // is sampled, so an implementation should do nothing when the address is unchanged.
  virtual void SetAnimatedSprite(std::string_view address) = 0;

 protected:
  IAnimatableSprite() = default;
  IAnimatableSprite(const IAnimatableSprite&) = default;
  IAnimatableSprite& operator=(const IAnimatableSprite&) = default;
};

}  // namespace engine

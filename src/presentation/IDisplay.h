#pragma once
// A drawn thing bound to one entity. The simulation writes to it and may read back what it wrote;
// the headless views keep just that, so a headless run plays exactly like a drawn one.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace Quorbit {

class IDisplay {
 public:
  virtual ~IDisplay() = default;

  virtual bool Active() const = 0;
  virtual void SetActive(bool value) = 0;
  // Level units, in the parent's space; the depth is kept.
  virtual engine::Vector2 Position() const = 0;
  virtual void SetPosition(engine::Vector2 value) = 0;
  // Uniform x and y scale.
  virtual void SetScale(float value) = 0;
  virtual engine::Quaternion Rotation() const = 0;
  virtual void SetRotation(const engine::Quaternion& value) = 0;
  // The z coordinate (drawing order).
  virtual float Depth() const = 0;
  virtual void SetDepth(float value) = 0;
  // Removes the view for good.
  virtual void Destroy() = 0;
  // Fires an animation trigger on the view's first animator, when it has one.
  virtual void SetTrigger(const std::string& name) = 0;
};

}  // namespace Quorbit

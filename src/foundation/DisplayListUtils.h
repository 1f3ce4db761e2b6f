#pragma once
// Clearing display containers.
namespace engine {
class Transform;
}

namespace Quorbit {

class DisplayListUtils {
 public:
  // Destroys every child's object at the end of the frame; the children stay attached until then.
  static void DestroyChildren(engine::Transform* transform);
};

}  // namespace Quorbit

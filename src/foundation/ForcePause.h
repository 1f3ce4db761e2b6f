#pragma once
// A hook for pausing from tools and debug menus; pausing is not offered, so it does nothing.
namespace Quorbit {

class ForcePause {
 public:
  static void Pause() {}
};

}  // namespace Quorbit

#pragma once
// The back key is polled by every screen in its frame update; only the first to ask in the frame
// the key went down acts on it, so one press never closes two views.
#include <cstdint>
#include <unordered_map>

#include "engine/input/KeyCode.h"

namespace Quorbit {

class PopInput {
 public:
  // True when `key` went down this frame and no caller has been told so in this frame yet.
  static bool GetKeyDownOnce(engine::KeyCode key);
  static void ResetForTests() { previousFrame_.clear(); }

 private:
  // Per key, the frame in which a query last answered true.
  static inline std::unordered_map<int, std::int32_t> previousFrame_;
};

}  // namespace Quorbit

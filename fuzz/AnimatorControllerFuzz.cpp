// Fuzz target: an animator controller document is read or refused with an
// AnimationDataException, never a crash. Every clip it names resolves to an empty clip.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  static const auto clip = std::make_shared<const engine::AnimationClip>();
  try {
    (void)engine::AnimatorController::FromJson(j, "fuzz", [](std::string_view) { return clip; });
  } catch (const engine::AnimationDataException&) {
  } catch (...) {
    std::abort();
  }
  return 0;
}

// Fuzz target: scene and template text is loaded or refused with a SceneLoadException, never a
// crash (nesting is bounded by the reader).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)engine::SceneSerializer::LoadText(text, "Fuzz.scene.json");
  } catch (const engine::SceneLoadException&) {
  } catch (...) {
    std::abort();
  }
  try {
    (void)engine::SceneSerializer::LoadTemplateText(text, "Fuzz.template.json");
  } catch (const engine::SceneLoadException&) {
  } catch (...) {
    std::abort();
  }
  return 0;
}

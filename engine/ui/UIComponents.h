#pragma once
// Registers the canvas widgets with the component registry under their class names, so scene
// files can hold them. Call once at start-up (again is harmless).
namespace engine {
struct UIComponents {
  static void Register();
};
}  // namespace engine

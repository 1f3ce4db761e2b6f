#pragma once
// Registers the drawing and picking components under their scene-file names: Camera,
// SpriteRenderer, LineRenderer, MeshFilter, MeshRenderer, CircleCollider2D, BoxCollider2D.
// Call once at start-up (apps and tests that load scenes with them); calling again is harmless.
namespace engine {

class RenderComponents {
 public:
  static void Register();
};

}  // namespace engine

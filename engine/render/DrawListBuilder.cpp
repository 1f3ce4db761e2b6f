/*
 * Fills the frame's list in layers, each drawn over the one before: sorted renderers, queued
 * meshes, canvases, then the overlay. Build picks the camera and passes it to BuildWorld, which
 * sets the view and clear colour before anything is added. The view then goes back to the identity
 * for the two emitters, which are held in function-local statics and run only when installed.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/ScratchList.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Constructed on first use, so an emitter can be installed even during static initialisation.
DrawListBuilder::Emitter& CanvasEmitter() {
  static DrawListBuilder::Emitter e;
  return e;
}
DrawListBuilder::Emitter& OverlayEmitter() {
  static DrawListBuilder::Emitter e;
  return e;
}

// Sort keys are copied out of the renderer once, so comparisons need no calls back into the scene.
struct Item {
  const Renderer* renderer;
  int layer;
  int order;
  float z;
  std::size_t seq;
};
}  // namespace

void DrawListBuilder::BuildWorld(DrawList& list, const Camera* camera) {
  // Alpha is forced to 1 because a camera's background may carry another value; its default is 0.
  list.SetClearColor(camera ? camera->backgroundColor().WithAlpha(1.0f) : Color::black());
  list.SetView(camera ? camera->worldToScreenMatrix() : Matrix4x4::identity());
  const int mask = camera ? camera->cullingMask() : -1;

  // Kept between frames (the walk runs every frame); the list is not built re-entrantly.
  thread_local std::vector<Item> items;
  items.clear();
  GameObject::ForEachSceneObject(false, [&](GameObject* go) {
    const int layer = go->layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. A mask of 5 shows layers 0 and 2.
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(mask) >> layer) & 1u) == 0) return true;
    auto add = [&](const Renderer* r) {
      if (r->isVisible())
        items.push_back({r, r->sortingLayerID(), r->sortingOrder(), go->transform()->position().z, items.size()});
    };
    // Every object is looked at every frame: a lone renderer (the transform and it) needs no list.
    const Renderer* first = go->GetComponent<Renderer>();
    if (!first) return true;
    if (go->componentCount() == 2) {
      add(first);
    } else {
      go->ForEachComponent<Renderer>(add);
    }
    return true;
  });
  // seq is unique, so the order is total and std::sort (which needs no buffer) keeps it stable.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Larger z goes first, so nearer renderers paint over farther ones.
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  for (const Item& it : items) it.renderer->AppendDrawCommands(list);

  // Added after the sorted renderers, so these meshes cover them whatever their z.
  for (const DrawMeshCall& call : Graphics::FrameDrawCalls()) {
    const Mesh* mesh = call.mesh.Get();
    const Material* material = call.material.Get();
    if (!mesh) continue;
    // The layer wraps into 0..31 here instead of being skipped: 32 tests bit 0.
    if (((static_cast<unsigned>(mask) >> (call.layer & 31)) & 1u) == 0) continue;
    list.AddMesh(call.matrix, MeshDrawVertices(*mesh, material ? material->color() : Color::white()),
                 mesh->triangles());
  }
}

void DrawListBuilder::Build(DrawList& list) {
  list.Clear();
  const Camera* camera = Camera::main();
  if (!camera) {
    ScratchList<Camera*> cameras;
    Camera::allCameras(*cameras);
    const std::vector<Camera*>& all = *cameras;
    // With equal depths the earliest camera in the list wins. With no camera at all, the null
    // pointer is passed on and BuildWorld uses its defaults.
    if (!all.empty()) camera = *std::min_element(all.begin(), all.end(), [](const Camera* a, const Camera* b) {
      return a->depth() < b->depth();
    });
  }
  BuildWorld(list, camera);
  list.SetView(Matrix4x4::identity());
  // Calling an empty std::function throws, hence the test before each pass.
  if (auto& e = CanvasEmitter()) e(list);
  if (auto& e = OverlayEmitter()) e(list);
  while (list.clipDepth() > 0) list.PopClip();
}

void DrawListBuilder::SetCanvasEmitter(Emitter emitter) { CanvasEmitter() = std::move(emitter); }
bool DrawListBuilder::hasCanvasEmitter() { return static_cast<bool>(CanvasEmitter()); }
void DrawListBuilder::SetOverlayEmitter(Emitter emitter) { OverlayEmitter() = std::move(emitter); }

}  // namespace engine

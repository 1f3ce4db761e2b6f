/*
 * Works out a renderer's visibility and world box, and reads and writes the fields that concrete
 * renderers share. A renderer stores its sorting layer by name and looks the position up on each
 * call, so a later SetLayers also reorders renderers that already exist. The layer table is one
 * static list shared by the whole program.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool Renderer::isVisible() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy();
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  if (!t) return local;
  const Matrix4x4 m = t->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  // Starts as a zero-size box on the first corner, so the origin is not pulled in. The bits of i
  // then pick the other seven corners: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
  Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

int Renderer::sortingLayerID() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Renderer::ReadFields(FieldReader& in) {
  in.Read("enabled", enabled_);
  in.Read("sortingOrder", sortingOrder_);
  in.Read("sortingLayer", sortingLayerName_);
  std::string material;
  if (in.Read("material", material)) {
    // Stored before the load, so WriteFields can write the address back even when the material
    // fails to load.
    materialAddress_ = material;
    if (material.empty()) {
      sharedMaterial_.reset();
    } else {
      try {
        sharedMaterial_ = AssetStore::LoadNow<Material>(material);
      } catch (const std::exception& e) {
        in.FailMember("material", "\"" + material + "\": " + e.what());
      }
    }
  }
}

void Renderer::WriteFields(FieldWriter& out) const {
  out.Write("enabled", enabled_);
  out.Write("sortingOrder", sortingOrder_);
  out.Write("sortingLayer", sortingLayerName_);
  if (!materialAddress_.empty()) out.Write("material", materialAddress_);
}

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> l{"Default"};
  return l;
}
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  auto& l = Layers();
  l.clear();
  // Duplicates keep their first place: {"A", "B", "A"} ends up as Default 0, A 1, B 2.
  for (const auto& n : names)
    if (std::find(l.begin(), l.end(), n) == l.end()) l.push_back(n);
  if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  // This second search succeeds because the table holds "Default" from its first use and SetLayers
  // puts it back, so the result is a valid index.
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return static_cast<int>(it - l.begin());
}

void SortingLayer::ResetForTests() { Layers() = {"Default"}; }

}  // namespace engine

#pragma once
// Something drawn for an object: the box it covers in its object's space, an enabled flag, its
// place in the drawing order (sorting layer, then order within the layer) and per-object
// shader values. Concrete renderers (sprites, lines, meshes) derive from it and add their draw
// commands; the base is usable on its own as a box-only renderer (headless stand-ins, bounds
// calculations) and draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawList;
class Material;

class Renderer : public Component {
 public:
  Renderer() = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool isVisible() const;

  // In the object's local space.
  virtual Bounds localBounds() const { return localBounds_; }
  void SetLocalBounds(const Bounds& b) { localBounds_ = b; }
  // The world-space box around the local box's corners.
  Bounds bounds() const;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A layer from the SortingLayer table; an unknown name draws in "Default".
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingLayerID() const;

  // Copies in and out, as the engine does: changing the block passed in afterwards has no effect.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = properties_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
  bool HasPropertyBlock() const { return !properties_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return properties_; }

  // The material asset it is drawn with (shared by every renderer using it); none by default.
  // Scene field "material": a material asset's address, loaded when the scene is read.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial_ = std::move(m); }
  const std::string& materialAddress() const { return materialAddress_; }

  // Adds this renderer's commands (the list's view is the camera's). Called only when visible.
  virtual void AppendDrawCommands(DrawList& /*list*/) const {}

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  Bounds localBounds_;
  bool enabled_ = true;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  MaterialPropertyBlock properties_;
  std::shared_ptr<Material> sharedMaterial_;
  std::string materialAddress_;
};

// The project's sorting layers, drawn first to last. "Default" always exists.
class SortingLayer {
 public:
  // Replaces the table (order = draw order); "Default" is added at the front when missing.
  static void SetLayers(const std::vector<std::string>& names);
  static const std::vector<std::string>& layers();
  // Position in the draw order; the "Default" layer's for unknown names.
  static int GetLayerValueFromName(const std::string& name);
  static int NameToID(const std::string& name) { return GetLayerValueFromName(name); }
  static void ResetForTests();
};

}  // namespace engine

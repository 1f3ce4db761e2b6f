#pragma once
// A mesh shown at its object: MeshFilter holds the mesh, MeshRenderer draws it with its
// material's colour (times the vertex colours when the mesh has them) and the property block's
// tint. A material whose shader name contains "Transparent" or "Coloured" draws the same way:
// this backend has one flat-colour path for meshes.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;
class Mesh;

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }

  Bounds localBounds() const override;
  void AppendDrawCommands(DrawList& list) const override;

 private:
  std::shared_ptr<Material> material_;
};

// A mesh's vertices as draw vertices, each colour times `tint`.
std::vector<DrawVertex> MeshDrawVertices(const Mesh& mesh, const Color& tint);

}  // namespace engine

/*
 * Flattens the mesh on the object's MeshFilter into coloured 2D vertices and adds them to the draw
 * list with the object's matrix. The colour starts from the material, passes through the property
 * block's tint and is then multiplied by any vertex colours. Drawing and bounds both look up the
 * filter on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Vertex data of a mesh as draw vertices tinted by `tint`.
std::vector<DrawVertex> Vertices(const Mesh& mesh, const Color& tint) {
  std::vector<DrawVertex> out;
  out.reserve(mesh.vertices().size());
  const auto& colors = mesh.colors();
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    const Vector3& v = mesh.vertices()[i];
    Color c = tint;
    // A mesh without colours keeps the plain tint; otherwise a tint of 0.5 and a vertex colour of
    // 0.5 give 0.25.
    if (i < colors.size()) c = Color(c.r * colors[i].r, c.g * colors[i].g, c.b * colors[i].b, c.a * colors[i].a);
    out.push_back({Vector2(v.x, v.y), c, {}});
  }
  return out;
}
}  // namespace

Bounds MeshRenderer::localBounds() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  return f && f->mesh() ? f->mesh()->bounds() : Renderer::localBounds();
}

void MeshRenderer::AppendDrawCommands(DrawList& list) const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  if (!f || !f->mesh()) return;
  // A missing material means white, so the mesh still draws.
  const Color base = material_ ? material_->color() : Color::white();
  list.AddMesh(transform()->localToWorldMatrix(), Vertices(*f->mesh(), propertyBlock().ApplyTint(base)),
               f->mesh()->triangles(), nullptr, propertyBlock().additive() ? BlendMode::Additive : BlendMode::Normal);
}

// Used by the frame builder for Graphics.DrawMesh calls.
std::vector<DrawVertex> MeshDrawVertices(const Mesh& mesh, const Color& tint) { return Vertices(mesh, tint); }

}  // namespace engine

/*
 * Builds an image's mesh from its rect and its sprite's size, border and texture area.
 * PopulateMesh resolves the sprite, fits the rect to its shape if asked, and hands both to the
 * simple, sliced or filled builder. Quads and pies get their texture coordinates through Vert, by
 * each point's place in the full rect, so a partial fill uncovers the sprite instead of squeezing
 * it; the sliced builder works out its own from the border.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
Image::SpriteResolver& Resolver() {
  static Image::SpriteResolver r;
  return r;
}

UIVertex Vert(const Rect& r, const Rect& uv, Vector2 p, const Color& c) {
  const Vector2 n = Rect::PointToNormalized(r, p);
  return {p, {uv.x + n.x * uv.width, uv.y + n.y * uv.height}, c};
}

// Where a ray from `c` at `angleDeg` leaves the rectangle (c inside or on its edge).
Vector2 RayExit(const Rect& r, Vector2 c, float angleDeg) {
  const double a = static_cast<double>(angleDeg) * 3.14159265358979323846 / 180.0;
  const double dx = std::cos(a), dy = std::sin(a);
  // The nearest side the ray faces wins. In a 100 by 50 rect, a 45 degree ray from the centre
  // meets the right side at about 70.7 and the top at 35.4, so it leaves through the top.
  double t = 1e30;
  // Keeps a nearly parallel side out: the cosine of 90 degrees comes out as a tiny number rather
  // than 0.
  constexpr double kTiny = 1e-9;
  if (dx > kTiny) t = std::min(t, (r.xMax() - c.x) / dx);
  if (dx < -kTiny) t = std::min(t, (r.xMin() - c.x) / dx);
  if (dy > kTiny) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -kTiny) t = std::min(t, (r.yMin() - c.y) / dy);
  if (t >= 1e30 || t < 0.0) t = 0.0;
  return {static_cast<float>(c.x + dx * t), static_cast<float>(c.y + dy * t)};
}

double Wrap360(double a) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}
}  // namespace

void Image::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

// NaN is caught first, as it fails every range comparison; it counts as an empty fill.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

SpriteInfo Image::activeSpriteInfo() const {
  // A sprite object with a texture wins over the name given to the resolver.
  if (const Sprite* sprite = drawnSpriteObject(); sprite && sprite->texture()) {
    SpriteInfo info;
    info.size = {sprite->rect().width, sprite->rect().height};
    info.border = sprite->border();
    const float w = static_cast<float>(sprite->texture()->width());
    const float h = static_cast<float>(sprite->texture()->height());
    // Pixels to texture fractions: a sprite 64 wide at x 32 of a 256 wide texture gets x 0.125 and
    // width 0.25.
    info.uv = Rect(sprite->rect().x / w, sprite->rect().y / h, sprite->rect().width / w, sprite->rect().height / h);
    return info;
  }
  if (const auto& r = Resolver(); r && !activeSprite().empty())
    if (auto info = r(activeSprite())) return *info;
  return {};
}

void Image::PopulateMesh(UIMesh& mesh) const {
  // Cleared before the early return, so a reused mesh keeps no old geometry.
  mesh.Clear();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const SpriteInfo s = activeSpriteInfo();
  if (preserveAspect_ && (type_ == Type::Simple || type_ == Type::Filled) && s.size.x > 0.0f && s.size.y > 0.0f &&
      r.width > 0.0f && r.height > 0.0f) {
    // Fit the sprite's shape inside the rect, centred.
    const float spriteRatio = s.size.x / s.size.y;
    // A 200 by 100 sprite (ratio 2) in a 100 by 100 rect (ratio 1) keeps the width and gets height
    // 50. The centre is saved first because resizing shifts it.
    const float rectRatio = r.width / r.height;
    const Vector2 c = r.center();
    if (spriteRatio > rectRatio)
      r.height = r.width / spriteRatio;
    else
      r.width = r.height * spriteRatio;
    r.SetCenter(c);
  }
  switch (type_) {
    case Type::Simple:
      AddSimple(mesh, r, s);
      break;
    case Type::Sliced:
      AddSliced(mesh, r, s);
      break;
    case Type::Filled:
      AddFilled(mesh, r, s);
      break;
  }
}

void Image::AddSimple(UIMesh& mesh, const Rect& r, const SpriteInfo& s) const {
  const Color c = drawColor();
  mesh.AddQuad(Vert(r, s.uv, {r.xMin(), r.yMin()}, c), Vert(r, s.uv, {r.xMin(), r.yMax()}, c),
               Vert(r, s.uv, {r.xMax(), r.yMax()}, c), Vert(r, s.uv, {r.xMax(), r.yMin()}, c));
}

void Image::AddSliced(UIMesh& mesh, const Rect& r, const SpriteInfo& s) const {
  // Border order is left, bottom, right, top.
  const Vector4 b = s.border;
  if (b.x <= 0.0f && b.y <= 0.0f && b.z <= 0.0f && b.w <= 0.0f) {
    AddSimple(mesh, r, s);
    return;
  }
  // Border widths in canvas units; when the rect is too small for both borders they shrink
  // in proportion so the corners meet instead of overlapping.
  float left = std::max(0.0f, b.x) * pixelsPerUnitMultiplier_, bottom = std::max(0.0f, b.y) * pixelsPerUnitMultiplier_;
  float right = std::max(0.0f, b.z) * pixelsPerUnitMultiplier_, top = std::max(0.0f, b.w) * pixelsPerUnitMultiplier_;
  if (left + right > r.width && left + right > 0.0f) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0.0f) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // A size of 1 stands in for a missing one to avoid dividing by zero.
  const float w = s.size.x > 0.0f ? s.size.x : 1.0f, h = s.size.y > 0.0f ? s.size.y : 1.0f;
  // Taken from the unscaled border, so shrunken corners still show their whole art. A 16 pixel
  // border on a 64 pixel sprite cuts at 0.25 and 0.75.
  const float us[4] = {0.0f, std::clamp(b.x / w, 0.0f, 1.0f), std::clamp(1.0f - b.z / w, 0.0f, 1.0f), 1.0f};
  const float vs[4] = {0.0f, std::clamp(b.y / h, 0.0f, 1.0f), std::clamp(1.0f - b.w / h, 0.0f, 1.0f), 1.0f};
  const Color c = drawColor();
  auto v = [&](int i, int j) {
    return UIVertex{{xs[i], ys[j]}, {s.uv.x + us[i] * s.uv.width, s.uv.y + vs[j] * s.uv.height}, c};
  };
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cell (1, 1) is the middle of the three by three grid; without it only the frame is drawn.
      if (i == 1 && j == 1 && !fillCenter_) continue;
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // an empty slice
      mesh.AddQuad(v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j));
    }
}

void Image::AddFilled(UIMesh& mesh, const Rect& r, const SpriteInfo& s) const {
  if (fillAmount_ <= 0.0f) return;
  const Color c = drawColor();
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect f = r;
    // Any origin but 1 fills from the left or bottom. With origin 1, a quarter of a 200 wide rect
    // is its rightmost 50.
    const bool fromMax = fillOrigin_ == 1;
    if (fillMethod_ == FillMethod::Horizontal) {
      f.width = r.width * fillAmount_;
      if (fromMax) f.x = r.xMax() - f.width;
    } else {
      f.height = r.height * fillAmount_;
      if (fromMax) f.y = r.yMax() - f.height;
    }
    mesh.AddQuad(Vert(r, s.uv, {f.xMin(), f.yMin()}, c), Vert(r, s.uv, {f.xMin(), f.yMax()}, c),
                 Vert(r, s.uv, {f.xMax(), f.yMax()}, c), Vert(r, s.uv, {f.xMax(), f.yMin()}, c));
    return;
  }
  // A pie: a fan around `centre` sweeping from the angle range's one end (clockwise: its upper
  // end, going down) over fillAmount of the range.
  const int origin = fillOrigin_ >= 0 && fillOrigin_ <= 3 ? fillOrigin_ : 0;
  Vector2 centre;
  double lo = 0.0, sweep = 0.0;
  if (fillMethod_ == FillMethod::Radial90) {
    // Lower ends of the quarter turn that faces into the rect from each corner: bottom left covers
    // 0 to 90, top left 270 to 360.
    static constexpr double kLo[4] = {0.0, 270.0, 180.0, 90.0};
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    centre = corners[origin];
    lo = kLo[origin];
    sweep = 90.0;
  } else if (fillMethod_ == FillMethod::Radial180) {
    // The same angles now open a half turn inwards from the middle of a side: bottom covers 0 to
    // 180, left 270 to 450.
    static constexpr double kLo[4] = {0.0, 270.0, 180.0, 90.0};
    const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                             {r.xMax(), r.center().y}};
    centre = mids[origin];
    lo = kLo[origin];
    sweep = 180.0;
  } else {
    static constexpr double kStart[4] = {270.0, 0.0, 90.0, 180.0};
    centre = r.center();
    // Clockwise sweeps start at lo + sweep, so taking off a full turn brings the start back to the
    // table's angle: for origin 2, lo is -270 and the start 90, straight up.
    lo = kStart[origin] - (fillClockwise_ ? 360.0 : 0.0);
    sweep = 360.0;
  }
  const double amount = sweep * static_cast<double>(fillAmount_);
  const double start = fillClockwise_ ? lo + sweep : lo;
  const double dir = fillClockwise_ ? -1.0 : 1.0;
  // Offsets along the sweep at which the outline bends: the ends and the corners in between.
  std::vector<double> offsets{0.0};
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (const Vector2& k : corners) {
    const double dx = k.x - centre.x, dy = k.y - centre.y;
    if (std::abs(dx) < 1e-6 && std::abs(dy) < 1e-6) continue;
    const double a = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    // Distance to the corner in the sweep's direction. In a square filled clockwise from the top,
    // the top right corner lies at 45 degrees: (45 - 90) * -1 = 45. A quarter fill ends at 90, so
    // the outline bends at 0, 45 and 90.
    const double off = Wrap360((a - start) * dir);
    // Corners at either end are left out, since the ends are added anyway and a repeated point
    // would make an empty triangle.
    if (off > 1e-6 && off < amount - 1e-6) offsets.push_back(off);
  }
  offsets.push_back(amount);
  std::sort(offsets.begin(), offsets.end());
  // Indices count from here, so the fan also holds when the mesh already has vertices.
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back(Vert(r, s.uv, centre, c));
  for (double off : offsets)
    mesh.vertices.push_back(Vert(r, s.uv, RayExit(r, centre, static_cast<float>(start + dir * off)), c));
  // Each neighbouring pair of outline points forms a triangle with the centre: three offsets make
  // two triangles.
  for (std::size_t i = 1; i + 1 < offsets.size() + 1; ++i)
    mesh.indices.insert(mesh.indices.end(), {base, base + static_cast<int>(i), base + static_cast<int>(i) + 1});
}

void Image::ReadFields(FieldReader& in) {
  Graphic::ReadFields(in);
  in.Read("sprite", sprite_);
  int v = 0;
  // Numbers other than 1 and 3 fall back to Simple.
  if (in.Read("imageType", v)) type_ = v == 1 ? Type::Sliced : v == 3 ? Type::Filled : Type::Simple;
  if (in.Read("fillMethod", v)) fillMethod_ = static_cast<FillMethod>(std::clamp(v, 0, 4));
  in.Read("fillOrigin", fillOrigin_);
  float f = fillAmount_;
  if (in.Read("fillAmount", f)) SetFillAmount(f);
  in.Read("fillClockwise", fillClockwise_);
  in.Read("fillCenter", fillCenter_);
  in.Read("preserveAspect", preserveAspect_);
  if (in.Read("pixelsPerUnitMultiplier", f)) SetPixelsPerUnitMultiplier(f);
  std::string material;
  if (in.Read("material", material)) {
    // Kept even if the load below fails, so WriteFields still writes the address; material_ then
    // stays as it was.
    materialAddress_ = material;
    if (material.empty()) {
      material_.reset();
    } else {
      try {
        material_ = AssetStore::LoadNow<Material>(material);
      } catch (const std::exception& e) {
        in.FailMember("material", "\"" + material + "\": " + e.what());
      }
    }
  }
}

void Image::WriteFields(FieldWriter& out) const {
  Graphic::WriteFields(out);
  out.Write("sprite", sprite_);
  out.Write("imageType", static_cast<int>(type_));
  out.Write("fillMethod", static_cast<int>(fillMethod_));
  out.Write("fillOrigin", fillOrigin_);
  out.Write("fillAmount", fillAmount_);
  out.Write("fillClockwise", fillClockwise_);
  out.Write("fillCenter", fillCenter_);
  out.Write("preserveAspect", preserveAspect_);
  out.Write("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
  // Written only when an address was read, so images without one gain no empty member.
  if (!materialAddress_.empty()) out.Write("material", materialAddress_);
}

}  // namespace engine

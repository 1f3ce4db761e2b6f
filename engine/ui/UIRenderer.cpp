#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ScratchList.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
UIRenderer::TextureResolver& Resolver() {
  static UIRenderer::TextureResolver r;
  return r;
}

// Addresses the sprite loader could not load, so a missing sprite warns once, not every frame.
std::unordered_set<std::string>& Missing() {
  static std::unordered_set<std::string> s;
  return s;
}

std::shared_ptr<const Texture2D> TextureFor(std::string_view address) {
  if (address.empty()) return nullptr;
  if (const auto& r = Resolver()) return r(address);
  // Asked for every image every frame: the address goes into a key kept between calls (a lookup
  // from inside a lookup gets a string of its own).
  thread_local std::string kept;
  thread_local bool inUse = false;
  std::string own;
  std::string& key = inUse ? own : kept;
  key.assign(address);
  const bool borrowed = !inUse;
  inUse = true;
  struct Leave {
    bool borrowed;
    ~Leave() {
      if (borrowed) inUse = false;
    }
  } leave{borrowed};
  if (Missing().count(key)) return nullptr;
  auto sprite = Sprite::Load(key);
  if (!sprite || !sprite->texture()) {
    Missing().insert(key);
    return nullptr;
  }
  return sprite->texture();
}

// Laying a text out measures every run with the fonts, for every text every frame; a text whose
// string, settings and rect are exactly those it was last laid out with, under the same fonts,
// keeps that layout. Entries of texts not drawn for a while are dropped.
struct LayoutEntry {
  std::string text, font;
  int fontSize = 0;
  float color[4] = {0, 0, 0, 0};
  float rect[4] = {0, 0, 0, 0};
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical = VerticalWrapMode::Truncate;
  bool richText = true;
  float lineSpacing = 1.0f;
  TextDirection direction = TextDirection::Auto;
  bool bestFit = false;
  int minFontSize = 0;
  TextLayout layout;
  std::uint64_t lastPass = 0;
};
thread_local std::unordered_map<const Text*, LayoutEntry> layouts;
thread_local const IFontMetrics* layoutMetrics = nullptr;
thread_local std::uint64_t layoutPass = 0;
constexpr std::uint64_t kLayoutKeepPasses = 64;

const TextLayout& LayoutOf(const Text& text) {
  if (const IFontMetrics* metrics = &FontMetrics::Current(); metrics != layoutMetrics) {
    layouts.clear();
    layoutMetrics = metrics;
  }
  const RectTransform* rt = text.rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const Color c = text.drawColor();
  const float color[4] = {c.r, c.g, c.b, c.a};
  const float rect[4] = {r.x, r.y, r.width, r.height};
  auto [it, fresh] = layouts.try_emplace(&text);
  LayoutEntry& e = it->second;
  e.lastPass = layoutPass;
  if (!fresh && e.text == text.text() && e.font == text.font() && e.fontSize == text.fontSize() &&
      std::equal(color, color + 4, e.color) && std::equal(rect, rect + 4, e.rect) && e.alignment == text.alignment() &&
      e.horizontal == text.horizontalOverflow() && e.vertical == text.verticalOverflow() &&
      e.richText == text.supportRichText() && e.lineSpacing == text.lineSpacing() && e.direction == text.direction() &&
      e.bestFit == text.bestFit() && e.minFontSize == text.minFontSize())
    return e.layout;
  e.text = text.text();
  e.font = text.font();
  e.fontSize = text.fontSize();
  std::copy(color, color + 4, e.color);
  std::copy(rect, rect + 4, e.rect);
  e.alignment = text.alignment();
  e.horizontal = text.horizontalOverflow();
  e.vertical = text.verticalOverflow();
  e.richText = text.supportRichText();
  e.lineSpacing = text.lineSpacing();
  e.direction = text.direction();
  e.bestFit = text.bestFit();
  e.minFontSize = text.minFontSize();
  e.layout = text.GenerateLayout();
  return e.layout;
}

void EndLayoutPass() {
  ++layoutPass;
  if (layoutPass % kLayoutKeepPasses != 0) return;
  for (auto it = layouts.begin(); it != layouts.end();)
    it = it->second.lastPass + kLayoutKeepPasses < layoutPass ? layouts.erase(it) : std::next(it);
}

void EmitText(DrawList& list, const Text& text, const Matrix4x4& m) {
  if (!(text.drawColor().a > 0.0f) || text.text().empty()) return;
  const TextLayout& layout = LayoutOf(text);
  for (const TextLine& line : layout.lines)
    for (const TextRun& run : line.runs) {
      if (!(run.color.a > 0.0f) || run.text.empty()) continue;
      // The run's rect is already placed; a right-to-left line keeps its runs right-aligned
      // should the backend's shaping measure them a little differently.
      list.AddText(m, run.rect, run.text, text.font(), static_cast<float>(layout.fontSize), run.color,
                   line.rightToLeft ? TextHorizontalAlign::Right : TextHorizontalAlign::Left, TextVerticalAlign::Top,
                   false, 1.0f, text.direction() == TextDirection::LeftToRight);
    }
}

// The part of a polygon on the side a*x + b*y <= c, attributes interpolated along the cut edges.
void ClipPolygon(std::vector<UIVertex>& poly, float a, float b, float c) {
  std::vector<UIVertex> out;
  out.reserve(poly.size() + 2);
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const UIVertex& p = poly[i];
    const UIVertex& q = poly[(i + 1) % poly.size()];
    const float dp = a * p.position.x + b * p.position.y - c;
    const float dq = a * q.position.x + b * q.position.y - c;
    if (dp <= 0.0f) out.push_back(p);
    if ((dp < 0.0f && dq > 0.0f) || (dp > 0.0f && dq < 0.0f)) {
      const float t = dp / (dp - dq);
      UIVertex v;
      v.position = p.position + (q.position - p.position) * t;
      v.uv = p.uv + (q.uv - p.uv) * t;
      v.color = Color(p.color.r + (q.color.r - p.color.r) * t, p.color.g + (q.color.g - p.color.g) * t,
                      p.color.b + (q.color.b - p.color.b) * t, p.color.a + (q.color.a - p.color.a) * t);
      out.push_back(v);
    }
  }
  poly.swap(out);
}

// A material's "Fill" keeps the mesh below a line at that fraction of the rect's height, counted
// from the bottom. With "WaveAmplitude" above 0 the line is a still wave of two crests across the
// width, its height amplitude × 8 % of the rect (a fill of 0 or 1 stays flat: empty or full).
void ClipToFill(UIMesh& mesh, const Rect& r, float fill, float amplitude) {
  if (!(fill > 0.0f)) {
    mesh.Clear();
    return;
  }
  if (fill >= 1.0f || r.height <= 0.0f) return;
  const float surface = r.yMin() + r.height * fill;
  const bool wavy = amplitude > 0.0f && r.width > 0.0f;
  const int strips = wavy ? 16 : 1;
  const float crest = wavy ? std::min(amplitude, 1.0f) * 0.08f * r.height : 0.0f;
  auto lineAt = [&](float x) {
    constexpr float kTwoCrests = 4.0f * 3.14159265f;
    return surface + crest * std::sin(kTwoCrests * (x - r.xMin()) / r.width);
  };
  UIMesh out;
  std::vector<UIVertex> poly;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (int k = 0; k < strips; ++k) {
      poly = {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]], mesh.vertices[mesh.indices[i + 2]]};
      if (wavy) {
        const float x0 = r.xMin() + r.width * static_cast<float>(k) / static_cast<float>(strips);
        const float x1 = r.xMin() + r.width * static_cast<float>(k + 1) / static_cast<float>(strips);
        // The outer strips reach past the rect, so nothing of a mesh wider than its rect is lost.
        if (k > 0) ClipPolygon(poly, -1.0f, 0.0f, -x0);
        if (k + 1 < strips) ClipPolygon(poly, 1.0f, 0.0f, x1);
        if (poly.size() < 3) continue;
        // y <= y0 + slope * (x - x0)  <=>  -slope * x + y <= y0 - slope * x0
        const float y0 = lineAt(x0), y1 = lineAt(x1);
        const float slope = (y1 - y0) / (x1 - x0);
        ClipPolygon(poly, -slope, 1.0f, y0 - slope * x0);
      } else {
        ClipPolygon(poly, 0.0f, 1.0f, surface);
      }
      if (poly.size() < 3) continue;
      const int base = static_cast<int>(out.vertices.size());
      out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
      for (int j = 1; j + 1 < static_cast<int>(poly.size()); ++j) out.indices.insert(out.indices.end(), {base, base + j, base + j + 1});
    }
  }
  mesh = std::move(out);
}

// Every graphic's mesh is built again every frame; building it into buffers kept between frames
// saves the vectors' growth each time. Mesh code that emits another graphic from inside (none
// does today) gets a buffer of its own per nesting depth; a deque keeps the outer ones in place.
thread_local std::deque<UIMesh> meshScratch;
thread_local std::size_t meshDepth = 0;

void EmitMesh(DrawList& list, const Graphic& g, const Matrix4x4& m) {
  if (!(g.drawColor().a > 0.0f)) return;
  if (meshDepth == meshScratch.size()) meshScratch.emplace_back();
  UIMesh& mesh = meshScratch[meshDepth];
  mesh.Clear();
  ++meshDepth;
  struct Leave {
    ~Leave() { --meshDepth; }
  } leave;
  g.PopulateMesh(mesh);
  if (mesh.indices.empty()) return;
  std::shared_ptr<const Texture2D> texture;
  if (const auto* image = dynamic_cast<const Image*>(&g)) {
    if (const Material* material = image->material().get(); material && material->HasFloat("Fill"))
      if (const RectTransform* rt = image->rectTransform()) {
        ClipToFill(mesh, rt->rect(), material->GetFloat("Fill"), material->GetFloat("WaveAmplitude"));
        if (mesh.indices.empty()) return;
      }
    // A sprite object set by code comes first; the address is the scene file's fallback.
    const Sprite* object = image->drawnSpriteObject();
    texture = object && object->texture() ? object->texture() : TextureFor(image->activeSprite());
  }
  std::vector<DrawVertex> verts = list.TakeVertices();
  verts.reserve(mesh.vertices.size());
  for (const UIVertex& v : mesh.vertices) verts.push_back({v.position, v.color, v.uv});
  std::vector<int> indices = list.TakeIndices();
  indices.assign(mesh.indices.begin(), mesh.indices.end());
  list.AddMesh(m, std::move(verts), std::move(indices), std::move(texture));
}

struct Walker {
  DrawList& list;
  std::unordered_set<const Transform*> viewports;

  // The walk runs over every object every frame: the list of a kind of component is only made
  // for an object that has one, and a lone graphic is drawn without a list.
  bool Clips(GameObject* go) const {
    if (viewports.count(go->transform())) return true;
    if (!go->GetComponent<RectMask2D>()) return false;
    for (const RectMask2D* mask : go->GetComponents<RectMask2D>())
      if (mask->enabled()) return true;
    return false;
  }

  void Emit(const Graphic& g, const Matrix4x4& m) {
    if (!g.enabled()) return;
    if (const auto* text = dynamic_cast<const Text*>(&g))
      EmitText(list, *text, m);
    else
      EmitMesh(list, g, m);
  }

  void Walk(GameObject* go, bool root) {
    if (!go->activeSelf()) return;
    if (!root && go->GetComponent<Canvas>())
      for (const Canvas* c : go->GetComponents<Canvas>())
        if (!c->enabled()) return;
    const auto* rt = dynamic_cast<const RectTransform*>(go->transform());
    const Matrix4x4 m = go->transform()->localToWorldMatrix();
    const bool clip = rt && Clips(go);
    if (clip) list.PushClip(m, rt->rect());
    if (const Graphic* first = go->GetComponent<Graphic>()) {
      // The transform and one graphic: nothing else to look through.
      if (go->componentCount() == 2) {
        Emit(*first, m);
      } else {
        go->ForEachComponent<Graphic>([&](const Graphic* g) { Emit(*g, m); });
      }
    }
    for (int i = 0, n = go->transform()->childCount(); i < n; ++i) Walk(go->transform()->GetChild(i)->gameObject(), false);
    if (clip) list.PopClip();
  }
};
}  // namespace

void UIRenderer::Collect(DrawList& list) {
  // Drawn as the event system sees them: scaled and laid out for the current screen.
  CanvasScaler::UpdateAll();
  Canvas::ForceUpdateCanvases();
  ScratchList<Canvas*> rootList;
  std::vector<Canvas*>& roots = *rootList;
  GameObject::ForEachSceneObject(false, [&roots](GameObject* go) {
    go->ForEachComponent<Canvas>([&roots](Canvas* c) {
      if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    });
    return true;
  });
  // A stable insertion sort: the roots are a handful, and std::stable_sort would take a buffer.
  auto before = [](const Canvas* a, const Canvas* b) {
    const bool ao = a->renderMode() == RenderMode::ScreenSpaceOverlay;
    const bool bo = b->renderMode() == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return bo;
    return a->sortingOrder() < b->sortingOrder();
  };
  for (std::size_t i = 1; i < roots.size(); ++i) {
    Canvas* c = roots[i];
    std::size_t j = i;
    for (; j > 0 && before(c, roots[j - 1]); --j) roots[j] = roots[j - 1];
    roots[j] = c;
  }
  for (Canvas* canvas : roots) {
    const Camera* cam = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->eventCamera();
    list.SetView(cam ? cam->worldToScreenMatrix() : Matrix4x4::identity());
    Walker w{list, {}};
    for (const ScrollRect* s : canvas->GetComponentsInChildren<ScrollRect>())
      if (s->isActiveAndEnabled() && s->content())
        if (const RectTransform* v = s->viewport()) w.viewports.insert(v);
    const int depth = list.clipDepth();
    w.Walk(canvas->gameObject(), true);
    while (list.clipDepth() > depth) list.PopClip();
  }
  list.SetView(Matrix4x4::identity());
  EndLayoutPass();
}

void UIRenderer::ResetForTests() {
  SetTextureResolver(nullptr);
  layouts.clear();
  layoutMetrics = nullptr;
  layoutPass = 0;
}

void UIRenderer::Install() { DrawListBuilder::SetCanvasEmitter(&UIRenderer::Collect); }

void UIRenderer::SetTextureResolver(TextureResolver resolver) {
  Resolver() = std::move(resolver);
  Missing().clear();
}

}  // namespace engine

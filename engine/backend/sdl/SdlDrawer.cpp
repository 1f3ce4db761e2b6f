#include "engine/backend/sdl/SdlDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr std::size_t kMaxTextLines = 1024;

Uint8 Byte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Splits on line breaks and, when wrapping, at spaces so no line is wider than `width`.
std::vector<std::string> Lines(SdlFonts& fonts, const DrawCommand& c, int size) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= c.text.size()) {
    std::size_t end = c.text.find('\n', start);
    if (end == std::string::npos) end = c.text.size();
    std::string para = c.text.substr(start, end - start);
    if (!c.wrap || fonts.MeasureWidth(para, c.font, size) <= c.rect.width) {
      out.push_back(std::move(para));
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < para.size()) {
        std::size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && fonts.MeasureWidth(candidate, c.font, size) > c.rect.width) {
          out.push_back(line);
          line = word;
        } else {
          line = std::move(candidate);
        }
        i = sp + 1;
      }
      out.push_back(line);
    }
    start = end + 1;
  }
  return out;
}
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

SdlDrawer::~SdlDrawer() {
  for (auto& [k, e] : textures_) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : lines_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<const Texture2D>& tex) {
  auto it = textures_.find(tex.get());
  // A key whose owner is gone is a new texture at a reused address.
  if (it != textures_.end() && it->second.owner.lock() != tex) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(), tex->height());
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, tex->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    it = textures_.emplace(tex.get(), TextureEntry{tex, t, 0, 0}).first;
  }
  TextureEntry& e = it->second;
  // The bytes are writable from outside: a buffer shorter than the size says is not uploaded.
  const std::size_t need = static_cast<std::size_t>(tex->width()) * static_cast<std::size_t>(tex->height()) * 4u;
  if (tex->rgba().size() < need) return nullptr;
  if (e.version != tex->version()) {
    SDL_UpdateTexture(e.texture, nullptr, tex->rgba().data(), tex->width() * 4);
    e.version = tex->version();
  }
  e.lastFrame = frame_;
  return e.texture;
}

const SdlDrawer::LineEntry* SdlDrawer::LineFor(const std::string& font, int size, const std::string& line,
                                               bool visualOrder) {
  LineKey key{font, size, line, visualOrder};
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    SDL_Surface* s = fonts_->RenderLine(line, font, size, visualOrder);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    LineEntry e{t, s->w, s->h, 0};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    it = lines_.emplace(std::move(key), e).first;
  }
  it->second.lastFrame = frame_;
  return &it->second;
}

void SdlDrawer::DrawQuad(const DrawCommand& c) {
  SDL_Texture* t = c.texture ? TextureFor(c.texture) : nullptr;
  const SDL_Color col = ToSdl(c.color);
  if (DrawAxisAligned(c, t, col)) return;
  SDL_Vertex v[4];
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (c.texture) {
    const float w = static_cast<float>(c.texture->width()), h = static_cast<float>(c.texture->height());
    u0 = c.source.xMin() / w;
    u1 = c.source.xMax() / w;
    v0 = c.source.yMin() / h;  // top
    v1 = c.source.yMax() / h;  // bottom
  }
  const float uvs[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  const float H = static_cast<float>(outputHeight_);
  for (int i = 0; i < 4; ++i)
    v[i] = SDL_Vertex{SDL_FPoint{c.corners[i].x, H - c.corners[i].y}, col, SDL_FPoint{uvs[i][0], uvs[i][1]}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (t) SDL_SetTextureBlendMode(t, ToSdl(c.blend));
  else SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.blend));
  SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

// Unrotated quads (nearly every sprite and widget) go through the renderer's copy path, which
// the software renderer does far faster than general geometry.
bool SdlDrawer::DrawAxisAligned(const DrawCommand& c, SDL_Texture* t, const SDL_Color& col) {
  const Vector2* k = c.corners;
  if (k[0].y != k[1].y || k[2].y != k[3].y || k[0].x != k[3].x || k[1].x != k[2].x) return false;
  const bool flipX = k[1].x < k[0].x, flipY = k[3].y < k[0].y;
  const float H = static_cast<float>(outputHeight_);
  // Edges snap to whole pixels, so neighbouring pieces (nine-slice parts) meet without seams.
  const float x0 = std::round(std::min(k[0].x, k[1].x)), x1 = std::round(std::max(k[0].x, k[1].x));
  const float y0 = std::round(H - std::max(k[0].y, k[3].y)), y1 = std::round(H - std::min(k[0].y, k[3].y));
  if (x1 <= x0 || y1 <= y0) return true;
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  if (!t) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.blend));
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  // The copy path takes whole source pixels; fractional sources keep the geometry path.
  const SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.width),
                     static_cast<int>(c.source.height)};
  if (static_cast<float>(src.x) != c.source.x || static_cast<float>(src.y) != c.source.y ||
      static_cast<float>(src.w) != c.source.width || static_cast<float>(src.h) != c.source.height)
    return false;
  SDL_SetTextureBlendMode(t, ToSdl(c.blend));
  SDL_SetTextureColorMod(t, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(t, col.a);
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  return true;
}

void SdlDrawer::DrawMesh(const DrawCommand& c) {
  SDL_Texture* t = c.texture ? TextureFor(c.texture) : nullptr;
  const float H = static_cast<float>(outputHeight_);
  std::vector<SDL_Vertex> v;
  v.reserve(c.vertices.size());
  for (const auto& dv : c.vertices)
    v.push_back(SDL_Vertex{SDL_FPoint{dv.position.x, H - dv.position.y}, ToSdl(dv.color), SDL_FPoint{dv.uv.x, 1.0f - dv.uv.y}});
  if (t) SDL_SetTextureBlendMode(t, ToSdl(c.blend));
  else SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.blend));
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), c.indices.data(), static_cast<int>(c.indices.size()));
}

void SdlDrawer::DrawText(const DrawCommand& c) {
  const int size = static_cast<int>(std::lround(c.fontSize));
  if (size < 1) return;
  const std::vector<std::string> lines = Lines(*fonts_, c, size);
  const float lineH = fonts_->LineHeight(c.font, size) * (c.lineSpacing > 0.0f ? c.lineSpacing : 1.0f);
  const float total = lineH * static_cast<float>(lines.size());
  // Screen y grows upwards; the first line sits at the top of the block.
  float top = c.rect.yMax();
  if (c.vAlign == TextVerticalAlign::Middle) top = c.rect.center().y + total * 0.5f;
  else if (c.vAlign == TextVerticalAlign::Bottom) top = c.rect.yMin() + total;
  const SDL_Color col = ToSdl(c.color);
  const float H = static_cast<float>(outputHeight_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const LineEntry* e = LineFor(c.font, size, lines[i], c.visualOrder);
    if (!e) continue;
    float x = c.rect.xMin();
    const TextHorizontalAlign h = c.hAlign;
    if (h == TextHorizontalAlign::Center) x = c.rect.center().x - static_cast<float>(e->w) * 0.5f;
    else if (h == TextHorizontalAlign::Right) x = c.rect.xMax() - static_cast<float>(e->w);
    const float yTop = top - lineH * static_cast<float>(i);
    SDL_FRect dst{std::round(x), std::round(H - yTop), static_cast<float>(e->w), static_cast<float>(e->h)};
    SDL_SetTextureColorMod(e->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(e->texture, col.a);
    SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  }
}

void SdlDrawer::Evict() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (lines_.size() <= kMaxTextLines) return;
  // Lines not drawn this frame go first; texts that change every frame cannot pile up.
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (it->second.lastFrame != frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlDrawer::Draw(const DrawList& list) {
  ++frame_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  outputHeight_ = h;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color clear = ToSdl(list.clearColor());
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);

  std::vector<SDL_Rect> clips;
  for (const DrawCommand& c : list.commands()) {
    switch (c.type) {
      case DrawCommandType::SpriteQuad: DrawQuad(c); break;
      case DrawCommandType::Mesh: DrawMesh(c); break;
      case DrawCommandType::Text: DrawText(c); break;
      case DrawCommandType::PushClip: {
        const int x0 = static_cast<int>(std::floor(c.rect.xMin()));
        const int x1 = static_cast<int>(std::ceil(c.rect.xMax()));
        const int y0 = static_cast<int>(std::floor(static_cast<float>(h) - c.rect.yMax()));
        const int y1 = static_cast<int>(std::ceil(static_cast<float>(h) - c.rect.yMin()));
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (!clips.empty()) {
          SDL_Rect out{0, 0, 0, 0};
          if (!SDL_IntersectRect(&clips.back(), &r, &out)) out = SDL_Rect{0, 0, 0, 0};
          r = out;
        }
        clips.push_back(r);
        // An empty clip must hide everything, and SDL treats a 0x0 rect as "no clip".
        if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
        break;
      }
      case DrawCommandType::PopClip:
        if (!clips.empty()) clips.pop_back();
        if (clips.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
        else if (clips.back().w == 0 || clips.back().h == 0) {
          SDL_Rect hide{-2, -2, 1, 1};
          SDL_RenderSetClipRect(renderer_, &hide);
        } else {
          SDL_RenderSetClipRect(renderer_, &clips.back());
        }
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  Evict();
}

}  // namespace engine

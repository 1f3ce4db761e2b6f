#include "engine/backend/sdl/SdlDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/i18n/BidiLines.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr std::size_t kMaxTextLines = 1024;
constexpr std::size_t kMaxMeshQuads = 16;
constexpr std::size_t kMaxOpaqueWindows = 32;
// Kept pictures: smaller ones cost little to stretch each frame; a cap on their number and
// pixels bounds the memory when many stretched pictures come and go; one not drawn for a second
// or so is let go.
constexpr int kMinKeptPixels = 32 * 32;
constexpr int kMaxKeptSide = 4096;
constexpr std::size_t kMaxKept = 64;
constexpr std::int64_t kMaxKeptPixels = 4 * 1024 * 1024;
constexpr std::uint64_t kKeptFrames = 60;
// A 64-bit digest of values fed to it one by one: of everything a list makes the drawer write
// (commands field by field, each texture by instance, version and size, its pixels only change
// with its version, the clear colour and the output size), or of what decides a kept picture's
// pixels. Floats are taken by their bits, so any change at all shows.
class FrameDigest {
 public:
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    std::uint64_t tail = n;
    for (std::size_t i = 0; i < n; ++i) tail = (tail << 8) | p[i];
    Mix(tail);
  }
  template <typename T>
  void Value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(&v, sizeof v);
  }
  void Text(const std::string& s) {
    Value(s.size());
    Add(s.data(), s.size());
  }
  std::uint64_t value() const { return h_ | 1u; }  // never 0, which means "nothing drawn"

 private:
  void Mix(std::uint64_t w) {
    h_ ^= w + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
    h_ ^= h_ >> 33;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// `n` straight-alpha RGBA pixels from `s` over `d`: each colour c*a + below*(255 - a), the alpha
// a + below*(255 - a), divided by 255 and rounded as the software renderer's blend rounds.
void BlendRow(std::uint8_t* d, const std::uint8_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Two pixels a register in 16-bit lanes; the alpha lane takes 255 as its colour, which makes it
  // a + below*(255 - a).
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLanes), a),
                              _mm_mullo_epi16(d16, _mm_sub_epi16(full, a)));
    x = _mm_add_epi16(x, one);
    x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(x, 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
    const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    const std::uint8_t* p = s + i * 4;
    std::uint8_t* q = d + i * 4;
    const unsigned a = p[3], keep = 255u - a;
    for (int ch = 0; ch < 4; ++ch) {
      unsigned v = (ch == 3 ? 255u : p[ch]) * a + q[ch] * keep + 1u;
      v += v >> 8;
      q[ch] = static_cast<std::uint8_t>(v >> 8);
    }
  }
}

// The start of a kept picture's key: which kind of picture, and what it is drawn from and how.
FrameDigest KeptDigest(std::uint8_t kind, const DrawCommand& c) {
  FrameDigest d;
  d.Value(kind);
  d.Value(c.texture.get());
  d.Value(c.texture->GetInstanceID());
  d.Value(c.texture->version());
  d.Value(c.texture->filterMode());
  d.Value(c.blend);
  return d;
}


Uint8 Byte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// An opaque alpha-blended fill replaces what is below, which the software renderer does as a plain
// fill instead of blending every pixel.
SDL_BlendMode FillBlend(BlendMode b, const SDL_Color& c) {
  return b != BlendMode::Additive && c.a == 255 ? SDL_BLENDMODE_NONE : ToSdl(b);
}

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
      // Text already in display order with right-to-left letters (shaped Arabic) is broken in
      // reading order, so its first words stay on the top line; each line is reordered below.
      const bool reading = c.visualOrder && SdlFonts::HasRightToLeft(para);
      if (reading) para = BidiLines::ReadingOrder(para);
      const std::size_t first = out.size();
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
      if (reading)
        for (std::size_t k = first; k < out.size(); ++k) out[k] = BidiLines::DisplayOrder(out[k]);
    }
    start = end + 1;
  }
  return out;
}
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  softwareRenderer_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  targets_ = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlDrawer::~SdlDrawer() {
  for (auto& k : kept_) SDL_DestroyTexture(k.texture);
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
    it = textures_.emplace(tex.get(), TextureEntry{tex, t, 0, 0, false, {0, 0, 0, 0}, {}}).first;
  }
  TextureEntry& e = it->second;
  // The bytes are writable from outside: a buffer shorter than the size says is not uploaded.
  const std::size_t need = static_cast<std::size_t>(tex->width()) * static_cast<std::size_t>(tex->height()) * 4u;
  if (tex->rgba().size() < need) return nullptr;
  if (e.version != tex->version()) {
    SDL_UpdateTexture(e.texture, nullptr, tex->rgba().data(), tex->width() * 4);
    e.version = tex->version();
    e.opaque.clear();
    // Stretching a texture with blending costs the software renderer a scaled copy and a blend of
    // the whole target; a texture of one colour is the same picture as a filled rectangle. The
    // scan stops at the first texel that differs, so pictures cost next to nothing here.
    const std::uint8_t* px = tex->rgba().data();
    e.uniform = need > 0;
    for (std::size_t i = 4; i < need && e.uniform; i += 4)
      e.uniform = px[i] == px[0] && px[i + 1] == px[1] && px[i + 2] == px[2] && px[i + 3] == px[3];
    if (e.uniform) std::copy(px, px + 4, e.texel);
  }
  e.lastFrame = frame_;
  return e.texture;
}

bool SdlDrawer::UniformTint(const Texture2D* tex, const SDL_Color& tint, SDL_Color& out) const {
  const auto it = textures_.find(tex);
  if (it == textures_.end() || !it->second.uniform) return false;
  const std::uint8_t* t = it->second.texel;
  auto mul = [](Uint8 a, std::uint8_t b) { return static_cast<Uint8>((static_cast<int>(a) * b + 127) / 255); };
  out = SDL_Color{mul(tint.r, t[0]), mul(tint.g, t[1]), mul(tint.b, t[2]), mul(tint.a, t[3])};
  return true;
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
  if (t && FillTurnedQuad(c, v, col)) return;
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (t) SDL_SetTextureBlendMode(t, ToSdl(c.blend));
  else SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.blend));
  SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

// A turned textured quad (a board piece leaning as it sways) straight into the software
// target's pixels: the renderer's general triangle path tests and blends every pixel through
// generic format code, which made a few hundred such pieces most of a dense board's frame. The
// quad is a parallelogram (a transformed rectangle); each row is filled over the span of pixel
// centres inside its four edges (left and top edges inclusive, so neighbours share no pixel),
// sampling the nearest texel of the source window at each centre. False: not such a quad, or
// not a target this can write, so the caller draws it.
bool SdlDrawer::FillTurnedQuad(const DrawCommand& c, const SDL_Vertex* v, const SDL_Color& col) {
  if (!surface_ || intoKept_ || !softwareRenderer_ || !c.texture) return false;
  if (surface_->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface_)) return false;
  const Texture2D& tex = *c.texture;
  const int tw = tex.width(), th = tex.height();
  // Texel coordinates step in 16.16 fixed point.
  if (tw <= 0 || th <= 0 || tw > 16384 || th > 16384 || tex.rgba().size() < static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4u) return false;
  const SDL_FPoint& p0 = v[0].position;
  const SDL_FPoint& p1 = v[1].position;
  const SDL_FPoint& p3 = v[3].position;
  const SDL_FPoint& p2 = v[2].position;
  // Opposite corners must sum alike, or the texture does not map affinely over the quad.
  const float ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p3.x - p0.x, by = p3.y - p0.y;
  const float det = ax * by - ay * bx;
  if (!(std::fabs(det) > 1e-3f) || std::fabs(p0.x + p2.x - p1.x - p3.x) > 1e-2f ||
      std::fabs(p0.y + p2.y - p1.y - p3.y) > 1e-2f)
    return false;
  // The current clip, inside the surface.
  SDL_Rect area{0, 0, surface_->w, surface_->h};
  if (!clips_.empty()) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&area, &clips_.back(), &out)) return true;
    area = out;
  }
  float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
  }
  const int rowFirst = std::max(area.y, static_cast<int>(std::ceil(minY - 0.5f)));
  const int rowEnd = std::min(area.y + area.h, static_cast<int>(std::ceil(maxY - 0.5f)));
  if (rowFirst >= rowEnd || maxX < static_cast<float>(area.x) || minX > static_cast<float>(area.x + area.w)) return true;
  // Texel coordinates as affine functions of the target position: s, t from p0 along p0->p1 and
  // p0->p3, uv from the corners' uvs.
  const float du1 = (v[1].tex_coord.x - v[0].tex_coord.x) * static_cast<float>(tw);
  const float du3 = (v[3].tex_coord.x - v[0].tex_coord.x) * static_cast<float>(tw);
  const float dv1 = (v[1].tex_coord.y - v[0].tex_coord.y) * static_cast<float>(th);
  const float dv3 = (v[3].tex_coord.y - v[0].tex_coord.y) * static_cast<float>(th);
  // s = ( by*(x-p0.x) - bx*(y-p0.y)) / det, t = (-ay*(x-p0.x) + ax*(y-p0.y)) / det
  const float sx = by / det, sy = -bx / det, tx = -ay / det, ty = ax / det;
  const float ux = du1 * sx + du3 * tx, uy = du1 * sy + du3 * ty;
  const float vx = dv1 * sx + dv3 * tx, vy = dv1 * sy + dv3 * ty;
  const float uBase = v[0].tex_coord.x * static_cast<float>(tw), vBase = v[0].tex_coord.y * static_cast<float>(th);
  // The source window's texels; sampling never reads past it into an atlas neighbour.
  float uMin = 1.0f, uMax = 0.0f, vMin = 1.0f, vMax = 0.0f;
  for (int i = 0; i < 4; ++i) {
    uMin = std::min(uMin, v[i].tex_coord.x), uMax = std::max(uMax, v[i].tex_coord.x);
    vMin = std::min(vMin, v[i].tex_coord.y), vMax = std::max(vMax, v[i].tex_coord.y);
  }
  const int tx0 = std::clamp(static_cast<int>(std::floor(uMin * static_cast<float>(tw) + 1e-3f)), 0, tw - 1);
  const int tx1 = std::clamp(static_cast<int>(std::ceil(uMax * static_cast<float>(tw) - 1e-3f)) - 1, tx0, tw - 1);
  const int ty0 = std::clamp(static_cast<int>(std::floor(vMin * static_cast<float>(th) + 1e-3f)), 0, th - 1);
  const int ty1 = std::clamp(static_cast<int>(std::ceil(vMax * static_cast<float>(th) - 1e-3f)) - 1, ty0, th - 1);
  // The four edges as e(x, y) = a*x + b*y + k, positive inside.
  struct Edge {
    float a, b, k;
  } edges[4];
  const float sign = det > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& from = v[i].position;
    const SDL_FPoint& to = v[(i + 1) % 4].position;
    const float ex = to.x - from.x, ey = to.y - from.y;
    // Inside is to the left of each edge for a positive turn (y down), to the right otherwise.
    edges[i] = Edge{-ey * sign, ex * sign, (ey * from.x - ex * from.y) * sign};
  }
  SDL_RenderFlush(renderer_);  // what the renderer queued lies below this
  const std::uint8_t* src = tex.rgba().data();
  const bool add = c.blend == BlendMode::Additive;
  const int mr = col.r, mg = col.g, mb = col.b, ma = col.a;
  const bool tinted = (mr & mg & mb & ma) != 255;
  const std::int32_t uStep = static_cast<std::int32_t>(std::lround(ux * 65536.0f));
  const std::int32_t wStep = static_cast<std::int32_t>(std::lround(vx * 65536.0f));
  auto* base = static_cast<std::uint8_t*>(surface_->pixels);
  for (int row = rowFirst; row < rowEnd; ++row) {
    const float yc = static_cast<float>(row) + 0.5f;
    float lo = static_cast<float>(area.x), hi = static_cast<float>(area.x + area.w);
    bool empty = false;
    for (const Edge& e : edges) {
      const float rest = e.b * yc + e.k;
      if (e.a > 0.0f) lo = std::max(lo, -rest / e.a);
      else if (e.a < 0.0f) hi = std::min(hi, -rest / e.a);
      else if (rest < 0.0f) empty = true;
    }
    if (empty) continue;
    const int first = std::max(area.x, static_cast<int>(std::ceil(lo - 0.5f)));
    const int end = std::min(area.x + area.w, static_cast<int>(std::ceil(hi - 0.5f)));
    if (first >= end) continue;
    // Texel coordinates in 16.16 fixed point along the row: no rounding call per pixel.
    const float x0 = static_cast<float>(first) + 0.5f - p0.x, y0 = yc - p0.y;
    std::int32_t u = static_cast<std::int32_t>(std::lround((uBase + ux * x0 + uy * y0) * 65536.0f));
    std::int32_t w = static_cast<std::int32_t>(std::lround((vBase + vx * x0 + vy * y0) * 65536.0f));
    std::uint8_t* d = base + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface_->pitch) +
                      static_cast<std::size_t>(first) * 4u;
    for (int x = first; x < end; ++x, u += uStep, w += wStep, d += 4) {
      const int ix = std::clamp(u >> 16, tx0, tx1);
      const int iy = std::clamp(w >> 16, ty0, ty1);
      const std::uint8_t* s = src + (static_cast<std::size_t>(iy) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(ix)) * 4u;
      int sa = s[3], sr = s[0], sg = s[1], sb = s[2];
      if (tinted) {
        sa = sa * ma / 255, sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255;
      }
      if (sa == 0) continue;
      if (add) {
        d[0] = static_cast<std::uint8_t>(std::min(255, d[0] + sr * sa / 255));
        d[1] = static_cast<std::uint8_t>(std::min(255, d[1] + sg * sa / 255));
        d[2] = static_cast<std::uint8_t>(std::min(255, d[2] + sb * sa / 255));
      } else if (sa == 255) {
        d[0] = static_cast<std::uint8_t>(sr), d[1] = static_cast<std::uint8_t>(sg), d[2] = static_cast<std::uint8_t>(sb);
        d[3] = 255;
      } else {
        const int keep = 255 - sa;
        d[0] = static_cast<std::uint8_t>(sr * sa / 255 + d[0] * keep / 255);
        d[1] = static_cast<std::uint8_t>(sg * sa / 255 + d[1] * keep / 255);
        d[2] = static_cast<std::uint8_t>(sb * sa / 255 + d[2] * keep / 255);
        d[3] = static_cast<std::uint8_t>(sa + d[3] * keep / 255);
      }
    }
  }
  return true;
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
  SDL_Color fill = col;
  if (!t || UniformTint(c.texture.get(), col, fill)) {
    SDL_SetRenderDrawBlendMode(renderer_, FillBlend(c.blend, fill));
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  // The copy path takes whole source pixels; fractional sources keep the geometry path.
  const SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.width),
                     static_cast<int>(c.source.height)};
  if (static_cast<float>(src.x) != c.source.x || static_cast<float>(src.y) != c.source.y ||
      static_cast<float>(src.w) != c.source.width || static_cast<float>(src.h) != c.source.height)
    return false;
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  auto copy = [&](const SDL_FRect& to) {
    SDL_SetTextureBlendMode(t, intoKept_ ? SDL_BLENDMODE_NONE : CopyBlend(c, col, src));
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopyExF(renderer_, t, &src, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  };
  // A stretched copy filters every target pixel (the software renderer's linear stretch is slow);
  // the same stretch kept at its drawn size is a plain copy. Edges are whole pixels here, so
  // only the picture's size and what it shows decide its pixels.
  const SDL_Rect at{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  if (at.w != src.w || at.h != src.h) {
    FrameDigest d = KeptDigest(1, c);
    d.Value(src);
    d.Value(at.w);
    d.Value(at.h);
    d.Value(flip);
    d.Value(col);
    if (DrawKept(d.value(), c, at, [&] { copy(SDL_FRect{0.0f, 0.0f, dst.w, dst.h}); })) return true;
  }
  copy(dst);
  return true;
}

// A UI mesh is nearly always a set of unrotated quads (a simple image is one, a sliced one nine),
// each two triangles over four corners with one colour and a texture window that follows the axes.
// Such a quad goes through the copy path like a sprite quad: the software renderer fills general
// triangles many times slower than it copies rectangles, and that cost was most of a frame. A
// quad of any other shape (a fill's clipped edge, a wave, a gradient) is drawn as its own two
// triangles, so one such piece does not send the whole mesh down the slow path. False (nothing
// drawn) when the indices are not pairs of triangles or a slice is stretched; `keepable` then
// says whether the mesh is stretched slices only, none over another, which the kept-picture
// path draws as the triangles would.
bool SdlDrawer::DrawMeshAsQuads(const DrawCommand& c, SDL_Texture* t, bool& keepable) {
  keepable = false;
  const std::size_t n = c.indices.size();
  if (n == 0 || n % 6 != 0 || n / 6 > kMaxMeshQuads) return false;
  for (int i : c.indices)
    if (i < 0 || static_cast<std::size_t>(i) >= c.vertices.size()) return false;
  struct Piece {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color col;
    int flip;
    float x0, x1, y0, y1;  // the rectangle's edges in target pixels, y down
    std::size_t first;     // of its six indices
    bool copy;             // false: drawn as its two triangles
  };
  Piece pieces[kMaxMeshQuads];
  std::size_t count = 0;
  const float H = static_cast<float>(outputHeight_);
  SDL_Color fill;
  const bool uniform = t && UniformTint(c.texture.get(), SDL_Color{255, 255, 255, 255}, fill);
  const float tw = c.texture ? static_cast<float>(c.texture->width()) : 0.0f;
  const float th = c.texture ? static_cast<float>(c.texture->height()) : 0.0f;
  // Whether quad q covers an axis-aligned rectangle with one colour and a texture window that
  // follows the axes in whole texels; fills `p` when it does.
  auto asRect = [&](std::size_t q, Piece& p) {
    const int* ix = &c.indices[q];
    // The two triangles must be distinct corners each and share a diagonal, so they cover the rect.
    int corner[4];
    int k = 0;
    for (int i = 0; i < 6; ++i) {
      bool seen = false;
      for (int j = 0; j < k; ++j) seen = seen || corner[j] == ix[i];
      if (!seen) {
        if (k == 4) return false;
        corner[k++] = ix[i];
      }
    }
    if (k != 4 || ix[0] == ix[1] || ix[1] == ix[2] || ix[0] == ix[2] || ix[3] == ix[4] || ix[4] == ix[5] ||
        ix[3] == ix[5])
      return false;
    const DrawVertex* v[4];
    for (int i = 0; i < 4; ++i) v[i] = &c.vertices[static_cast<std::size_t>(corner[i])];
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (const DrawVertex* pv : v) {
      x0 = std::min(x0, pv->position.x), x1 = std::max(x1, pv->position.x);
      y0 = std::min(y0, pv->position.y), y1 = std::max(y1, pv->position.y);
    }
    // Every corner on the rect's corners, one each; texture coordinates and colour follow the axes.
    bool has[4] = {false, false, false, false};
    float uAt[2] = {0, 0}, vAt[2] = {0, 0};
    for (const DrawVertex* pv : v) {
      const bool onX0 = pv->position.x == x0, onX1 = pv->position.x == x1;
      const bool onY0 = pv->position.y == y0, onY1 = pv->position.y == y1;
      if (!(onX0 || onX1) || !(onY0 || onY1)) return false;
      const int cx = onX0 ? 0 : 1, cy = onY0 ? 0 : 1;
      if (has[cx * 2 + cy]) return false;
      has[cx * 2 + cy] = true;
      if (!(pv->color == v[0]->color)) return false;
      uAt[cx] = pv->uv.x;
      vAt[cy] = pv->uv.y;
    }
    for (const DrawVertex* pv : v) {
      const int cx = pv->position.x == x0 ? 0 : 1, cy = pv->position.y == y0 ? 0 : 1;
      if (pv->uv.x != uAt[cx] || pv->uv.y != vAt[cy]) return false;
    }
    // The shared pair is a diagonal when its two corners differ in both axes.
    int shared[2], s = 0;
    for (int i = 0; i < 3 && s < 2; ++i)
      for (int j = 3; j < 6; ++j)
        if (ix[i] == ix[j]) {
          shared[s++] = ix[i];
          break;
        }
    if (s != 2) return false;
    const Vector2& a = c.vertices[static_cast<std::size_t>(shared[0])].position;
    const Vector2& b = c.vertices[static_cast<std::size_t>(shared[1])].position;
    if (a.x == b.x || a.y == b.y) return false;
    p.col = ToSdl(v[0]->color);
    p.flip = 0;
    p.src = SDL_Rect{0, 0, 0, 0};
    if (t && !uniform) {
      // Whole source pixels only: the copy path cannot sample between them.
      const float sx0 = std::min(uAt[0], uAt[1]) * tw, sx1 = std::max(uAt[0], uAt[1]) * tw;
      const float sy0 = (1.0f - std::max(vAt[0], vAt[1])) * th, sy1 = (1.0f - std::min(vAt[0], vAt[1])) * th;
      const float rx0 = std::round(sx0), rx1 = std::round(sx1), ry0 = std::round(sy0), ry1 = std::round(sy1);
      constexpr float kTexel = 1e-2f;
      if (std::fabs(sx0 - rx0) > kTexel || std::fabs(sx1 - rx1) > kTexel || std::fabs(sy0 - ry0) > kTexel ||
          std::fabs(sy1 - ry1) > kTexel || rx1 <= rx0 || ry1 <= ry0)
        return false;
      p.src = SDL_Rect{static_cast<int>(rx0), static_cast<int>(ry0), static_cast<int>(rx1 - rx0), static_cast<int>(ry1 - ry0)};
      p.flip = (uAt[1] < uAt[0] ? SDL_FLIP_HORIZONTAL : 0) | (vAt[1] < vAt[0] ? SDL_FLIP_VERTICAL : 0);
    }
    p.x0 = x0, p.x1 = x1, p.y0 = H - y1, p.y1 = H - y0;
    return true;
  };
  // The pixels whose centres the triangles cover (left and top edges inclusive), so an edge on a
  // half pixel lands where the triangle path put it, and neighbouring slices meet without seams.
  auto centre = [](float e) { return std::ceil(e - 0.5f); };
  bool stretched = false, allRects = true;
  for (std::size_t q = 0; q < n; q += 6) {
    Piece& p = pieces[q / 6];
    p.first = q;
    p.copy = asRect(q, p);
    allRects = allRects && p.copy;
    if (!p.copy) continue;
    const float px0 = centre(p.x0), px1 = centre(p.x1), py0 = centre(p.y0), py1 = centre(p.y1);
    p.dst = SDL_FRect{px0, py0, px1 - px0, py1 - py0};
    // A scaled copy places and samples a stretched slice other than the triangles do (the screens'
    // stored pictures move by more than their tolerance), so a mesh with one keeps the geometry
    // path, as it was drawn when those pictures were made.
    stretched = stretched ||
                (t && !uniform && (p.dst.w != static_cast<float>(p.src.w) || p.dst.h != static_cast<float>(p.src.h)));
  }
  if (stretched) {
    // Pieces that share pixels would blend over each other, which a picture drawn into a cleared
    // texture without blending would not show.
    keepable = allRects;
    for (std::size_t i = 0; keepable && i < n / 6; ++i)
      for (std::size_t j = i + 1; keepable && j < n / 6; ++j) {
        const SDL_FRect& a = pieces[i].dst;
        const SDL_FRect& b = pieces[j].dst;
        keepable = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      }
    return false;
  }
  for (std::size_t q = 0; q < n; q += 6) {
    const Piece& p = pieces[q / 6];
    if (!p.copy || (p.dst.w > 0.0f && p.dst.h > 0.0f)) pieces[count++] = p;
  }
  const SDL_BlendMode blend = ToSdl(c.blend);
  SDL_Texture* copyTexture = t;
  if (uniform) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!pieces[i].copy) continue;
      UniformTint(c.texture.get(), pieces[i].col, fill);
      pieces[i].col = fill;
    }
    copyTexture = nullptr;
  }
  // The software renderer samples triangles at the nearest texel; its copies would filter, which
  // shows a different picture at scaled edges. Other renderers sample both the same way.
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  const bool nearest = copyTexture && softwareRenderer_ && SDL_GetTextureScaleMode(copyTexture, &scale) == 0 &&
                       scale != SDL_ScaleModeNearest;
  if (nearest) SDL_SetTextureScaleMode(copyTexture, SDL_ScaleModeNearest);
  for (std::size_t i = 0; i < count; ++i) {
    const Piece& p = pieces[i];
    if (!p.copy) {
      DrawTriangles(c, t, &c.indices[p.first], 6);
      continue;
    }
    if (!copyTexture) {
      SDL_SetRenderDrawBlendMode(renderer_, FillBlend(c.blend, p.col));
      SDL_SetRenderDrawColor(renderer_, p.col.r, p.col.g, p.col.b, p.col.a);
      SDL_RenderFillRectF(renderer_, &p.dst);
      continue;
    }
    SDL_SetTextureBlendMode(copyTexture, CopyBlend(c, p.col, p.src));
    SDL_SetTextureColorMod(copyTexture, p.col.r, p.col.g, p.col.b);
    SDL_SetTextureAlphaMod(copyTexture, p.col.a);
    SDL_RenderCopyExF(renderer_, copyTexture, &p.src, &p.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(p.flip));
  }
  if (copyTexture) {
    SDL_SetTextureColorMod(copyTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(copyTexture, 255);
    SDL_SetTextureBlendMode(copyTexture, blend);
  }
  if (nearest) SDL_SetTextureScaleMode(copyTexture, scale);
  return true;
}

// Triangles of the mesh by `count` of its indices from `indices`, through the geometry path.
void SdlDrawer::DrawTriangles(const DrawCommand& c, SDL_Texture* t, const int* indices, int count) {
  const float H = static_cast<float>(outputHeight_);
  std::vector<SDL_Vertex>& v = vertices_;
  v.clear();
  v.reserve(c.vertices.size());
  for (const auto& dv : c.vertices)
    v.push_back(SDL_Vertex{SDL_FPoint{dv.position.x - keptX_, (H - dv.position.y) - keptY_}, ToSdl(dv.color),
                           SDL_FPoint{dv.uv.x, 1.0f - dv.uv.y}});
  const SDL_BlendMode blend = intoKept_ ? SDL_BLENDMODE_NONE : ToSdl(c.blend);
  if (t) SDL_SetTextureBlendMode(t, blend);
  else SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), indices, count);
}

// A copy of texels that are all opaque, with an opaque colour, replaces what is below; the
// software renderer then copies rows instead of blending every pixel, and the picture is the same.
SDL_BlendMode SdlDrawer::CopyBlend(const DrawCommand& c, const SDL_Color& col, const SDL_Rect& src) {
  if (c.blend == BlendMode::Additive || col.a != 255 || !softwareRenderer_) return ToSdl(c.blend);
  return Opaque(c.texture.get(), src) ? SDL_BLENDMODE_NONE : ToSdl(c.blend);
}

bool SdlDrawer::Opaque(const Texture2D* tex, const SDL_Rect& src) {
  const auto it = textures_.find(tex);
  if (it == textures_.end() || src.w <= 0 || src.h <= 0) return false;
  TextureEntry& e = it->second;
  for (const auto& [r, opaque] : e.opaque)
    if (r.x == src.x && r.y == src.y && r.w == src.w && r.h == src.h) return opaque;
  const int w = tex->width(), h = tex->height();
  bool opaque = src.x >= 0 && src.y >= 0 && src.x + src.w <= w && src.y + src.h <= h;
  const std::uint8_t* px = tex->rgba().data();
  for (int y = src.y; opaque && y < src.y + src.h; ++y)
    for (int x = src.x; opaque && x < src.x + src.w; ++x)
      opaque = px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u + 3u] == 255;
  // A texture drawn by many windows (an atlas) keeps only the last few answers.
  if (e.opaque.size() >= kMaxOpaqueWindows) e.opaque.erase(e.opaque.begin());
  e.opaque.emplace_back(src, opaque);
  return opaque;
}

void SdlDrawer::DrawMesh(const DrawCommand& c) {
  SDL_Texture* t = c.texture ? TextureFor(c.texture) : nullptr;
  bool keepable = false;
  if (DrawMeshAsQuads(c, t, keepable)) return;
  const int count = static_cast<int>(c.indices.size());
  if (keepable && t) {
    // The triangles drawn into the kept texture are the same triangles moved by whole pixels, so
    // they cover and sample the same pixels relative to each other as they would on the target.
    const float H = static_cast<float>(outputHeight_);
    float x0 = c.vertices[0].position.x, x1 = x0, y0 = H - c.vertices[0].position.y, y1 = y0;
    for (const DrawVertex& v : c.vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, H - v.position.y), y1 = std::max(y1, H - v.position.y);
    }
    const float ox = std::floor(x0), oy = std::floor(y0);
    const SDL_Rect at{static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(std::ceil(x1) - ox),
                      static_cast<int>(std::ceil(y1) - oy)};
    FrameDigest d = KeptDigest(2, c);
    d.Value(at.w);
    d.Value(at.h);
    d.Add(c.indices.data(), c.indices.size() * sizeof(int));
    for (const DrawVertex& v : c.vertices) {
      d.Value(v.position.x - ox);
      d.Value((H - v.position.y) - oy);
      d.Value(v.uv);
      d.Value(v.color);
    }
    if (DrawKept(d.value(), c, at, [&] { DrawTriangles(c, t, c.indices.data(), count); })) return;
  }
  DrawTriangles(c, t, c.indices.data(), count);
}

template <typename DrawFn>
bool SdlDrawer::DrawKept(std::uint64_t key, const DrawCommand& c, const SDL_Rect& at, DrawFn&& draw) {
  if (!targets_ || intoKept_ || at.w <= 0 || at.h <= 0 || at.w > kMaxKeptSide || at.h > kMaxKeptSide ||
      at.w * at.h < kMinKeptPixels)
    return false;
  KeptPicture* e = nullptr;
  for (KeptPicture& k : kept_)
    if (k.key == key && k.source.lock() == c.texture) e = &k;
  if (!e) {
    // Drawn once: a picture that changes every frame (a panel growing) is never kept.
    if (kept_.size() < kMaxKept) kept_.push_back(KeptPicture{key, c.texture, nullptr, at.w, at.h, false, frame_, {}, {}, {}});
    return false;
  }
  e->lastFrame = frame_;
  if (!e->texture) {
    std::int64_t pixels = 0;
    for (const KeptPicture& k : kept_)
      if (k.texture) pixels += static_cast<std::int64_t>(k.w) * k.h;
    if (pixels + static_cast<std::int64_t>(at.w) * at.h > kMaxKeptPixels) return false;
    SDL_Texture* kept = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
    if (!kept) return false;
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, kept) != 0) {
      SDL_DestroyTexture(kept);
      return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    intoKept_ = true;
    keptX_ = static_cast<float>(at.x);
    keptY_ = static_cast<float>(at.y);
    draw();
    intoKept_ = false;
    keptX_ = keptY_ = 0.0f;
    // The software renderer copies an opaque picture's rows instead of blending them.
    bool opaque = false;
    if (softwareRenderer_ && c.blend != BlendMode::Additive) {
      std::vector<std::uint8_t> px(static_cast<std::size_t>(at.w) * static_cast<std::size_t>(at.h) * 4u);
      const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), at.w * 4) == 0;
      opaque = read;
      for (std::size_t i = 3; opaque && i < px.size(); i += 4) opaque = px[i] == 255;
      // A picture with see-through parts (a frame around a board) is blended over the software
      // target by its runs: clear texels skipped, opaque ones copied.
      if (read && !opaque && surface_) KeepRuns(*e, std::move(px), at.w, at.h);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(kept, opaque ? SDL_BLENDMODE_NONE : ToSdl(c.blend));
    e->texture = kept;
    e->opaque = opaque;
  }
  if (!BlitKept(*e, at)) SDL_RenderCopy(renderer_, e->texture, nullptr, &at);
  ++keptCopies_;
  return true;
}

void SdlDrawer::KeepRuns(KeptPicture& k, std::vector<std::uint8_t> px, int w, int h) {
  k.rowRuns.assign(static_cast<std::size_t>(h) + 1u, 0u);
  k.runs.clear();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4u;
    int x = 0;
    while (x < w) {
      const std::uint8_t a = row[x * 4 + 3];
      if (a == 0) {
        ++x;
        continue;
      }
      const bool solid = a == 255;
      int end = x + 1;
      while (end < w && row[end * 4 + 3] != 0 && (row[end * 4 + 3] == 255) == solid) ++end;
      k.runs.push_back(KeptRun{x, end, solid});
      x = end;
    }
    k.rowRuns[static_cast<std::size_t>(y) + 1u] = static_cast<std::uint32_t>(k.runs.size());
  }
  k.pixels = std::move(px);
}

// The kept picture over the software target's pixels by its runs, blended as the renderer
// blends a copy (straight alpha, rounded alike). False: not such a target, so the caller copies.
bool SdlDrawer::BlitKept(const KeptPicture& k, const SDL_Rect& at) {
  if (!surface_ || intoKept_ || k.rowRuns.empty() || k.w != at.w || k.h != at.h) return false;
  if (surface_->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface_)) return false;
  SDL_Rect area{0, 0, surface_->w, surface_->h};
  if (!clips_.empty()) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&area, &clips_.back(), &out)) return true;
    area = out;
  }
  SDL_Rect box{0, 0, 0, 0};
  if (!SDL_IntersectRect(&area, &at, &box)) return true;
  SDL_RenderFlush(renderer_);  // what the renderer queued lies below this
  auto* base = static_cast<std::uint8_t*>(surface_->pixels);
  for (int y = box.y; y < box.y + box.h; ++y) {
    const std::size_t ky = static_cast<std::size_t>(y - at.y);
    const std::uint8_t* srcRow = k.pixels.data() + ky * static_cast<std::size_t>(k.w) * 4u;
    std::uint8_t* dstRow = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch);
    for (std::uint32_t r = k.rowRuns[ky]; r < k.rowRuns[ky + 1]; ++r) {
      const KeptRun& run = k.runs[r];
      const int x0 = std::max(run.x0 + at.x, box.x), x1 = std::min(run.x1 + at.x, box.x + box.w);
      if (x0 >= x1) continue;
      const std::uint8_t* s = srcRow + static_cast<std::size_t>(x0 - at.x) * 4u;
      std::uint8_t* d = dstRow + static_cast<std::size_t>(x0) * 4u;
      if (run.opaque) {
        std::memcpy(d, s, static_cast<std::size_t>(x1 - x0) * 4u);
        continue;
      }
      BlendRow(d, s, x1 - x0);
    }
  }
  return true;
}

std::size_t SdlDrawer::keptPictures() const {
  std::size_t n = 0;
  for (const KeptPicture& k : kept_) n += k.texture ? 1u : 0u;
  return n;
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
  for (auto it = kept_.begin(); it != kept_.end();) {
    // A picture seen once and not again in the next frame changes as it is drawn; its slot goes
    // at once, so such pictures cannot crowd out the ones that stay.
    if (it->source.expired() || it->lastFrame + (it->texture ? kKeptFrames : 1) < frame_) {
      SDL_DestroyTexture(it->texture);
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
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

namespace {
// What one command makes the drawer write: the command field by field, its texture by instance,
// version and size (its pixels only change with its version).
void AddCommand(FrameDigest& d, const DrawCommand& c) {
  d.Value(c.type);
  d.Value(c.corners);
  if (c.texture) {
    d.Value(c.texture->GetInstanceID());
    d.Value(c.texture->version());
    d.Value(c.texture->width());
    d.Value(c.texture->height());
    d.Value(c.texture->filterMode());
  } else {
    d.Value(std::int32_t{-1});
  }
  d.Value(c.source);
  d.Value(c.color);
  d.Value(c.blend);
  d.Value(c.vertices.size());
  if (!c.vertices.empty()) d.Add(c.vertices.data(), c.vertices.size() * sizeof(DrawVertex));
  d.Value(c.indices.size());
  if (!c.indices.empty()) d.Add(c.indices.data(), c.indices.size() * sizeof(int));
  d.Text(c.text);
  d.Text(c.font);
  d.Value(c.fontSize);
  d.Value(c.hAlign);
  d.Value(c.vAlign);
  d.Value(c.wrap);
  d.Value(c.lineSpacing);
  d.Value(c.visualOrder);
  d.Value(c.rect);
}
}  // namespace

bool SdlDrawer::BaseUsable(int w, int h) const {
  return surface_ && softwareRenderer_ && surface_->w == w && surface_->h == h &&
         surface_->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface_);
}

void SdlDrawer::CopyBase(bool toSurface) {
  // What the renderer queued must land before the pixels are read or replaced.
  SDL_RenderFlush(renderer_);
  const std::size_t row = static_cast<std::size_t>(surface_->w) * 4u;
  auto* px = static_cast<std::uint8_t*>(surface_->pixels);
  base_.resize(row * static_cast<std::size_t>(surface_->h));
  for (int y = 0; y < surface_->h; ++y) {
    std::uint8_t* s = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch);
    std::uint8_t* b = base_.data() + static_cast<std::size_t>(y) * row;
    if (toSurface) std::memcpy(s, b, row);
    else std::memcpy(b, s, row);
  }
}

void SdlDrawer::Draw(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const std::vector<DrawCommand>& commands = list.commands();
  const bool layered = BaseUsable(w, h);
  if (keepUnchanged_ || layered) {
    // chain_[i]: the digest of the output size, the clear colour and the first i commands, so
    // two lists agree on their first i commands exactly when their chains agree at i.
    FrameDigest d;
    d.Value(w);
    d.Value(h);
    d.Value(list.clearColor());
    chain_.resize(commands.size() + 1);
    chain_[0] = d.value();
    for (std::size_t i = 0; i < commands.size(); ++i) {
      AddCommand(d, commands[i]);
      chain_[i + 1] = d.value();
    }
  }
  if (keepUnchanged_) {
    FrameDigest d;
    d.Value(chain_.back());
    d.Value(commands.size());
    const std::uint64_t digest = d.value();
    if (digest == lastHash_) {
      ++framesKept_;
      return;
    }
    lastHash_ = digest;
  }
  ++frame_;
  outputHeight_ = h;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A list that starts with the commands the kept base holds starts from its pixels.
  std::size_t start = 0;
  if (layered && baseCount_ > 0 && baseCount_ < chain_.size() && chain_[baseCount_] == baseDigest_ &&
      base_.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) {
    CopyBase(true);
    start = baseCount_;
    ++framesFromBase_;
  } else {
    const SDL_Color clear = ToSdl(list.clearColor());
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
  }
  // The first commands that are the same as the last frame's (the bottom layers: a backdrop, a
  // board's panel) are kept as a base once drawn, up to a point where no clip is open, when that
  // holds more than the base in use does.
  std::size_t keep = 0;
  if (layered) {
    const std::size_t shared = std::min(chain_.size(), lastChain_.size());
    std::size_t same = 0;
    while (same + 1 < shared && chain_[same + 1] == lastChain_[same + 1]) ++same;
    int depth = 0;
    for (std::size_t i = 0; i < same; ++i) {
      if (commands[i].type == DrawCommandType::PushClip) ++depth;
      else if (commands[i].type == DrawCommandType::PopClip) depth = std::max(0, depth - 1);
      if (depth == 0) keep = i + 1;
    }
    if (keep <= start) keep = 0;
  }

  std::vector<SDL_Rect>& clips = clips_;
  clips.clear();
  for (std::size_t i = start; i <= commands.size(); ++i) {
    if (keep > 0 && i == keep) {
      CopyBase(false);
      baseCount_ = keep;
      baseDigest_ = chain_[keep];
    }
    if (i == commands.size()) break;
    const DrawCommand& c = commands[i];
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
  if (layered) lastChain_.swap(chain_);
  Evict();
}

}  // namespace engine

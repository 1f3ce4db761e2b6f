#pragma once
// Draws a DrawList with an SDL_Renderer (accelerated or software alike): unrotated quads (the
// rectangular pieces of meshes drawn at their own size too) as rectangle copies, without blending
// where the picture is opaque, everything else as geometry, text lines rasterised by SdlFonts and cached as textures, clip rectangles as the
// renderer's clip. Keeps a GPU copy of each engine texture, refreshed when its version changes
// and dropped when the texture is gone. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>


namespace engine {

class DrawList;
class SdlFonts;
class Texture2D;
struct DrawCommand;

class SdlDrawer {
 public:
  SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears to the list's colour and draws every command; does not present.
  void Draw(const DrawList& list);
  // For a target nothing else writes to (an offscreen surface): a list that would draw exactly
  // what the previous one drew (same commands, same textures at the same versions, same output
  // size) leaves the target as it is instead of drawing it again. A splash or a menu standing
  // still costs next to nothing then.
  void SetKeepUnchangedFrames(bool keep) {
    keepUnchanged_ = keep;
    lastHash_ = 0;
  }
  std::uint64_t framesKept() const { return framesKept_; }

  std::size_t cachedTextures() const { return textures_.size(); }
  std::size_t cachedTextLines() const { return lines_.size(); }

 private:
  struct TextureEntry {
    std::weak_ptr<const Texture2D> owner;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
    // Every texel the same (a plain white fill sprite, say): drawn as a filled rectangle.
    bool uniform = false;
    std::uint8_t texel[4] = {0, 0, 0, 0};
    // Source windows asked about, and whether every texel in each is opaque (this version).
    std::vector<std::pair<SDL_Rect, bool>> opaque;
  };
  struct LineEntry {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    std::uint64_t lastFrame = 0;
  };
  using LineKey = std::tuple<std::string, int, std::string, bool>;

  SDL_Texture* TextureFor(const std::shared_ptr<const Texture2D>& tex);
  // The texture's single colour times `tint`, when every texel is the same; false otherwise.
  bool UniformTint(const Texture2D* tex, const SDL_Color& tint, SDL_Color& out) const;
  const LineEntry* LineFor(const std::string& font, int size, const std::string& line, bool visualOrder);
  void DrawQuad(const DrawCommand& c);
  bool DrawAxisAligned(const DrawCommand& c, SDL_Texture* t, const SDL_Color& col);
  void DrawMesh(const DrawCommand& c);
  bool DrawMeshAsQuads(const DrawCommand& c, SDL_Texture* t);
  void DrawTriangles(const DrawCommand& c, SDL_Texture* t, const int* indices, int count);
  SDL_BlendMode CopyBlend(const DrawCommand& c, const SDL_Color& col, const SDL_Rect& src);
  // Whether every texel of `src` in the texture's current pixels is opaque; remembered per window.
  bool Opaque(const Texture2D* tex, const SDL_Rect& src);
  void DrawText(const DrawCommand& c);
  void Evict();

  SDL_Renderer* renderer_;
  std::shared_ptr<SdlFonts> fonts_;
  std::map<const Texture2D*, TextureEntry> textures_;
  std::map<LineKey, LineEntry> lines_;
  std::uint64_t frame_ = 0;
  int outputHeight_ = 0;
  bool softwareRenderer_ = false;
  bool keepUnchanged_ = false;
  std::uint64_t lastHash_ = 0;  // 0: nothing drawn to compare with
  std::uint64_t framesKept_ = 0;
  std::vector<SDL_Rect> clips_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine

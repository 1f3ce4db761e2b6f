#pragma once
// Draws a DrawList with an SDL_Renderer (accelerated or software alike): unrotated quads (the
// rectangular pieces of meshes drawn at their own size too) as rectangle copies, without blending
// where the picture is opaque, everything else as geometry, text lines rasterised by SdlFonts and
// cached as textures, clip rectangles as the renderer's clip. Keeps a GPU copy of each engine
// texture, refreshed when its version changes and dropped when the texture is gone. A large
// stretched picture (a sliced panel, a backdrop) drawn the same in two frames is kept as a
// texture at its drawn size and copied from then on. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>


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
  // The surface a software renderer draws into, which the drawer may then write itself (turned
  // sprites); null (the default): everything goes through the renderer.
  void SetTargetSurface(SDL_Surface* surface) {
    surface_ = surface;
    baseCount_ = 0;
  }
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
  // Stretched pictures kept at their drawn size, and how many frames drew one of them by a copy.
  std::size_t keptPictures() const;
  std::uint64_t keptPictureCopies() const { return keptCopies_; }
  // Frames that started from the kept bottom layers instead of drawing them.
  std::uint64_t framesFromBase() const { return framesFromBase_; }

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
  // A stretched picture as drawn: the key digests everything that decides its pixels (texture
  // and version, windows, size and sub-pixel placement, colours, blend); where it stands is not
  // part of it. texture is null until the same picture is drawn in a second frame.
  // A row's stretch of texels that are all opaque or all partly see-through (clear ones are
  // left out), in picture pixels.
  struct KeptRun {
    int x0 = 0;
    int x1 = 0;
    bool opaque = false;
  };
  struct KeptPicture {
    std::uint64_t key = 0;
    std::weak_ptr<const Texture2D> source;
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    bool opaque = false;
    std::uint64_t lastFrame = 0;
    // Software surface targets, pictures with see-through texels: the kept pixels and their
    // runs, row y's in runs[rowRuns[y], rowRuns[y + 1]).
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> rowRuns;
    std::vector<KeptRun> runs;
  };

  SDL_Texture* TextureFor(const std::shared_ptr<const Texture2D>& tex);
  // The texture's single colour times `tint`, when every texel is the same; false otherwise.
  bool UniformTint(const Texture2D* tex, const SDL_Color& tint, SDL_Color& out) const;
  const LineEntry* LineFor(const std::string& font, int size, const std::string& line, bool visualOrder);
  void DrawQuad(const DrawCommand& c);
  bool DrawAxisAligned(const DrawCommand& c, SDL_Texture* t, const SDL_Color& col);
  bool FillTurnedQuad(const DrawCommand& c, const SDL_Vertex* v, const SDL_Color& col);
  void DrawMesh(const DrawCommand& c);
  bool DrawMeshAsQuads(const DrawCommand& c, SDL_Texture* t, bool& keepable);
  void DrawTriangles(const DrawCommand& c, SDL_Texture* t, const int* indices, int count);
  // Draws the picture `key` (at `at` in target pixels) by a copy of the kept texture, keeping it
  // first when it was drawn the same before; false when it is not kept, so the caller draws it.
  // `draw` draws the picture with its top left at the origin.
  template <typename DrawFn>
  bool DrawKept(std::uint64_t key, const DrawCommand& c, const SDL_Rect& at, DrawFn&& draw);
  void KeepRuns(KeptPicture& k, std::vector<std::uint8_t> px, int w, int h);
  bool BlitKept(const KeptPicture& k, const SDL_Rect& at);
  SDL_BlendMode CopyBlend(const DrawCommand& c, const SDL_Color& col, const SDL_Rect& src);
  // Whether every texel of `src` in the texture's current pixels is opaque; remembered per window.
  bool Opaque(const Texture2D* tex, const SDL_Rect& src);
  void DrawText(const DrawCommand& c);
  void Evict();
  // Whether the target is a surface of the output's size whose pixels the base can be copied
  // to and from.
  bool BaseUsable(int w, int h) const;
  // The target's pixels into the base, or (toSurface) the base into the target.
  void CopyBase(bool toSurface);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;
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
  std::vector<KeptPicture> kept_;
  std::uint64_t keptCopies_ = 0;
  // Software surface targets: the target's pixels after the first baseCount_ commands (the
  // clear included) of a list whose digest chain was baseDigest_ there; a later list that
  // starts with the same commands starts from these pixels instead of drawing them again.
  // chain_ is this frame's digest chain, lastChain_ the previous frame's.
  std::vector<std::uint8_t> base_;
  std::size_t baseCount_ = 0;
  std::uint64_t baseDigest_ = 0;
  std::uint64_t framesFromBase_ = 0;
  std::vector<std::uint64_t> chain_;
  std::vector<std::uint64_t> lastChain_;
  bool targets_ = false;  // the renderer can draw into textures
  // While a picture is drawn into its kept texture: the offset from target to texture pixels,
  // and every texel written as it is (no blending with the cleared texture).
  float keptX_ = 0.0f;
  float keptY_ = 0.0f;
  bool intoKept_ = false;
};

}  // namespace engine

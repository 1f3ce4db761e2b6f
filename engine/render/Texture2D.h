#pragma once
// Pixels a sprite is cut from: RGBA, 8 bits a channel, rows stored top row first. Textures are
// decoded from image files by the installed image decoder (the SDL backend's rasterises SVG
// and PNG) or made in code (SetPixel, then Apply). A backend keeps its own GPU copy keyed by
// the texture's instance id and refreshes it when version() changes.
//
// A decoder may hand out a texture whose size is known but whose pixels are decoded the first
// time anything reads or writes them (a picture is rasterised when it is first drawn, not when
// it is loaded): start-up loads hundreds of sprites it never shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D final : public Object {
 public:
  // A width x height texture of transparent black; sizes below 1 become 1.
  Texture2D(int width, int height, std::string name = {});

  // Writes a deferred texture's pixels (width*height*4 bytes, top row first, transparent when
  // called); false leaves them transparent.
  using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba)>;
  // A width x height texture whose pixels `source` gives on first use. The source runs at most
  // once; anything that reads the pixels while it runs sees transparent black.
  static std::shared_ptr<Texture2D> Deferred(int width, int height, std::string name, PixelSource source);
 private:
  struct NoPixels {};

 public:
  // The deferred form's size without its buffer (only Deferred can name the tag).
  Texture2D(int width, int height, std::string name, NoPixels);
  // False while a deferred texture's pixels have not been decoded yet.
  bool pixelsLoaded() const { return !source_pending_; }
  // Decodes deferred pixels now; nothing for a texture whose pixels are in.
  void LoadPixels() const {
    if (source_pending_) RunPixelSource();
  }

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode m) { filterMode_ = m; }

  // x from the left, y from the BOTTOM row (as the engine's textures count). Out of range: no-op
  // for Set, clear for Get.
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Whole texture, bottom row first, width*height colours; a wrong count is refused (logged).
  void SetPixels32(const std::vector<std::uint32_t>& rgba);
  std::vector<std::uint32_t> GetPixels32() const;
  // Marks the pixels changed, so backends upload them again.
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }

  // Raw RGBA bytes, top row first (what backends upload).
  const std::vector<std::uint8_t>& rgba() const {
    LoadPixels();
    return rgba_;
  }
  std::vector<std::uint8_t>& mutableRgba() {
    LoadPixels();
    return rgba_;
  }

  // Where it was decoded from (address or path), empty when made in code.
  const std::string& source() const { return source_; }
  void SetSource(std::string s) { source_ = std::move(s); }

  // Decodes an image file into a texture; nullptr when it cannot. `pixelsPerUnitHint` lets an
  // SVG decoder rasterise at a scale (1 = the file's own size).
  using Decoder = std::function<std::shared_ptr<Texture2D>(const std::string& path, float scale)>;
  static void SetDecoder(Decoder decoder);
  static bool hasDecoder();
  // Decodes through the installed decoder, logging a warning and returning nullptr on failure.
  static std::shared_ptr<Texture2D> Load(const std::string& path, float scale = 1.0f);

 private:
  int width_;
  int height_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  void RunPixelSource() const;

  // Decoding deferred pixels changes no observable state but the bytes, so it may happen
  // behind a const read.
  mutable std::vector<std::uint8_t> rgba_;
  mutable PixelSource source_pending_;
  std::uint64_t version_ = 1;
  std::string source_;
};

template <>
struct AssetReader<Texture2D> {
  static constexpr const char* kKind = "Texture";
  static bool Accepts(AssetType t) { return t == AssetType::Texture || t == AssetType::Sprite; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

}  // namespace engine

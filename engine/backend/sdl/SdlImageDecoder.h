#pragma once
// Decodes image files into engine textures with SDL2_image: PNG as stored, SVG rasterised at
// `scale` times its own size. Install it with Texture2D::SetDecoder(SdlImageDecoder::Decode).
// An SVG at its own size whose header gives that size is rasterised when its pixels are first
// used (Texture2D::Deferred); a file that turns out unreadable then stays transparent, with a
// warning. DecodeNow rasterises at once.
// DecodeBytes does the same for an image already in memory (PNG, JPEG downloaded at run time).
#include <memory>
#include <string>

namespace engine {

class Texture2D;

class SdlImageDecoder {
 public:
  static std::shared_ptr<Texture2D> Decode(const std::string& path, float scale);
  static std::shared_ptr<Texture2D> DecodeNow(const std::string& path, float scale);
  // nullptr (and a logged warning naming `name`) when the bytes are empty, not an image SDL2_image
  // reads, or larger than the decoder accepts. `name` becomes the texture's name.
  static std::shared_ptr<Texture2D> DecodeBytes(const std::string& bytes, const std::string& name);
  static void Install();
};

}  // namespace engine

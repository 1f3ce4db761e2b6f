#pragma once
// Decodes image files into engine textures with SDL2_image: PNG as stored, SVG rasterised at
// `scale` times its own size. Install it with Texture2D::SetDecoder(SdlImageDecoder::Decode).
#include <memory>
#include <string>

namespace engine {

class Texture2D;

class SdlImageDecoder {
 public:
  static std::shared_ptr<Texture2D> Decode(const std::string& path, float scale);
  static void Install();
};

}  // namespace engine

#pragma once
// PNG sheets read and written with libpng, byte for byte: 8-bit channels expanded to RGBA with
// no gamma or colour-profile conversion, because template legends compare exact bytes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

namespace Quorbit {

class PngImage {
 public:
  // Larger images are refused before any pixel memory is taken.
  static constexpr std::uint64_t MaxPixels = 64ull * 1024ull * 1024ull;

  // The texture (named after the file) or nullptr with `error` set: unreadable, not a PNG,
  // broken, 16 bits a channel, or over MaxPixels.
  static std::shared_ptr<engine::Texture2D> Read(const std::filesystem::path& file, std::string& error);
  // Writes 8-bit RGBA, rows top first (`pixels` holds width * height colours). False with
  // `error` set when the file cannot be written.
  static bool Write(const std::filesystem::path& file, std::int32_t width, std::int32_t height,
                    const std::vector<engine::Color32>& pixels, std::string& error);
};

}  // namespace Quorbit

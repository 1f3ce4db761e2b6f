/*
 * Keeps a texture's pixels in one byte buffer stored top row first, while callers address them
 * from the bottom row up. Pixel reads and writes go through LoadPixels, which runs a deferred
 * texture's source on first use and does nothing after that. Edits change only the bytes; the
 * version moves through Apply, so callers apply once after a batch of edits. Files are decoded
 * through one shared decoder slot, which has to be filled before Load can return a texture.
 */
#include "engine/render/Texture2D.h"

#include <stdexcept>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {
// A function-local static is built on first call, so a decoder can be installed even during
// another file's static initialisation.
Texture2D::Decoder& DecoderSlot() {
  static Texture2D::Decoder d;
  return d;
}

std::uint8_t ToByte(float v) {
  // The negated test also sends NaN to 0; a plain v <= 0 would let it through to lround.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  // Rounds to nearest: 0.5 becomes 127.5 and then 128, which GetPixel gives back as about 0.502.
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : Object(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // Both sides are widened before multiplying, because the product of two large ints could
  // overflow.
  rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
}

Texture2D::Texture2D(int width, int height, std::string name, NoPixels)
    : Object(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

std::shared_ptr<Texture2D> Texture2D::Deferred(int width, int height, std::string name, PixelSource source) {
  // With no source there would be nothing pending, so the pixels would count as loaded while the
  // buffer had no bytes.
  if (!source) return std::make_shared<Texture2D>(width, height, std::move(name));
  // No buffer until the pixels are wanted: a texture never drawn costs no pixel memory, and
  // start-up does not fill and free one for every picture it loads.
  auto tex = std::make_shared<Texture2D>(width, height, std::move(name), NoPixels{});
  tex->source_pending_ = std::move(source);
  return tex;
}

void Texture2D::RunPixelSource() const {
  // Taken out before it runs, so a read from inside it (or a throw) cannot run it twice.
  PixelSource source = std::exchange(source_pending_, nullptr);
  // The buffer must be full size before the source runs, since a read from inside it no longer
  // decodes and indexes these bytes directly.
  rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
  bool ok = false;
  try {
    ok = source(rgba_);
  } catch (const std::exception& e) {
    Debug::LogWarning("Texture2D: decoding " + (source_.empty() ? name() : source_) + " failed: " + e.what());
  }
  const std::size_t need = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
  // The source can resize the vector or stop halfway. Pixel access indexes by width and height
  // without looking at the buffer's size, so anything but a complete result is replaced by zeros.
  if (!ok || rgba_.size() != need) rgba_.assign(need, 0);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Tested before LoadPixels, so a coordinate outside the texture does not trigger a decode.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  LoadPixels();
  // Flips y to the stored order: in a 4x3 texture, pixel (1, 0) is in row 2, at byte (2 * 4 + 1) *
  // 4 = 36.
  const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
  std::uint8_t* p = &rgba_[(row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
  LoadPixels();
  const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
  const std::uint8_t* p = &rgba_[(row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

// Packed as 0xAABBGGRR, so the bytes in memory on a little-endian machine are R, G, B, A.
void Texture2D::SetPixels32(const std::vector<std::uint32_t>& rgba) {
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (rgba.size() != n) {
    Debug::LogWarning("Texture2D.SetPixels32: " + std::to_string(rgba.size()) + " pixels for a " +
                 std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return;
  }
  // Needed although every byte is overwritten below: a source left pending would run at the next
  // read and replace these pixels.
  LoadPixels();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t v = rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
      std::uint8_t* p = &rgba_[(row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
      // Lowest byte first: 0x80FF0010 is stored as 10 00 FF 80.
      p[0] = static_cast<std::uint8_t>(v & 0xFFu);
      p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFFu);
      p[2] = static_cast<std::uint8_t>((v >> 16) & 0xFFu);
      p[3] = static_cast<std::uint8_t>((v >> 24) & 0xFFu);
    }
}

std::vector<std::uint32_t> Texture2D::GetPixels32() const {
  LoadPixels();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
      const std::uint8_t* p = &rgba_[(row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
      // Each byte is widened to 32 unsigned bits first; an alpha of 128 or more shifted by 24
      // would otherwise reach the sign bit of an int.
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
          static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
  return out;
}

void Texture2D::SetDecoder(Decoder decoder) { DecoderSlot() = std::move(decoder); }
bool Texture2D::hasDecoder() { return static_cast<bool>(DecoderSlot()); }

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, float scale) {
  auto& d = DecoderSlot();
  if (!d) {
    // Headless runs without a backend load scenes full of sprites: say it once, not per sprite.
    static bool told = false;
    if (!told) Debug::LogWarning("Texture2D.Load: no image decoder is installed; sprites are not loaded (first: " + path + ")");
    told = true;
    return nullptr;
  }
  // Zero, negative and NaN scales all fail the test and become 1.
  auto tex = d(path, scale > 0.0f ? scale : 1.0f);
  if (!tex) {
    Debug::LogWarning("Texture2D.Load: cannot decode " + path);
    return nullptr;
  }
  // A source set by the decoder itself is kept.
  if (tex->source().empty()) tex->SetSource(path);
  return tex;
}

std::shared_ptr<Object> AssetReader<Texture2D>::Read(const AssetSource& source) {
  auto tex = Texture2D::Load(source.file.string(), 1.0f);
  // Turns Load's null into an exception, so this reader does not return a null object.
  if (!tex) throw std::runtime_error("cannot decode the image");
  return tex;
}

}  // namespace engine

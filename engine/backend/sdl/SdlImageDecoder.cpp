#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <functional>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;  // refuse absurd sizes rather than allocate gigabytes

// Reads `n` bytes at `offset`; false when the source ends first.
using ReadAt = std::function<bool(std::uint64_t offset, std::uint8_t* out, std::size_t n)>;

std::uint32_t Be(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}
std::uint32_t Le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A JPEG's size from its first start-of-frame segment, walking the segments before it.
bool JpegSize(const ReadAt& read, std::uint64_t& width, std::uint64_t& height) {
  std::uint64_t at = 2;
  for (int segments = 0; segments < 4096; ++segments) {
    std::uint8_t marker[2];
    if (!read(at, marker, 2) || marker[0] != 0xFF) return false;
    if (marker[1] == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    const std::uint8_t m = marker[1];
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue;  // no length follows
    std::uint8_t length[2];
    if (!read(at, length, 2)) return false;
    const bool startOfFrame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (startOfFrame) {
      std::uint8_t frame[5];
      if (!read(at + 2, frame, 5)) return false;
      height = Be(frame + 1, 2);
      width = Be(frame + 3, 2);
      return true;
    }
    at += Be(length, 2);
  }
  return false;
}

// The picture's size as its header gives it (PNG, JPEG, GIF, BMP); false for any other format
// or a header cut short. Read before decoding, so a tiny file cannot make the decoder allocate
// gigabytes for pixels it claims.
bool HeaderSize(const ReadAt& read, std::uint64_t& width, std::uint64_t& height) {
  std::uint8_t head[26] = {};
  if (!read(0, head, 2)) return false;
  if (head[0] == 0xFF && head[1] == 0xD8) return JpegSize(read, width, height);
  if (!read(0, head, 10)) return false;
  if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
    if (!read(0, head, 24) || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    width = Be(head + 16, 4);
    height = Be(head + 20, 4);
    return true;
  }
  if (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0) {
    width = Le(head + 6, 2);
    height = Le(head + 8, 2);
    return true;
  }
  if (head[0] == 'B' && head[1] == 'M') {
    if (!read(0, head, 26)) return false;
    const auto w = static_cast<std::int32_t>(Le(head + 18, 4));
    const auto h = static_cast<std::int32_t>(Le(head + 22, 4));  // negative: rows top down
    width = static_cast<std::uint64_t>(w < 0 ? -static_cast<std::int64_t>(w) : w);
    height = static_cast<std::uint64_t>(h < 0 ? -static_cast<std::int64_t>(h) : h);
    return true;
  }
  return false;
}

bool TooLarge(std::uint64_t width, std::uint64_t height) { return width > kMaxSide || height > kMaxSide; }

std::string SizeText(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// False (with a warning) for a file whose header announces more than the decoder accepts.
bool FileSizeAcceptable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // the decoder reports the missing file
  const ReadAt read = [&in](std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
  };
  std::uint64_t width = 0, height = 0;
  if (!HeaderSize(read, width, height) || !TooLarge(width, height)) return true;
  Debug::LogWarning("Image too large: " + path + " (its header says " + SizeText(width, height) + ")");
  return false;
}

bool IsSvg(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

SDL_Surface* LoadSurface(const std::string& path, float scale) {
  if (!IsSvg(path) || scale == 1.0f) {
    if (!FileSizeAcceptable(path)) return nullptr;
    return IMG_Load(path.c_str());
  }
  // Rasterise once at the file's size to learn it, then again at the scaled size.
  SDL_Surface* probe = IMG_Load(path.c_str());
  if (!probe) return nullptr;
  const int w = static_cast<int>(std::lround(probe->w * scale));
  const int h = static_cast<int>(std::lround(probe->h * scale));
  SDL_FreeSurface(probe);
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// The pixel size SDL2_image gives an SVG at its own size, read from the root element's width and
// height without rasterising: whole numbers, bare or in px, which is how every shipped picture is
// written. Anything else (units, fractions, percentages, no size) answers false and is decoded
// at once as before.
bool SvgOwnSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  std::size_t at = 0;
  for (;;) {
    at = head.find("<svg", at);
    if (at == std::string::npos) return false;
    const char next = at + 4 < head.size() ? head[at + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(next))) break;
    at += 4;
  }
  const std::size_t end = head.find('>', at);
  if (end == std::string::npos) return false;
  int found[2] = {-1, -1};
  // Attributes one by one, so "stroke-width" is never read as "width".
  std::size_t i = at + 4;
  while (i < end) {
    while (i < end && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    const std::size_t nameStart = i;
    while (i < end && head[i] != '=' && !std::isspace(static_cast<unsigned char>(head[i])) && head[i] != '/') ++i;
    const std::string name = head.substr(nameStart, i - nameStart);
    while (i < end && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= end || head[i] != '=') {
      if (name.empty()) ++i;
      continue;
    }
    ++i;
    while (i < end && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= end || (head[i] != '"' && head[i] != '\'')) return false;
    const char quote = head[i++];
    const std::size_t close = head.find(quote, i);
    if (close == std::string::npos || close > end) return false;
    const std::string value = head.substr(i, close - i);
    i = close + 1;
    const int slot = name == "width" ? 0 : name == "height" ? 1 : -1;
    if (slot < 0) continue;
    std::string digits = value;
    if (digits.size() > 2 && digits.compare(digits.size() - 2, 2, "px") == 0) digits.resize(digits.size() - 2);
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    found[slot] = std::stoi(digits);
  }
  if (found[0] < 1 || found[1] < 1 || found[0] > kMaxSide || found[1] > kMaxSide) return false;
  width = found[0];
  height = found[1];
  return true;
}

// Takes `raw`; its pixels copied row by row (SDL rows may be padded) into an RGBA texture.
std::shared_ptr<Texture2D> ToTexture(SDL_Surface* raw, const std::string& name, const std::string& what) {
  if (raw->w > kMaxSide || raw->h > kMaxSide) {
    SDL_FreeSurface(raw);
    Debug::LogWarning("Image too large: " + what);
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h, name);
  auto& out = tex->mutableRgba();
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4u;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * rowBytes], src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}

// Copies `raw` (taken) into a deferred texture's buffer of width x height; a picture that comes
// out another size than its header promised keeps the overlap and says so.
bool FillFrom(SDL_Surface* raw, const std::string& path, int width, int height, std::vector<std::uint8_t>& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    Debug::LogWarning("Cannot convert image " + path + ": " + SDL_GetError());
    return false;
  }
  if (rgba->w != width || rgba->h != height)
    Debug::LogWarning("Image " + path + " decoded at " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
                      ", its header says " + std::to_string(width) + "x" + std::to_string(height));
  const int w = std::min(width, rgba->w), h = std::min(height, rgba->h);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u],
                src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), static_cast<std::size_t>(w) * 4u);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

std::shared_ptr<Texture2D> SdlImageDecoder::Decode(const std::string& path, float scale) {
  int width = 0, height = 0;
  if (IsSvg(path) && scale == 1.0f && SvgOwnSize(path, width, height)) {
    // Rasterised when first drawn: the file is read again then, exactly as an eager load reads it.
    auto tex = Texture2D::Deferred(width, height, std::filesystem::path(path).stem().string(),
                                   [path, width, height](std::vector<std::uint8_t>& out) {
                                     SDL_Surface* raw = FileSizeAcceptable(path) ? IMG_Load(path.c_str()) : nullptr;
                                     if (!raw) {
                                       Debug::LogWarning("Cannot load image " + path + ": " + IMG_GetError());
                                       return false;
                                     }
                                     return FillFrom(raw, path, width, height, out);
                                   });
    tex->SetSource(path);
    return tex;
  }
  return DecodeNow(path, scale);
}

std::shared_ptr<Texture2D> SdlImageDecoder::DecodeNow(const std::string& path, float scale) {
  SDL_Surface* raw = LoadSurface(path, scale);
  if (!raw) {
    Debug::LogWarning("Cannot load image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  auto tex = ToTexture(raw, std::filesystem::path(path).stem().string(), path);
  if (tex) tex->SetSource(path);
  return tex;
}

std::shared_ptr<Texture2D> SdlImageDecoder::DecodeBytes(const std::string& bytes, const std::string& name) {
  // SDL's memory streams count in int.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Debug::LogWarning("Cannot decode image " + name + ": " + (bytes.empty() ? "no bytes" : "too many bytes"));
    return nullptr;
  }
  // Downloaded pictures are PNG or JPEG (GIF and BMP read as well); their size is known before
  // anything is decoded.
  const ReadAt read = [&bytes](std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    if (offset > bytes.size() || n > bytes.size() - offset) return false;
    std::memcpy(out, bytes.data() + offset, n);
    return true;
  };
  std::uint64_t width = 0, height = 0;
  if (!HeaderSize(read, width, height)) {
    Debug::LogWarning("Cannot decode image " + name + ": not a PNG, JPEG, GIF or BMP picture");
    return nullptr;
  }
  if (TooLarge(width, height)) {
    Debug::LogWarning("Image too large: " + name + " (its header says " + SizeText(width, height) + ")");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    Debug::LogWarning("Cannot decode image " + name + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load_RW(rw, 1);  // 1: closes the stream
  if (!raw) {
    Debug::LogWarning("Cannot decode image " + name + ": " + IMG_GetError());
    return nullptr;
  }
  return ToTexture(raw, name, name);
}

void SdlImageDecoder::Install() { Texture2D::SetDecoder(&SdlImageDecoder::Decode); }

}  // namespace engine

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

#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;  // refuse absurd sizes rather than allocate gigabytes

bool IsSvg(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

SDL_Surface* LoadSurface(const std::string& path, float scale) {
  if (!IsSvg(path) || scale == 1.0f) return IMG_Load(path.c_str());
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
                                     SDL_Surface* raw = IMG_Load(path.c_str());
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

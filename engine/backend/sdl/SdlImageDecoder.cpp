#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstring>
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
}  // namespace

std::shared_ptr<Texture2D> SdlImageDecoder::Decode(const std::string& path, float scale) {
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

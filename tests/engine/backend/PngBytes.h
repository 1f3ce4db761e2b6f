#pragma once
// A small PNG made in memory with SDL2_image, for tests that decode image bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine_test {

// `rgba` holds w*h pixels, four bytes each, top row first.
inline std::string MakePngBytes(int w, int h, const std::vector<std::uint8_t>& rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(SDL_GetError());
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x] = rgba[static_cast<std::size_t>(y * w * 4 + x)];
  SDL_UnlockSurface(s);
  std::vector<char> buffer(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int saved = IMG_SavePNG_RW(s, rw, 0);
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (saved != 0 || size <= 0) throw std::runtime_error("cannot write the test PNG");
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

}  // namespace engine_test

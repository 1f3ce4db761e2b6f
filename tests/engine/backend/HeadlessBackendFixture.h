#pragma once
// A headless SDL backend of a given size, made fresh for each test, with the application and
// input state the backend touches reset on both sides of it; and a software renderer on an
// RGBA32 surface of its own, for drawers that write the target's pixels themselves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"

namespace engine::backend_test {

template <int Width, int Height>
class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ResetForTests();
    Input::ResetForTests();
    SdlBackendOptions o;
    o.headless = true;
    o.width = Width;
    o.height = Height;
    backend = std::make_unique<SdlBackend>(o);
  }
  void TearDown() override {
    backend.reset();
    Input::ResetForTests();
    Application::ResetForTests();
  }
  std::unique_ptr<SdlBackend> backend;
};

// The backend (8x8) only starts SDL and the fonts as the game does; drawing goes to `surface`.
template <int Width, int Height>
class SoftwareSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ResetForTests();
    SdlBackendOptions o;
    o.headless = true;
    o.width = 8;
    o.height = 8;
    backend = std::make_unique<SdlBackend>(o);
    surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    backend.reset();
    Application::ResetForTests();
  }
  // The surface's pixels once what the renderer queued has landed, RGBA, top row first.
  std::vector<std::uint8_t> Pixels() {
    SDL_RenderFlush(renderer);
    const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < surface->h; ++y) out.insert(out.end(), px + y * surface->pitch, px + y * surface->pitch + surface->w * 4);
    return out;
  }
  std::unique_ptr<SdlBackend> backend;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

}  // namespace engine::backend_test

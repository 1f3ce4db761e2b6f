#pragma once
// A clean scene, screen and sprite cache for each render test, with an image decoder that makes
// plain textures of the size a file name asks for ("w64h32.png"), so sprites load headless.
#include <gmock/gmock.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Time.h"

namespace engine {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    Texture2D::SetDecoder([this](const std::string& path, float scale) -> std::shared_ptr<Texture2D> {
      ++decodes;
      int w = 0, h = 0;
      const std::string file = path.substr(path.find_last_of('/') + 1);
      if (std::sscanf(file.c_str(), "w%dh%d", &w, &h) != 2) return nullptr;
      return std::make_shared<Texture2D>(static_cast<int>(w * scale), static_cast<int>(h * scale));
    });
  }
  void TearDown() override {
    Reset();
    Texture2D::SetDecoder(nullptr);
  }
  static void Reset() {
    SceneManager::ResetForTests();
    Application::ResetForTests();
    Time::Reset();
    Graphics::ClearDrawCalls();
    Sprite::ClearCache();
    SortingLayer::ResetForTests();
    Physics2D::SetQueriesHitTriggers(true);
  }
  int decodes = 0;
  ScopedLogCapture log;
};

}  // namespace engine

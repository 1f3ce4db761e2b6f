/*
 * Sets up the global state that sprite loading touches, so a test can load images and step frames
 * by hand. TearDown undoes SetUp in reverse order, the loop first and the base fixture last, and
 * leaves the component registrations in place. Tests move pending work on with Frame and read
 * decodes to see how often an image was really decoded.
 */
#pragma once
// The store fixture plus what sprite loads need: a fake image decoder (8x8 for any file but
// "Broken"), the UI and render components, a 60 fps target and a frame loop.
#include <memory>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIComponents.h"
#include "src/assets/AtlasManager.h"
#include "src/assets/ResourceLoader.h"
#include "src/assets/ResourceReleaser.h"
#include "src/foundation/CoroutineRunner.h"
#include "tests/engine/assets/StoreFixture.h"

namespace assets_test {

class AssetsTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Quorbit::ResourceLoader::ResetForTests();
    Quorbit::CoroutineRunner::ResetForTests();
    engine::UIComponents::Register();
    engine::RenderComponents::Register();
    engine::Sprite::ClearCache();
    engine::Texture2D::SetDecoder([this](const std::string& path, float) -> std::shared_ptr<engine::Texture2D> {
      // Counted before the name is checked, so a failed decode counts too: one good file and one
      // "Broken" file give 2.
      ++decodes;
      if (path.find("Broken") != std::string::npos) return nullptr;
      auto t = std::make_shared<engine::Texture2D>(8, 8, path);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, engine::Color(0.2f, 0.6f, 1.0f, 1.0f));
      return t;
    });
    engine::Time::SetTargetFrameRate(60);
    loop = std::make_unique<engine::FrameLoop>();
  }
  void TearDown() override {
    loop.reset();
    engine::Time::SetTargetFrameRate(-1);
    // The decoder captures this fixture, so it must be removed before the fixture is destroyed.
    engine::Texture2D::SetDecoder(nullptr);
    engine::Sprite::ClearCache();
    Quorbit::CoroutineRunner::ResetForTests();
    Quorbit::ResourceLoader::ResetForTests();
    StoreTest::TearDown();
  }
  // Frame(3) runs three frames of 1/60 s, 0.05 s in all.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0f / 60.0f);
  }

  int decodes = 0;
  std::unique_ptr<engine::FrameLoop> loop;
};

}  // namespace assets_test

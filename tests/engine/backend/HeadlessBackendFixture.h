#pragma once
// A headless SDL backend of a given size, made fresh for each test, with the application and
// input state the backend touches reset on both sides of it.
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace engine::backend_test

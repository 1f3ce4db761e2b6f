/*
 * Runs an editor scene inside a test without a window or real time. SetUp points the engine's
 * global state at a simulated clock, a fresh temporary folder and a capturing log, and TearDown
 * undoes the parts that would leak into the next test. In between, a test loads a scene, fills
 * script_ with input and calls Play or Frames, which advance the loop by fixed steps of 1/60 s.
 * The loop takes its input from the script through a hook, so nothing happens until frames are
 * run. ScreenOf and ScreenOfControl turn world points and controls into the pixel positions the
 * script needs.
 */
#pragma once
// The layout editor's and the viewers' scenes from the authoring project, run frame by frame on
// a simulated clock with scripted input, over the game's data folder. Screen 1600 x 1000.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "src/assets/AtlasManager.h"
#include "src/foundation/DebugRenderer.h"
#include "src/foundation/FindUtil.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/debug/GridTest.h"
#include "src/tools/editor/BInput.h"
#include "src/tools/editor/EditorAvatars.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/editor/TemplateViewerMobile.h"

namespace QuorbitTest {

namespace fs = std::filesystem;

class EditorScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::MainThread::Bind();
    clock_ = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
    engine::Clock::Set(clock_);
    engine::Input::ResetForTests();
    engine::Screen::SetSize(1600, 1000);
    // The random suffix keeps test processes running at the same time out of each other's folders.
    persistent_ = fs::temp_directory_path() / ("quorbit-editor-" + std::to_string(std::random_device{}()));
    fs::create_directories(persistent_);
    const fs::path source(QUORBIT_SOURCE_DIR);
    engine::Application::SetDataPath((source / "data").string());
    engine::Application::SetPersistentDataPath(persistent_.string());
    Quorbit::DarivirOvizaResources::SetRoots(source / "authoring", source / "data");
    Quorbit::AutomationSetup::Prepare(source / "data");
    // Component types are registered before any scene is loaded, because a scene file's components
    // have to be known by then.
    engine::RenderComponents::Register();
    engine::UIComponents::Register();
    Quorbit::RegisterEditorComponents();
    Quorbit::RegisterDebugComponents();
    // Generated levels go to the temporary folder, so a test never writes into the game's data.
    Quorbit::EditorSettings::outputDirectory = persistent_ / "ProcGenLevels";
    Quorbit::GeneratorGuard::ResetForTests();
    Quorbit::AtlasManager::ResetForTests();
    Quorbit::RedereRpriteLoader::ResetForTests();
    Quorbit::EditorResources::ResetForTests();
    log_ = std::make_shared<engine::CapturingLogSink>();
    // Captured from here on, so messages from the preparation above are not seen by Logged. The
    // old sink is kept for TearDown to put back.
    previous_ = engine::Debug::SetSink(log_);
    loop_.SetInputHook(script_.Hook());
  }
  void TearDown() override {
    // No quit broadcast: it would stop the engine's singletons for the rest of the run.
    // The tool goes at once, so the next test cannot meet the last one's editor.
    for (int i = engine::SceneManager::sceneCount() - 1; i >= 0; --i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
        engine::DestroyImmediate(root);
    engine::Debug::SetSink(previous_);
    Quorbit::EditorSettings::outputDirectory.clear();
    Quorbit::BInput::ResetForTests();
    Quorbit::DarivirOvizaResources::ClearRoots();
    std::error_code ec;
    // The error code form does not throw, so a file that cannot be deleted does not fail the test.
    fs::remove_all(persistent_, ec);
  }

  engine::Scene Load(const std::string& scene) {
    return engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/authoring/Scenes/" + scene);
  }
  // Checks the condition before each frame, so no frame runs if it already holds, and once more at
  // the end. The default of 300 frames is five simulated seconds.
  template <typename Pred>
  bool RunUntil(Pred done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames();
    return done();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) loop_.RunFrames(1, kFrame, *clock_);
  }
  // Until the scripted input has played out, then one frame more.
  void Play() {
    // The limit ends the loop even if the script never empties.
    for (int i = 0; i < 500 && !script_.empty(); ++i) Frames();
    Frames();
  }

  // Uses the main camera as it is at the time of the call. A test that changes the screen size or
  // the camera must do so before it computes positions.
  static engine::Vector2 ScreenOf(engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
  }
  // The centre of a UI control on the screen (overlay canvas: world is screen).
  static engine::Vector2 ScreenOfControl(engine::Transform* t) {
    // The transform must be a RectTransform. Corners 0 and 2 lie diagonally opposite, so their
    // average is the centre.
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
  }
  bool Logged(const std::string& text) const { return log_->Contains(text); }

  std::shared_ptr<engine::FakeClock> clock_;
  fs::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  engine::FrameLoop loop_;
  engine::ScriptedInput script_;
};

}  // namespace QuorbitTest

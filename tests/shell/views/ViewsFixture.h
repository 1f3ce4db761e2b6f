/*
 * Puts the engine's process-wide state into a known condition around each test and supplies the
 * view that tests build their trees from. SetUp resets the statics, binds the main thread and
 * installs a fake clock and in-memory preferences; TearDown drops that state again. In between,
 * the test views append their passes to one shared list, which tests compare in order. Because so
 * much of this state is static, two of these tests cannot run at the same time in one process.
 */
#pragma once
// A clean engine for the view tests: main thread, scenes, screen, fake clock, memory preferences,
// the sound service and every static of the views reset; the shell's components registered. A
// test view records its passes and can answer back requests or hold its Reveal open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "src/assets/ResourceLoader.h"
#include "src/presentation/Sound.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/ShellViewComponents.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiUtil.h"
#include "src/shell/views/UiViewBase.h"

namespace views_test {

using namespace Quorbit;

// A static inside an inline function is one object for the whole program, so views and tests in
// different source files see the same list.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// The overridden passes record first and then call the base, so a parent's entry comes before the
// entries of the children that the base call reaches. Leaving out the base call would cut the
// children off from the pass.
class TestView : public UiViewBase {
 public:
  // Completes at once and creates no root. A test that needs one calls MakeRoot or loads it from a
  // scene.
  engine::Task<> Construct(engine::Transform*) override { return engine::Task<>::CompletedTask(); }
  void Update(float dt) override {
    Calls().push_back(id + ".Update");
    UiViewBase::Update(dt);
  }
  void SimulationUpdate(float dt) override {
    Calls().push_back(id + ".SimulationUpdate");
    UiViewBase::SimulationUpdate(dt);
  }
  void LateUpdate() override {
    Calls().push_back(id + ".LateUpdate");
    UiViewBase::LateUpdate();
  }
  void ApplicatonQuit() override {
    Calls().push_back(id + ".ApplicatonQuit");
    UiViewBase::ApplicatonQuit();
  }
  void ApplicationFocus(bool f) override {
    Calls().push_back(id + ".ApplicationFocus");
    UiViewBase::ApplicationFocus(f);
  }
  engine::Task<> Reveal(Callback cb) override {
    Calls().push_back(id + ".Reveal");
    // The base Reveal still runs, so the view itself is revealed, but its task is dropped. The
    // caller gets the task of the source kept in `pending` instead, and waits until the test
    // completes that source.
    if (holdReveal) {
      engine::TaskCompletionSource<> source;
      pending.push_back(source);
      UiViewBase::Reveal(std::move(cb)).Forget();
      return source.Task();
    }
    return UiViewBase::Reveal(std::move(cb));
  }
  CustomBackBehaviour ApplyCustomBackBehaviour() override { return backAnswer; }

  // Gives the view a root object under `parent` (active until the first Hide).
  engine::GameObject* MakeRoot(engine::Transform* parent = nullptr) {
    // The object is named after the view's id, with "View" standing in when the id is empty.
    auto* go = engine::GameObject::CreateUI(id.empty() ? "View" : id, parent);
    SetRoot(go);
    return go;
  }

  CustomBackBehaviour backAnswer = CustomBackBehaviour::Default;
  bool holdReveal = false;
  std::vector<engine::TaskCompletionSource<>> pending;
};

struct Metadata : IUIViewMetadata {};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    // Binding follows the reset and makes the thread that runs the test the main thread.
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::Application::ResetForTests();
    engine::Input::ResetForTests();
    engine::EventSystem::ResetForTests();
    engine::Time::Reset();
    engine::Audio::ResetForTests();
    engine::PlatformServices::ResetForTests();
    // The fixture keeps its own pointer to the clock because Clock::Set gives no way here to
    // advance it; Pump and the frame loops need the fake type.
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    prefs = engine::PlayerPrefs::UseMemory();
    Sound::ResetForTests();
    UI::ResetForTests();
    UiUtil::ResetForTests();
    OnlineUtil::ResetForTests();
    RedererBallButton::ResetGroupsForTests();
    ResourceLoader::ResetForTests();
    RegisterShellViewComponents();
    Calls().clear();
  }
  // GoogleTest runs this even when an ASSERT ended the test body early, so a failed test does not
  // hand its statics to the next one. The views' state goes before the scenes, the clock and the
  // main thread.
  void TearDown() override {
    RedererBallButton::ResetGroupsForTests();
    UI::ResetForTests();
    Sound::ResetForTests();
    OnlineUtil::ResetForTests();
    ResourceLoader::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::PlatformServices::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  // One frame's worth of waiting: the clock moves on, posted work runs, destroys happen.
  void Pump(int frames = 1, double ms = 16.0) {
    for (int i = 0; i < frames; ++i) {
      clock->AdvanceMilliseconds(ms);
      engine::MainThread::Pump();
      engine::SceneRuntime::ProcessDestroys();
    }
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<engine::MemoryPreferences> prefs;
  // As a member it is constructed before SetUp runs, so it also captures what SetUp logs.
  engine::ScopedLogCapture log;
};

}  // namespace views_test

#pragma once
// Shared pieces of the scene tests: a fixture that starts every test from an empty world, and a
// behaviour that records its lifecycle calls as "<object>.<hook>".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"

namespace engine::testing {

class Recorder : public Behaviour {
 public:
  static inline std::vector<std::string>* log = nullptr;

  // Optional actions, run after the call is recorded.
  std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
  int updates = 0;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override { Note("FixedUpdate", nullptr); }
  void Update() override {
    ++updates;
    Note("Update", onUpdate);
  }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationQuit() override { Note("OnApplicationQuit", nullptr); }

 private:
  void Note(const char* hook, const std::function<void(Recorder&)>& then) {
    if (log) log->push_back(gameObject()->name() + "." + hook);
    if (then) then(*this);
  }
};

// The frame passes without the frame loop (which lives in engine_app).
inline void RunPasses() {
  SceneRuntime::RunPendingStarts();
  SceneRuntime::RunUpdate();
  SceneRuntime::RunLateUpdate();
  SceneRuntime::ProcessDestroys();
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ResetForTests();
    RoutineScheduler::Main().Clear();
    MainThread::Reset();
    Time::Reset();
    Recorder::log = &calls;
  }
  void TearDown() override {
    Recorder::log = nullptr;
    SceneManager::ResetForTests();
    RoutineScheduler::Main().Clear();
    MainThread::Reset();
    Time::Reset();
  }
  // Calls recorded so far, then forgets them.
  std::vector<std::string> Take() {
    auto out = std::move(calls);
    calls.clear();
    return out;
  }

  std::vector<std::string> calls;
};

}  // namespace engine::testing

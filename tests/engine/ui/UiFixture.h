#pragma once
// A 1000×1000 screen with an overlay canvas and an event system, and helpers to put widgets on
// it. Positions are in canvas units, centred on the parent.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"

namespace engine {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    Screen::SetSize(1000, 1000);
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    SceneManager::ResetForTests();
    Application::ResetForTests();
    EventSystem::ResetForTests();
    FontMetrics::ResetForTests();
    Image::ResetForTests();
    Input::ResetForTests();
  }

  static RectTransform* Rt(Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }

  // An object of `size` centred at `pos` in its parent (the canvas by default) carrying T.
  template <typename T>
  T* Make(const char* name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateUI(name, parent ? parent : canvas->transform());
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go->AddComponent<T>();
  }
  // Screen point of a canvas point given from the centre (the canvas is 1:1 with the screen).
  static Vector2 At(float x, float y) { return {500.0f + x, 500.0f + y}; }

  void Click(Vector2 p) {
    system->ProcessPointer(p, true, false);
    system->ProcessPointer(p, false, true);
  }
  // Press at `from`, move in `steps` even steps to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    system->ProcessPointer(from, true, false);
    for (int i = 1; i <= steps; ++i)
      system->ProcessPointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), false, false);
    system->ProcessPointer(to, false, true);
  }

  EventSystem* system = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine

// One frame of many tweens and flip-books.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"
#include "src/presentation/animation/CustomAnimators.h"
#include "src/presentation/animation/CustomSpriteFrameAnimator.h"

namespace {

// Times one scene update over a thousand animated objects, once with rotation tweens and once with
// sprite flip-books. Each benchmark resets the scene, builds its objects and runs one untimed
// Step, so pending starts are over before timing begins. The timed loop then repeats Step alone,
// and a last reset leaves no objects for the next benchmark.
constexpr int kCount = 1000;

void Step() {
  auto& t = engine::Time::Mutable();
  // Both clocks get the same fixed step, so an iteration advances the animation equally however
  // long it really took.
  t.deltaTime = t.unscaledDeltaTime = 1.0f / 60.0f;
  engine::SceneRuntime::RunPendingStarts();
  engine::SceneRuntime::RunUpdate();
}

void BM_ThousandTweens(benchmark::State& state) {
  engine::SceneManager::ResetForTests();
  for (int i = 0; i < kCount; ++i) {
    auto* go = engine::GameObject::Create("Tween");
    // Kept inactive until its fields are set, so the component never becomes active half
    // configured.
    go->SetActive(false);
    auto* r = go->AddComponent<Quorbit::CustomRotationAnimator>();
    r->target = go;
    r->rotationsPerDuration = 1.0f;
    r->curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    go->SetActive(true);
  }
  Step();
  for (auto _ : state) Step();
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_ThousandTweens);

void BM_ThousandFlipBooks(benchmark::State& state) {
  engine::SceneManager::ResetForTests();
  auto tex = std::make_shared<engine::Texture2D>(4, 4);
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(engine::Sprite::Create(tex, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}));
  for (int i = 0; i < kCount; ++i) {
    auto* go = engine::GameObject::Create("Flip");
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* f = go->AddComponent<Quorbit::CustomSpriteFrameAnimator>();
    f->frames = frames;
    // At 60 steps a second a picture lasts 2.5 steps, so many steps change no picture.
    f->fps = 24.0f;
    go->SetActive(true);
  }
  Step();
  for (auto _ : state) Step();
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_ThousandFlipBooks);

}  // namespace

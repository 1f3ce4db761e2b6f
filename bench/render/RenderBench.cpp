// CPU time of one frame of 600 sprites and 50 texts: building the draw list from the scene, and
// drawing it with the software renderer into the offscreen surface, or through a real window.
// The headless backend leaves a frame identical to the last one as drawn, so the software figures
// draw with a drawer of their own (every frame drawn whole) or move one sprite every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneGraph.h"

namespace {

using namespace engine;

constexpr int kSprites = 600;
constexpr int kTexts = 50;

// A scene of kSprites sprites over four textures, plus kTexts text runs added after them.
class Frame {
 public:
  explicit Frame(SdlBackend& backend) : backend_(backend) {
    Application::SetDataPath(QUORBIT_BENCH_DATA);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(4.8f);
    for (int i = 0; i < kSprites; ++i) {
      GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
      if (i == 0) moving_ = go;
      go->transform()->SetPosition({-2.5f + static_cast<float>(i % 25) * 0.2f, -4.5f + static_cast<float>(i / 25) * 0.38f, 0});
      go->transform()->SetLocalScale({0.6f, 0.6f, 1});
      auto* r = go->AddComponent<SpriteRenderer>();
      r->SetSprite(Sprite::Load("Sprites/Orb/Orb_" + std::to_string(i % 4) + ".svg"));
      r->SetSortingOrder(i % 7);
    }
    DrawListBuilder::SetCanvasEmitter([](DrawList& list) {
      for (int i = 0; i < kTexts; ++i)
        list.AddText(Matrix4x4::identity(), Rect(10, 940 - static_cast<float>(i) * 18, 500, 18),
                     "Score " + std::to_string(i * 37) + "  combo x" + std::to_string(i % 5), "DejaVuSans", 14,
                     Color::white());
    });
  }
  ~Frame() {
    DrawListBuilder::SetCanvasEmitter(nullptr);
    SceneManager::ResetForTests();
  }
  // One sprite a little further along, so the next frame differs from the last.
  void Step() {
    ++step_;
    moving_->transform()->SetPosition({-2.5f + static_cast<float>(step_ % 50) * 0.01f, -4.5f, 0});
  }

 private:
  SdlBackend& backend_;
  GameObject* moving_ = nullptr;
  int step_ = 0;
};

// One backend per benchmark, ended before the program's statics are.
std::unique_ptr<SdlBackend> MakeBackend() {
  SdlBackendOptions o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  return std::make_unique<SdlBackend>(o);
}

void BM_BuildDrawList(benchmark::State& state) {
  auto backend = MakeBackend();
  Frame frame(*backend);
  DrawList list;
  for (auto _ : state) {
    DrawListBuilder::Build(list);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameSoftware(benchmark::State& state) {
  auto backend = MakeBackend();
  Frame frame(*backend);
  DrawList list;
  DrawListBuilder::Build(list);
  SdlDrawer drawer(backend->renderer(), backend->fonts());
  drawer.Draw(list);  // textures and text lines are cached from the first frame on
  for (auto _ : state) drawer.Draw(list);
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawFrameSoftware(benchmark::State& state) {
  auto backend = MakeBackend();
  Frame frame(*backend);
  for (auto _ : state) {
    frame.Step();
    backend->RenderFrame();
  }
}
BENCHMARK(BM_BuildAndDrawFrameSoftware)->Unit(benchmark::kMillisecond);

// The same frame through the SDL renderer of a real window; needs a display (xvfb-run works).
void BM_BuildAndDrawFrameWindowed(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no display: run under xvfb-run for the windowed figure");
    return;
  }
  SdlBackendOptions o;
  o.width = 540;
  o.height = 960;
  o.audio = false;
  auto backend = std::make_unique<SdlBackend>(o);
  Frame frame(*backend);
  for (auto _ : state) {
    frame.Step();
    backend->RenderFrame();
  }
  state.SetLabel(backend->rendererName());
}
BENCHMARK(BM_BuildAndDrawFrameWindowed)->Unit(benchmark::kMillisecond);

}  // namespace

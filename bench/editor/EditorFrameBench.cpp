// One layout-editor frame's own work with 1,000 animated pombles on screen: the overlay's lines,
// the brush tool and the animation sync of every avatar. The engine's frame (which draws and
// retires the lines) runs outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIComponents.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/editor/DarivirOviza.h"
#include "src/tools/editor/TemplateViewerMobile.h"
#include "src/tools/editor/Tools.h"
#include "src/tools/editor/WidgetRenderer.h"
#include "src/tools/generator/AnimationGenerator.h"
#include "src/tools/generator/Document.h"

namespace {

using namespace Quorbit;

// Builds the whole scene once before the loop, so an iteration pays only for the three updates.
// Components and data roots are registered first because the document, tools and widgets are
// created on top of them.
void BM_EditorFrameWith1000AnimatedPombles(benchmark::State& state) {
  engine::MainThread::Bind();
  // Starts at the real time but moves only when the frame loop is handed this clock below.
  auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(clock);
  const std::filesystem::path source(QUORBIT_BENCH_SOURCE);
  engine::Application::SetDataPath((source / "data").string());
  DarivirOvizaResources::SetRoots(source / "authoring", source / "data");
  AutomationSetup::Prepare(source / "data");
  engine::RenderComponents::Register();
  engine::UIComponents::Register();
  RegisterEditorComponents();

  engine::GameObject* container = engine::GameObject::Create("RedererContainer");
  std::unique_ptr<Document> document = DarivirOviza::CreateDefaultDocument(container->transform());
  GridConfig grid = DarivirOviza::CreateDefaultGridConfig();
  for (int i = 0; i < 1000; ++i) {
    // Cycles through type values 1 to 16 and never uses 0: i = 15 gives 16, i = 16 gives 1 again.
    PombleData p;
    p.type = static_cast<PombleType>(1 + i % 16);
    // Lays out 25 rows of 40, spaced 29 across and 60 down: i = 41 lands at (-551, -80), the last
    // at (551, -1460).
    p.position = {-580.0f + static_cast<float>(i % 40) * 29.0f, -20.0f - static_cast<float>(i / 40) * 60.0f};
    document->AddPomble(p, true, false);
  }
  AnimationGenerator::AddMovableAnimation(document->RecentlyAddedRederer, {"movable", "waves"});
  ToolManager tools(document.get(), &grid, container->transform(), container->transform());
  tools.SelectTool(ToolType::Brush);
  WidgetRenderer widgets(document.get(), &grid);
  engine::FrameLoop loop;
  float t = 0.0f;
  for (auto _ : state) {
    widgets.Update();
    tools.Update();
    document->UpdateAnimations(t);
    // Animation time advances by a fixed step per iteration, so the poses sampled don't depend on
    // how fast the machine runs.
    t += 1.0f / 60.0f;
    state.PauseTiming();
    loop.RunFrames(1, 1.0f / 60.0f, *clock);
    state.ResumeTiming();
  }
  loop.Quit();
  // The document was created over the container's transform, so it goes while the container still
  // exists.
  document.reset();
  engine::DestroyImmediate(container);
}
BENCHMARK(BM_EditorFrameWith1000AnimatedPombles)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Runs a scene of moving dots against SpatialPartitionGrid. Start sizes the camera and calls
 * Setup, which creates the dots and the first grid; after that Update passes the frame time and
 * pointer to Step and then draws. Step moves the dots, rebuilds the grid and queries it with a
 * rotating capsule. It leaves its results in the dots' colours and the capsule ends, which Draw
 * only reads.
 */
#include "src/tools/debug/GridTest.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/foundation/DebugRenderer.h"
#include "src/foundation/Random.h"
#include "src/tools/debug/PaperHost.h"

namespace Quorbit {

void GridTest::Setup(int w, int h, std::int32_t seed) {
  screenRect = {-static_cast<float>(w) / 2.0f, -static_cast<float>(h) / 2.0f, static_cast<float>(w),
                static_cast<float>(h)};
  Random random(seed);
  dots.clear();
  for (int i = 0; i < static_cast<int>(TestCount); ++i) {
    auto dot = std::make_unique<Dot>();
    // Declarators are evaluated left to right, so the generator's numbers go to x, y and the two
    // velocity parts in a fixed order.
    const double r1 = random.NextDouble(), r2 = random.NextDouble(), r3 = random.NextDouble(), r4 = random.NextDouble();
    // For a width of 1920 this gives x from -910 to 910, about 50 units inside the edges at -960
    // and 960.
    dot->position = {static_cast<float>((w - 100) * (r1 - 0.5)), static_cast<float>((h - 100) * (r2 - 0.5))};
    dot->velocity = {static_cast<float>((r3 - 0.5) * TestSpeed), static_cast<float>((r4 - 0.5) * TestSpeed)};
    dot->radius = TestRadius;
    dot->collisionId = i;
    dots.push_back(std::move(dot));
  }
  grid = std::make_unique<SpatialPartitionGrid<Dot>>(w, h, 50);
  grid->Clear();
  std::vector<Dot*> list;
  for (auto& d : dots) list.push_back(d.get());
  grid->Build(list);
  DebugRenderer::SetCapStyle(DebugRenderer::CapStyle::None);
}

void GridTest::Step(float dt, engine::Vector2 pointerPixels) {
  mouseRotation += dt;
  // The ends sit two radii from the centre on opposite sides, 200 units apart at radius 50, and
  // make a full turn in 2 pi seconds.
  const engine::Vector2 offset{std::sin(mouseRotation) * mouseRadius * 2.0f, std::cos(mouseRotation) * mouseRadius * 2.0f};
  // Moves the origin from the screen's corner to its middle: on a 1920 x 1080 screen pixel (960,
  // 540) becomes (0, 0).
  const engine::Vector2 centre = pointerPixels + engine::Vector2{screenRect.x, screenRect.y};
  capsuleA = centre - offset;
  capsuleB = centre + offset;
  const float left = screenRect.x, right = screenRect.x + screenRect.width;
  const float bottom = screenRect.y, top = screenRect.y + screenRect.height;
  std::vector<Dot*> list;
  list.reserve(dots.size());
  for (auto& owned : dots) {
    Dot& dot = *owned;
    dot.Colour = NoCollisionColor;
    const engine::Vector2 before = dot.position;
    dot.position = dot.position + dot.velocity * dt;
    const float fx = (left < dot.position.x - 50.0f && dot.position.x + 50.0f < right) ? 1.0f : -1.0f;
    const float fy = (bottom < dot.position.y - 50.0f && dot.position.y + 50.0f < top) ? 1.0f : -1.0f;
    const engine::Vector2 turned{dot.velocity.x * fx, dot.velocity.y * fy};
    // A dot that turns also goes back to where it was, so that it does not start the next step
    // past the limit and turn again. With right at 960, a dot going from 905 to 913 at speed 400
    // fails 963 < 960, returns to 905 and leaves at -400.
    if (turned.x != dot.velocity.x || turned.y != dot.velocity.y) dot.position = before;
    dot.velocity = turned;
    list.push_back(&dot);
  }
  // Rebuilt after the whole loop, so that the query below works on this frame's positions.
  grid->Clear();
  grid->Build(list);
  for (Dot* hit : grid->GetInCapsuleUnordered(capsuleA, capsuleB, mouseRadius)) hit->Colour = CollisionColor;
}

void GridTest::Draw() const {
  if (!DebugRenderer::IsEnabled()) return;
  for (const auto& dot : dots) DebugRenderer::DrawCircle({dot->position.x, dot->position.y, 0.0f}, dot->radius, dot->Colour);
  DebugRenderer::DrawCircle({capsuleA.x, capsuleA.y, 0.0f}, mouseRadius, MouseColour);
  DebugRenderer::DrawCircle({capsuleB.x, capsuleB.y, 0.0f}, mouseRadius, MouseColour);
  DebugRenderer::DrawLine({capsuleA.x, capsuleA.y, 0.0f}, {capsuleB.x, capsuleB.y, 0.0f}, mouseRadius * 2.0f, MouseColour);
}

void GridTest::Start() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (engine::Camera* camera = engine::Camera::main()) camera->SetOrthographicSize(static_cast<float>(h) / 2.0f);
  Setup(w, h, static_cast<std::int32_t>(engine::Clock::TickCount()));
}

void GridTest::Update() {
  if (!grid) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  Step(engine::Time::deltaTime(), {mouse.x, mouse.y});
  Draw();
}

void RegisterDebugComponents() {
  engine::ComponentRegistry::Register<GridTest>(
      "GridTest", [](GridTest& g, engine::FieldReader& in) { in.Read("mouseRadius", g.mouseRadius); });
  engine::ComponentRegistry::Register<PaperHost>("PaperHost");
}

}  // namespace Quorbit

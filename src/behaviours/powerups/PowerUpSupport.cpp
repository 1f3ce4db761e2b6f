/*
 * Puts the calls that powerups make on the level, display factory and sound player into one form
 * with fixed settings. Drawing quietly does nothing when the level has no display factory, so
 * powerups run the same without a display. The lightning line is the one asynchronous piece: it is
 * started, detached and left to finish or give up by itself.
 */
#include "src/behaviours/powerups/PowerUpSupport.h"

#include <cmath>
#include <exception>

#include "engine/async/Task.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/presentation/Line.h"

namespace Quorbit::PowerUpSupport {

namespace {
constexpr float kDegToRad = 0.0174532924f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kLightningSeconds = 0.2f;

// Takes the factory and the level's lifetime token only: the load may finish after the level
// (and the factory it borrowed) is gone.
engine::Task<> DrawLine(IDisplayFactory* factory, std::weak_ptr<const void> levelAlive, engine::Vector2 a,
                        engine::Vector2 b) {
  // The task is detached and has no caller to receive an exception, so a failed load ends here.
  try {
    auto load = factory->LoadPrefabAsync("PowerUpLightning");  // named first: see Task.h
    const ObjectTemplate asset = co_await load;
    // Must come straight after the await and before the factory is used again, as the factory may
    // have gone with the level.
    if (levelAlive.expired()) co_return;
    engine::Ref<Line> line = factory->GetNewLine(kLightningSeconds, asset);
    if (!line) co_return;
    line->Enable();
    const engine::Vector2 d = b - a;
    engine::Transform* t = line->transform();
    // The line is stretched to the distance, centred between the ends and turned from the x axis.
    // From (0, 0) to (30, 40) it is 50 long, centred on (15, 20) and turned about 53 degrees.
    t->SetLocalScale(engine::Vector3(d.magnitude(), 1.0f, 0.0f));
    const engine::Vector2 mid = a + d / 2.0f;
    t->SetPosition(engine::Vector3(mid.x, mid.y, 0.0f));
    t->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Atan2(d.y, d.x) * kRadToDeg));
  } catch (const std::exception&) {
    // The strike has happened already; only its drawing is lost.
  }
}
}  // namespace

engine::Vector2 Rot(float degrees) {
  const float r = degrees * kDegToRad;
  // Sine is negated so that positive angles turn left: Rot(45) is about (-0.71, 0.71), up and to
  // the left.
  return engine::Vector2(-std::sin(r), std::cos(r));
}

void ShowEffect(Level& level, const ObjectTemplate& effect, engine::Vector2 position, float duration) {
  IDisplayFactory* factory = level.DisplayFactory();
  if (factory == nullptr) return;
  factory->CreateEffect(effect, position, factory->GetLayerDepth(DisplayLayer::Back), 0.0f, duration, false);
}

void PlaySound(Sound::Fx id, float volume) {
  Sound::Play(id, engine::Vector3(0.0f, 0.0f, 0.0f), volume, false, 0.0f, -1, 0);
}

Projectile* Make(Level& level, const std::shared_ptr<const ProjectileLoadout>& loadout, engine::Vector2 position,
                 Entity* parent, std::int32_t projectileIndex) {
  return level.CreateProjectile(loadout, engine::Vector3(position.x, position.y, 0.0f), parent, projectileIndex);
}

// Returns a new list of non-owning pointers, so callers can loop over it even if the grid's own
// list changes meanwhile. Tracked entities that are not pombles are left out.
std::vector<Pomble*> GridPombles(Level& level) {
  std::vector<Pomble*> out;
  for (LevelEntity* e : level.CollisionGrid().All())
    if (auto* p = dynamic_cast<Pomble*>(e)) out.push_back(p);
  return out;
}

std::string Name(const char* prefix, std::int32_t number) { return prefix + std::to_string(number); }

void DrawLightning(Level& level, engine::Vector2 a, engine::Vector2 b) {
  IDisplayFactory* factory = level.DisplayFactory();
  if (factory == nullptr) return;
  // Passes the lifetime token instead of the level, so the detached task holds no reference to a
  // level that may end first.
  DrawLine(factory, level.LifetimeToken(), a, b).Forget();
}

}  // namespace Quorbit::PowerUpSupport

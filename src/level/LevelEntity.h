#pragma once
// The base of the board objects, pombles and obstacles: identity, position, the active flag, the
// grid's collidable contract, and the virtual operations through which the level, projectiles,
// behaviours and powerups move, draw and damage them without knowing which kind they hold.
//
// Board entities are never removed when they leave play: they become inactive and stay in the
// level's lists. The collision grid learns of movement and activity only through
// Level::MarkDirty, which SetActive and SetHomePosition call.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/math/Vector2.h"
#include "src/foundation/ICollidable.h"
#include "src/level/HitData.h"
#include "src/model/PombleType.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class IDisplay;
class Level;
class Pomble;
struct DotInfo;
struct RTDInfo;

class LevelEntity : public ICollidable {
 public:
  // The level that owns the entity (set by Init).
  Level* level = nullptr;
  // The home position in level units.
  engine::Vector2 localPosition;
  // On the board and in play.
  bool active = false;

  std::int32_t ID() const { return id_; }
  // A pomble rather than an obstacle; answered without a cast for the loops over every candidate.
  bool IsPomble() const { return isPomble_; }
  void SetID(std::int32_t value) { id_ = value; }

  // Active and on screen (y above -800).
  bool CanCollide() const override;
  std::int32_t CollisionId() const override { return id_; }
  float Radius() const override = 0;
  // Where it collides and is drawn; the home position unless a subclass moves it.
  engine::Vector2 Position() const override { return localPosition; }
  virtual IDisplay* Display() const = 0;
  virtual void Process(float deltaTime) = 0;
  virtual void RefreshDisplay() = 0;
  virtual void UpdateDisplay() = 0;
  virtual void SetMoveUp(float amount) = 0;
  virtual void AddMoveUp(float amount) = 0;
  virtual HitData Damage(std::int32_t damage, bool instaKill, bool pierceShield, bool stopRegrow,
                         const std::string& from, const ObjectTemplate& popEffectPrefab) = 0;
  virtual bool IsHidden() const = 0;
  virtual bool IsTargetable() const = 0;
  virtual PombleType GetPombleType() const = 0;
  virtual float Size() const = 0;
  virtual void ApplyDot(const DotInfo& info) = 0;
  virtual void ApplyRTD(const RTDInfo& info) = 0;
  virtual bool HasRTD() const = 0;
  virtual float BounceForce() const = 0;

  bool Active() const { return active; }
  bool IsActive() const { return active; }
  // Stores the flag, shows or hides the view to match and marks the level's grid dirty. An entity
  // whose view is already gone (a popped pomble) changes only its flag and the grid.
  void SetActive(bool value);
  // Judged by the drawn position, so a moving pomble counts where it is seen.
  bool IsOnScreen() const { return Position().y > -800.0f; }
  engine::Vector2 GetHomePosition() const { return localPosition; }
  // Marks the grid dirty when the position changes at all.
  void SetHomePosition(engine::Vector2 value);
  // The level hands this out to refresh every entity after restoring a snapshot.
  static void RefreshDisplay(LevelEntity& entity) { entity.RefreshDisplay(); }

 protected:
  LevelEntity() = default;
  explicit LevelEntity(bool pomble) : isPomble_(pomble) {}

 private:
  std::int32_t id_ = 0;
  bool isPomble_ = false;
};

// Adds cloning for the level's snapshot. The clone shares the view, the level, loaded definitions
// and the movement pattern with its source; its status records are its own.
template <class T>
class LevelEntityCloneable : public LevelEntity {
 public:
  LevelEntityCloneable() : LevelEntity(std::is_same_v<T, Pomble>) {}

  std::unique_ptr<T> Clone() const {
    std::unique_ptr<T> clone = CloneImpl();
    clone->SetID(ID());
    clone->localPosition = localPosition;
    // Through the setter, so the shared view shows the same state and the grid is rebuilt.
    clone->SetActive(active);
    return clone;
  }

  // Makes this entity what Clone would make of source, in place: the snapshot puts the board
  // back into the entities it already holds instead of allocating a board for every trial.
  void AssignFrom(const T& source) {
    static_cast<T&>(*this) = source;
    SetActive(active);
  }

  virtual std::unique_ptr<T> CloneImpl() const = 0;
};

}  // namespace Quorbit

#pragma once
// The level layout the developer tools work on: editable pombles and obstacles inside a rectangle
// of level space, a bounded undo history of the pombles, and the export to a level file record.
// The generator fills it headless; the editor and the viewers give it an avatar factory, and
// items added with a display then carry an on-screen avatar (the factory lives with the editor,
// so this layer draws nothing itself).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "src/level/LevelData.h"
#include "src/level/LevelMetaData.h"
#include "src/level/PombleData.h"
#include "src/level/PositionableObstacleData.h"
#include "src/tools/authoring/SpatialHash.h"

namespace Quorbit {

struct VictoryConditionsDefinition;

// Something that moves by an AnimationDefinition around a fixed home position.
class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  virtual engine::Vector2 HomePosition() const = 0;
  virtual engine::Vector2 AnimationOffset() const = 0;
  virtual void SetAnimationOffset(engine::Vector2 value) = 0;
  virtual const std::optional<AnimationDefinition>& GetAnimationDefinition() const = 0;
  virtual void SetAnimationDefinition(std::optional<AnimationDefinition> value) = 0;
};

// The on-screen stand-ins of the items. Destroying one removes its scene object.
class IPombleAvatar {
 public:
  virtual ~IPombleAvatar() = default;
  // Shows the record's type (the sprite is chosen again only when the type changes) at (x, y).
  virtual void Sync(const PombleData& data, engine::Vector2 position) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void SetDepth(float z) = 0;
  virtual engine::Vector3 WorldPosition() const = 0;
};

class IObstacleAvatar {
 public:
  virtual ~IObstacleAvatar() = default;
  virtual void Sync(const PositionableObstacleData& data) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void SetDepth(float z) = 0;
};

class IAvatarFactory {
 public:
  virtual ~IAvatarFactory() = default;
  // None when the avatar cannot be made (logged by the factory).
  virtual std::unique_ptr<IPombleAvatar> CreatePombleAvatar(const PombleData& data, float scale) = 0;
  virtual std::unique_ptr<IObstacleAvatar> CreateObstacleAvatar(const PositionableObstacleData& data, float scale) = 0;
};

class EditablePomble final : public QV::SpatialPartitioning::IEntity, public IAnimatable {
 public:
  std::uint32_t uid = 0;
  PombleData data;
  bool markForDestruction = false;
  std::unique_ptr<IPombleAvatar> avatar;  // none when added headless
  engine::Vector2 Position{0.0f, 0.0f};   // where the avatar was created

  static std::unique_ptr<EditablePomble> Create(const PombleData& data);
  void UpdateAvatar() {
    if (avatar) avatar->Sync(data, Position);
  }

  float X() const override { return data.position.x; }
  void SetX(float value) override { data.position.x = value; }
  float Y() const override { return data.position.y; }
  void SetY(float value) override { data.position.y = value; }
  QV::SpatialPartitioning::SpatialHashKey CellKey() const override { return cellKey; }
  void SetCellKey(QV::SpatialPartitioning::SpatialHashKey key) override { cellKey = key; }
  bool IsValid() const override { return !markForDestruction; }

  engine::Vector2 HomePosition() const override { return data.position; }
  engine::Vector2 AnimationOffset() const override { return animationOffset; }
  void SetAnimationOffset(engine::Vector2 value) override { animationOffset = value; }
  const std::optional<AnimationDefinition>& GetAnimationDefinition() const override {
    return data.animationDefinition;
  }
  void SetAnimationDefinition(std::optional<AnimationDefinition> value) override {
    data.animationDefinition = std::move(value);
  }

 private:
  QV::SpatialPartitioning::SpatialHashKey cellKey;
  engine::Vector2 animationOffset{0.0f, 0.0f};
};

class EditableObstacle final : public QV::SpatialPartitioning::IEntity {
 public:
  std::uint32_t uid = 0;
  PositionableObstacleData data;
  bool markForDestruction = false;
  std::unique_ptr<IObstacleAvatar> avatar;  // none when added headless

  void UpdateAvatar() {
    if (avatar) avatar->Sync(data);
  }

  float X() const override { return data.position.x; }
  void SetX(float value) override { data.position.x = value; }
  float Y() const override { return data.position.y; }
  void SetY(float value) override { data.position.y = value; }
  QV::SpatialPartitioning::SpatialHashKey CellKey() const override { return cellKey; }
  void SetCellKey(QV::SpatialPartitioning::SpatialHashKey key) override { cellKey = key; }
  bool IsValid() const override { return !markForDestruction; }

 private:
  QV::SpatialPartitioning::SpatialHashKey cellKey;
};

struct PombleUndoEntry {
  std::uint32_t uid = 0;
  PombleData data;
};

struct UndoEntry {
  std::vector<PombleUndoEntry> rederer;
};

class Document {
 public:
  static constexpr float ExportYOffset = 400.0f;
  static constexpr int MaxUndos = 30;

  Document();

  engine::Vector2 size{1200.0f, 1600.0f};
  engine::Vector2 pivotNormalised{0.5f, 0.0f};
  float redereRcale = 1.0f;
  engine::Bounds ContentBounds;
  // Keyed by id; ids only grow between clears, so the map's order is the order of addition.
  std::map<std::uint32_t, std::unique_ptr<EditablePomble>> pombleLookup;
  std::map<std::uint32_t, std::unique_ptr<EditableObstacle>> obstacleLookup;
  std::function<void()> OnCleared;
  std::vector<EditablePomble*> RecentlyAddedRederer;
  QV::SpatialPartitioning::SpatialHash<EditablePomble*> spatialHash{64};
  std::uint32_t uidCounter = 0;
  std::vector<UndoEntry> undos;
  std::vector<std::uint32_t> DestroyList;
  // Makes the avatars of items added with a display; none: every item is headless.
  std::shared_ptr<IAvatarFactory> avatarFactory;

  engine::Vector2 Pivot() const { return {pivotNormalised.x * size.x, pivotNormalised.y * size.y}; }
  float L() const { return -Pivot().x; }
  float R() const { return size.x - Pivot().x; }
  float T() const { return Pivot().y; }
  float B() const { return Pivot().y - size.y; }
  engine::Vector2 TL() const { return {L(), T()}; }
  engine::Vector2 TR() const { return {R(), T()}; }
  engine::Vector2 BL() const { return {L(), B()}; }
  engine::Vector2 BR() const { return {R(), B()}; }

  std::uint32_t AddPomble(const PombleData& data, bool cloneData, bool headless);
  // 0 (nothing added) for an obstacle of type Default.
  std::uint32_t AddObstacle(const PositionableObstacleData& data, bool headless);
  void Clear();
  std::uint32_t MakeUid() { return ++uidCounter; }
  void ExpandContentBounds(engine::Vector3 point) { ContentBounds.Encapsulate(point); }
  void RecalculateContentBounds();
  void SetGlobalRedereRcale(float s);
  void UpdateAnimations(float time);

  void PushUndoState();
  void Undo();

  std::int32_t CalculateTotalHp() const;
  std::vector<PombleData> GetPombleData(bool cloneData) const;
  std::vector<PositionableObstacleData> GetObstacleData() const;
  // Attempts: ceil((totalHp / 120 + 5) * shotsMod), raised to the minimum, capped by a positive
  // maximum, and never below 1 (a level of mostly powerup pombles sums to a negative health).
  LevelData BuildGameLevel(bool clonePombleData, std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                           std::int32_t maximumShotsPerGame, float shotsMod) const;
  // The level file's record: BuildGameLevel with the victory conditions, the generation record
  // and the export offset applied. Encoding it gives BuildGameLevelJson's text.
  LevelData BuildGameLevelRecord(std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                                 std::int32_t maximumShotsPerGame, const std::optional<LevelMetaData>& levelMetaData,
                                 const VictoryConditionsDefinition* victoryConditions, float shotsMod) const;
  std::string BuildGameLevelJson(std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                                 std::int32_t maximumShotsPerGame, const std::optional<LevelMetaData>& levelMetaData,
                                 const VictoryConditionsDefinition* victoryConditions, float shotsMod) const;
};

}  // namespace Quorbit

/*
 * Holds the pombles and obstacles being edited, keyed by uid, and turns them into level data.
 * Adding copies the record, assigns a uid and, unless headless, asks avatarFactory for an avatar.
 * The lookups own the entries, so the raw pointers in RecentlyAddedRederer are good only while
 * their pomble stays in pombleLookup, and Clear and Undo keep that list in step. Export runs from
 * BuildGameLevelJson through BuildGameLevelRecord to BuildGameLevel and works on copies.
 */
#include "src/tools/generator/Document.h"

#include <cmath>

#include "src/foundation/DebugLog.h"
#include "src/level/DataEncoder.h"
#include "src/level/Pomble.h"
#include "src/tools/authoring/LevelGenOptions.h"

namespace Quorbit {

// Takes a clone of the record and leaves the uid and avatar for AddPomble to fill in.
std::unique_ptr<EditablePomble> EditablePomble::Create(const PombleData& data) {
  auto pomble = std::make_unique<EditablePomble>();
  pomble->data = data.Clone();
  return pomble;
}

Document::Document() = default;

namespace {
// Uses the absolute x, so left and right mirror each other: (-100, 50) and (100, 50) both give
// 1.5.
float AvatarDepth(engine::Vector2 p) { return (std::fabs(p.x) + p.y) * 0.01f; }
}  // namespace

// A pomble of type None is logged but still added, whereas AddObstacle refuses its Default type
// and returns 0.
std::uint32_t Document::AddPomble(const PombleData& data, bool /*cloneData*/, bool headless) {
  if (data.type == PombleType::None) DebugLog::LogError("Trying to add pomble of type NONE!");
  // The record is always held by value here, so a clone and a shared record behave alike.
  auto pomble = EditablePomble::Create(data);
  pomble->uid = MakeUid();
  // Taken before the move below empties the unique_ptr. The object itself stays where it is on the
  // heap, so the pointer remains valid once the map owns it.
  EditablePomble* raw = pomble.get();
  if (!headless && avatarFactory) {
    raw->avatar = avatarFactory->CreatePombleAvatar(raw->data, redereRcale);
    raw->Position = raw->data.position;
    if (raw->avatar) raw->avatar->SetDepth(AvatarDepth(raw->Position));
  }
  pombleLookup[raw->uid] = std::move(pomble);
  ExpandContentBounds({raw->data.position.x, raw->data.position.y, 0.0f});
  RecentlyAddedRederer.push_back(raw);
  return raw->uid;
}

std::uint32_t Document::AddObstacle(const PositionableObstacleData& data, bool headless) {
  if (data.type == ObstacleType::Default) {
    DebugLog::LogError("Trying to add an obstacle of type Default! Cancelling Add.");
    return 0;
  }
  auto obstacle = std::make_unique<EditableObstacle>();
  obstacle->data = data;
  obstacle->uid = MakeUid();
  if (!headless && avatarFactory) {
    obstacle->avatar = avatarFactory->CreateObstacleAvatar(obstacle->data, redereRcale);
    if (obstacle->avatar) obstacle->avatar->SetDepth(AvatarDepth(obstacle->data.position));
  }
  // Read before the move, since obstacle is null afterwards.
  const std::uint32_t id = obstacle->uid;
  ExpandContentBounds({data.position.x, data.position.y, 0.0f});
  obstacleLookup[id] = std::move(obstacle);
  return id;
}

// The uids start over here, so an id kept from before can later name a different pomble. The
// handler runs last and finds the lookups already empty.
void Document::Clear() {
  pombleLookup.clear();
  obstacleLookup.clear();
  ContentBounds = engine::Bounds();
  uidCounter = 0;
  RecentlyAddedRederer.clear();
  // Copied first: a handler may replace or clear the event while it runs.
  if (auto handler = OnCleared) handler();
}

void Document::RecalculateContentBounds() {
  // A headless pomble's record holds its world position.
  ContentBounds = engine::Bounds();
  for (const auto& [id, pomble] : pombleLookup) {
    ExpandContentBounds(pomble->avatar ? pomble->avatar->WorldPosition()
                                       : engine::Vector3{pomble->data.position.x, pomble->data.position.y, 0.0f});
  }
}

// Pomble avatars that already exist are rescaled here, and those made later get the scale when the
// factory creates them.
void Document::SetGlobalRedereRcale(float s) {
  redereRcale = s;
  for (auto& [id, pomble] : pombleLookup)
    if (pomble->avatar) pomble->avatar->SetScale(s);
}

// The animation offset goes only to the avatar. data.position stays the home position, so a level
// exported while animations run is not shifted by them.
void Document::UpdateAnimations(float time) {
  for (auto& [id, pomble] : pombleLookup) {
    if (!pomble->data.animationDefinition) continue;
    pomble->SetAnimationOffset(pomble->data.animationDefinition->Evaluate(time));
    if (pomble->avatar) pomble->avatar->Sync(pomble->data, pomble->data.position + pomble->AnimationOffset());
  }
}

// Saves the uid and a clone of the data of each pomble; obstacles are not part of an entry. Once
// there are more than MaxUndos entries, the oldest goes first.
void Document::PushUndoState() {
  UndoEntry entry;
  entry.rederer.reserve(pombleLookup.size());
  for (const auto& [id, pomble] : pombleLookup) entry.rederer.push_back({id, pomble->data.Clone()});
  undos.push_back(std::move(entry));
  while (undos.size() > static_cast<std::size_t>(MaxUndos)) undos.erase(undos.begin());
}

// Marks every pomble for removal, unmarks those found in the saved entry, and destroys the rest.
// If the entry holds uids 1 and 2 and pomble 3 was added since, 1 and 2 get their old data back
// and 3 is removed. A saved uid that is no longer in the lookup is skipped, not created again.
void Document::Undo() {
  if (undos.empty()) return;
  UndoEntry entry = std::move(undos.back());
  undos.pop_back();
  for (auto& [id, pomble] : pombleLookup) pomble->markForDestruction = true;
  for (auto& undo : entry.rederer) {
    auto it = pombleLookup.find(undo.uid);
    if (it == pombleLookup.end()) continue;
    it->second->data = std::move(undo.data);
    it->second->UpdateAvatar();
    it->second->markForDestruction = false;
  }
  // The ids are collected first, because erasing from the map inside this loop would invalidate
  // its iterator.
  for (const auto& [id, pomble] : pombleLookup) {
    if (pomble->markForDestruction) DestroyList.push_back(id);
  }
  for (std::uint32_t id : DestroyList) {
    auto it = pombleLookup.find(id);
    // A removed pomble must not stay behind in the recent list as a dangling pointer.
    std::erase(RecentlyAddedRederer, it->second.get());
    pombleLookup.erase(it);
  }
  DestroyList.clear();
}

std::int32_t Document::CalculateTotalHp() const {
  std::int32_t total = 0;
  for (const auto& [id, pomble] : pombleLookup) total += Pomble::GetPombleHealthWithModifiers(pomble->data);
  return total;
}

std::vector<PombleData> Document::GetPombleData(bool /*cloneData*/) const {
  std::vector<PombleData> records;
  records.reserve(pombleLookup.size());
  for (const auto& [id, pomble] : pombleLookup) records.push_back(pomble->data.Clone());
  return records;
}

std::vector<PositionableObstacleData> Document::GetObstacleData() const {
  std::vector<PositionableObstacleData> records;
  records.reserve(obstacleLookup.size());
  for (const auto& [id, obstacle] : obstacleLookup) records.push_back(obstacle->data);
  return records;
}

// A totalHp of -1 means "add it up from the pombles". With 1200 health and a shotsMod of 1.5,
// (1200 / 120 + 5) * 1.5 is 22.5, which rounds up to 23 attempts.
LevelData Document::BuildGameLevel(bool clonePombleData, std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                                   std::int32_t maximumShotsPerGame, float shotsMod) const {
  LevelData level;
  if (totalHp == -1) totalHp = CalculateTotalHp();
  level.timedLevel = true;
  auto attempts =
      static_cast<std::int32_t>(std::ceil((static_cast<float>(totalHp) / 120.0f + 5.0f) * shotsMod));
  if (attempts < minimumShotsPerGame) attempts = minimumShotsPerGame;
  // Applied after the minimum, so the maximum wins when the two conflict. Zero or less means no
  // upper limit.
  if (maximumShotsPerGame > 0 && attempts > maximumShotsPerGame) attempts = maximumShotsPerGame;
  // A level must offer at least one shot; the formula goes below that only for negative health.
  if (attempts < 1) attempts = 1;
  level.numberOfAttempts = attempts;
  level.redereRcale = redereRcale;
  level.allowedVirezes.clear();
  level.rederer = GetPombleData(clonePombleData);
  // Copies field by field, so a new field of the obstacle record reaches the exported level only
  // if it is added here.
  for (const auto& obstacle : GetObstacleData()) {
    PositionableObstacleData copy;
    copy.type = obstacle.type;
    copy.position = obstacle.position;
    copy.keyIndex = obstacle.keyIndex;
    copy.lockIndex = obstacle.lockIndex;
    copy.data = obstacle.data;
    level.obstacles.push_back(std::move(copy));
  }
  return level;
}

// The y shift is applied to the records in the new level, so the document's own positions do not
// change. LevelViewer::Display subtracts the same offset on loading. A null victoryConditions
// leaves the level's own defaults in place.
LevelData Document::BuildGameLevelRecord(std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                                          std::int32_t maximumShotsPerGame,
                                          const std::optional<LevelMetaData>& levelMetaData,
                                          const VictoryConditionsDefinition* victoryConditions, float shotsMod) const {
  LevelData level = BuildGameLevel(true, totalHp, minimumShotsPerGame, maximumShotsPerGame, shotsMod);
  if (victoryConditions) {
    level.victoryConditions = victoryConditions->conditions;
    level.victoryPombleTypes = victoryConditions->victoryPombleTypes;
    level.victoryCounts = victoryConditions->victoryCounts;
  }
  level.metaData = levelMetaData;
  for (auto& pomble : level.rederer) pomble.position.y += ExportYOffset;
  for (auto& obstacle : level.obstacles) obstacle.position.y += ExportYOffset;
  return level;
}

std::string Document::BuildGameLevelJson(std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                                         std::int32_t maximumShotsPerGame,
                                         const std::optional<LevelMetaData>& levelMetaData,
                                         const VictoryConditionsDefinition* victoryConditions, float shotsMod) const {
  return DataEncoder::Encode(
      BuildGameLevelRecord(totalHp, minimumShotsPerGame, maximumShotsPerGame, levelMetaData, victoryConditions, shotsMod));
}

}  // namespace Quorbit

#pragma once
// The simulation of one level: its board (pombles, obstacles and the collision grid), its random
// generator, its shooter queues and the hooks through which the board reports pops, layers,
// shields and rewards. It never draws: every visual comes from its display factory.
//
// One header, several sources: Level.cpp (construction, accessors, state events), LevelInit.cpp
// (loading and building the board), LevelReveal.cpp (the start of play), LevelSnapshot.cpp (board
// copies), LevelSpawning.cpp (entities joining during play), LevelScoring.cpp (pop and layer
// hooks, victory counters), LevelRewards.cpp (powerups and currency pickups), LevelShots.cpp and
// LevelShotReports.cpp (shots and projectiles), LevelStates.cpp with states/ (the round machine),
// LevelStep.cpp (the entity step), LevelGameOver.cpp (winning and losing), LevelMerge.cpp (merging
// and shuffling the queue), LevelBonusRound.cpp (the bonus round's controls). The powerups join
// this class as they are built.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ordered.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/foundation/Random.h"
#include "src/foundation/SpatialPartitionGrid.h"
#include "src/level/GameOverType.h"
#include "src/level/LevelEntity.h"
#include "src/level/LevelEntityRange.h"
#include "src/level/LevelFlags.h"
#include "src/level/LevelStateType.h"
#include "src/level/VictoryCondition.h"
#include "src/level/Projectile.h"
#include "src/level/ProjectilePool.h"
#include "src/level/ScoreHandler.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeRandomiser.h"
#include "src/model/ObstacleType.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/model/VirezeType.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/ObjectTemplate.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Quorbit {

class Entity;
class ILevelState;
class Obstacle;
class PlayerProfileData;
class Pomble;
class PowerUpHandler;
class Projectile;
class ProjectileLoadout;
struct LevelData;
struct PombleData;
struct PositionableObstacleData;

class Level {
 public:
  // Levels initialised since the program started.
  static std::int32_t currentGameIndex;
  // True until the first level has been initialised.
  static bool firstGameOfSession;

  // The profile belongs to the caller, which keeps it alive for the level's lifetime; the level
  // reads and changes it in place. The level shares the record, so its pombles (and snapshot
  // clones) can point into it whoever drops it first.
  Level(PlayerProfileData* playerData, std::shared_ptr<LevelData> levelData, std::int32_t levelIndex, bool debug);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // "progression_level_" and the index, zero-padded to eight digits.
  static std::string GetLevelName(std::int32_t levelIndex);
  static LevelFlags AnalyseLevel(const std::vector<std::unique_ptr<Pomble>>& pombles);

  // ---- construction and loading (LevelInit.cpp) ----
  // Makes or loads the display factory (headless when root is null), builds the board and the
  // queues' inputs; must complete before Reveal. A failure ends the task with its error and the
  // level must not be revealed.
  engine::Task<> Init(std::string levelName, engine::Transform* root, bool fromMain);
  // The board: a fresh generator, lists and grid, then the pombles and obstacles of the record.
  void InitSimulation();
  // One pomble per record, ids counted on from idGen; startingOffset answers the intro distance.
  std::vector<std::unique_ptr<Pomble>> CreateRederer(const std::vector<PombleData>& records, std::int32_t& idGenerator,
                                                     float scale, float offset, float& startingOffset);
  std::vector<std::unique_ptr<Obstacle>> CreateObstacles(const std::vector<PositionableObstacleData>& records,
                                                         std::int32_t& idGenerator, float scale, float offset,
                                                         float startingOffset);
  // Gives a record without victory conditions the single condition PopAllRederer (count 0);
  // answers one zero per condition.
  static std::vector<std::int32_t> CreateVictoryCounts(LevelData& record);
  // The shots a level allows: 9999999 in debug mode, else the file's (0 read as 1); with a scene
  // a remote count of 1 or more for the level replaces it, debug mode included.
  static std::int32_t AttemptsFor(std::int32_t fileAttempts, std::int32_t levelIndex, bool debug, bool headless);

  // ---- reveal and snapshots (LevelReveal.cpp, LevelSnapshot.cpp) ----
  // Starts play: shooter queues, streak bonuses, the life spent, the first hero, then the intro
  // round state.
  void Reveal();
  // Every pomble (active or not) in list order, then every obstacle; the lists must not change
  // while it is walked.
  LevelEntityRange AllLevelEntities() { return LevelEntityRange(rederer, obstacles); }

  // The mutable board, copied by value, for replaying a round from the same position. Headless
  // levels only: a scene factory's pooled views would be handed to others while clones held them.
  class Snapshot {
   public:
    Snapshot();
    ~Snapshot();
    Snapshot(Snapshot&&) noexcept;
    Snapshot& operator=(Snapshot&&) noexcept;

    std::int32_t idGen = 0;
    RandomState RNG;
    std::vector<std::unique_ptr<Pomble>> rederer;
    std::vector<std::unique_ptr<Obstacle>> obstacles;
    ScoreHandler scoreHandler;
    std::vector<std::int32_t> currentVictoryCounts;
    std::int32_t attemptsMade = 0;

    // Throws std::logic_error for a level with a scene (non-headless) display factory.
    static Snapshot Create(Level& level);
    // Puts the board back; the snapshot keeps its own clones and can be restored again.
    static void Restore(const Snapshot& snapshot, Level& level);
    template <class T>
    static std::vector<std::unique_ptr<T>> CloneLevelEntities(const std::vector<std::unique_ptr<T>>& source) {
      std::vector<std::unique_ptr<T>> clones;
      clones.reserve(source.size());
      for (const auto& entity : source) clones.push_back(entity->Clone());
      return clones;
    }
    // Makes target the clones of source, reusing the entities target holds (the ones past the
    // end of source are freed).
    template <class T>
    static void AssignLevelEntities(const std::vector<std::unique_ptr<T>>& source, std::vector<std::unique_ptr<T>>& target) {
      target.resize(source.size());
      for (std::size_t i = 0; i < source.size(); ++i) {
        if (target[i]) {
          target[i]->AssignFrom(*source[i]);
        } else {
          target[i] = source[i]->Clone();
        }
      }
    }
  };

  // ---- accessors ----
  IDisplayFactory* DisplayFactory() const { return displayFactory_.get(); }
  // Expires when the level is destroyed: work that outlives a wait (a display load) checks it
  // before touching the level's factory again.
  std::weak_ptr<const void> LifetimeToken() const { return lifetime_; }
  void SetDisplayFactory(std::shared_ptr<IDisplayFactory> factory) { displayFactory_ = std::move(factory); }
  Random& RNG() { return rng_; }
  void SetRNG(const Random& generator) { rng_ = generator; }
  std::vector<std::unique_ptr<Pomble>>& Rederer() { return rederer; }
  std::vector<std::unique_ptr<Obstacle>>& Obstacles() { return obstacles; }
  SpatialPartitionGrid<LevelEntity>& CollisionGrid() { return collisionGrid; }
  float GetCamoTime() const { return camoTimer; }
  std::int32_t GetLevelIndex() const { return levelIndex; }
  bool IsDebugMode() const { return debug; }
  bool IsInLevel(LevelFlags flags) const { return (levelFlags & flags) == flags; }
  void ResetCamoTimer() { camoTimer = 5.0f; }
  void ResetCamoTime() { camoTimer = 0.0f; }
  // The grid is rebuilt before its next use.
  void MarkDirty() { collisionGrid.SetDirty(); }
  bool IsAutomating() const { return isAutomating_; }
  void SetIsAutomating(bool value) { isAutomating_ = value; }
  std::int32_t GetCurrentWinStreak() const { return currentWinStreak; }
  std::int32_t GetAttemptsMade() const { return attemptsMade; }
  std::int32_t GetHeroCount() const { return heroCount; }
  std::int32_t GetTotalPombleCount() const { return totalPombleCount; }
  std::int32_t GetCurrentPombleCount() const { return redererActiveCount; }
  bool IsTimedLevel() const { return timedLevel && levelIndex > 2; }
  const std::vector<VictoryCondition>& GetVictoryTypes() const;
  const std::vector<PombleType>& GetVictoryPombleTypes() const;
  const std::vector<std::int32_t>& GetVictoryCounts() const;
  const std::vector<std::int32_t>& GetCurrentVictoryCounts() const { return currentVictoryCounts; }
  static std::int32_t GetGameIndex() { return currentGameIndex; }
  void IncrementAttempts() { ++attemptsMade; }
  // Levels initialised and the first-game flag back to a fresh program's.
  static void ResetStaticsForTests();

  // ---- entities joining during play (LevelSpawning.cpp) ----
  // A new pomble at the position; it joins `rederer` at the start of the next entity step.
  void SpawnPomble(PombleType type, float xPos, float yPos, bool camo, bool regrow, bool fortified, bool shielded);
  void AddNewRederer();
  void RemoveOldRederer();
  // The developer spawner: loads the type's look, then appends the obstacle to `obstacles`.
  // Nobody needs to await it; a failed load ends the spawn with no obstacle added.
  engine::Task<> SpawnObstacle(ObstacleType type, float xPos, float yPos);

  // ---- scoring hooks (LevelScoring.cpp) ----
  void IncreaseCombo(std::int32_t damage, const std::string& from, bool halfCombo);
  void DestroyedPomble(engine::Vector2 position, PombleType oldType, bool camo, bool regrow, const std::string& from);
  void DegradedPomble(engine::Vector2 position, PombleType oldType, PombleType newType, bool camo, bool regrow,
                      const std::string& from);
  void BrokeShield();
  void StripCamo();
  void BrokeFortify();
  void AddPopCount(PombleType currentType, PombleType oldType);
  void IncreasePopCount(PombleType type, const std::string& from, bool regrow, bool camo);

  // ---- rewards (LevelRewards.cpp) ----
  // Asynchronous, not awaited: shows the pickup effect, then adds the amount to the bonus purse.
  void AwardVirezeMoney(std::int32_t amount, engine::Vector2 position);
  void AwardPombletonium(std::int32_t amount, engine::Vector2 position);
  // Asynchronous: records the use and lets the powerup handler start the powerup; raises
  // ActivatedPowerUp once it has started (never when the activation fails).
  void TriggerPowerUp(engine::Vector2 position, PowerUpType type, bool miniPowerup, bool playerTriggered);
  // A powerup the player uses: triggered at the board centre, recorded, then ProcessPowerup.
  void ActivatePowerUp(PowerUpType type);
  // The mini powerups a pomble can be given, in the order the draw indexes them.
  static const std::array<PowerUpType, 5> MiniPowerUps;
  // Gives up to count pombles of the grid that carry nothing a random mini powerup.
  void SetRandomMiniPowerUp(std::int32_t count);
  std::int32_t GetEarnedVirezeMoney() const { return virezeMoneyReward; }
  std::int32_t GetEarnedPombletonium() const { return pombletoniumReward; }
  std::vector<PowerUpType>& AllUsedPowerups() { return allUsedPowerups; }
  PowerUpHandler& GetPowerUpHandler() { return *powerUpHandler; }

  // ---- shots (LevelShots.cpp) ----
  // One shot of a volley: where it starts, the aim point, and the aim direction times the
  // shooter's shot speed.
  class Shot {
   public:
    std::shared_ptr<const VirezeLoadout> loadout;
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Vector3 direction;
    std::int32_t shotIndex = 0;
  };
  // A shot waiting in the queue; only the head's fireIn counts down.
  class QueuedShot {
   public:
    Shot shot;
    float fireIn = 0.0f;
  };

  void SetMousePosition(engine::Vector2 position) { mousePosition = position; }
  // Fires the selected shooter at the aim point; the volley's duration in seconds.
  float FireVireze();
  // Queues the volley of the shooter at the selected position (which becomes the fired one).
  float FireVirezes(engine::Vector3 start, engine::Vector3 end, engine::Vector3 direction, bool goldenTime);
  // Throws the shot's projectiles over its loadout's arc.
  void FireShot(const Shot& shot);
  // The one factory of every projectile in play: makes its view, registers it in newProjectiles
  // (live from the next step) and initialises it; the caller fires it. None without a loadout.
  Projectile* CreateProjectile(const std::shared_ptr<const ProjectileLoadout>& loadout, engine::Vector3 position,
                               Entity* parent, std::int32_t index);
  // Notes a live projectile for removal at the end of the step; anything else is ignored.
  void ExpireProjectile(Projectile* projectile);
  // The shot parts of the entity step: due shots leave the queue; projectiles run three
  // sub-steps, then the expired ones leave and the new ones join.
  void ReleaseDueShots(float delta);
  void ProcessProjectiles(float delta);
  // End-of-shot bookkeeping and report.
  void FinishedShot();
  // Removes the fired shooter (when useCurrent) and refills the three queues.
  void UpdateAvailableShots(bool useCurrent);
  void AddExtraAttempts(std::int32_t extraAttempts);
  std::int32_t GetRemainingAttempts() const;
  void NextVireze();
  // The launch queue must not be empty.
  void PrevVireze();
  // Brings the first shooter of another class to the front.
  void NextVirezeSet();
  // True when the selection changed.
  bool SelectedVireze(std::int32_t index);
  std::int32_t GetSelectedVirezeIndex() const { return selectedIndex; }
  VirezeType GetSelectedVirezeType() const;
  const VirezeLoadout& GetActiveLoadout() const;
  const VirezeLoadout& GetFiredLoadout() const;
  std::vector<VirezeType>& GetVirezesToLaunch() { return virezesToLaunch; }
  std::vector<VirezeType>& GetUpcomingVirezes() { return upcomingVirezes; }
  std::array<std::int32_t, 3>& GetOnFireIndices() { return onFireIndicies; }
  std::vector<std::unique_ptr<Projectile>>& Projectiles() { return projectiles; }
  // Whether the shooter being fired (else the selected one) sees camouflaged pombles.
  bool IgnoreCamo() const;
  // Expires every live projectile; queued shots stay.
  void ClearShots();
  // Upgrades up to megaCount queued plain shooters, launch queue first; a negative count upgrades
  // them all and every later pick of the level.
  void UpgradeTowersToMegas(std::int32_t megaCount);

  // ---- merging and shuffling (LevelMerge.cpp) ----
  // Two launch positions holding the same plain kind: primary becomes the upgraded kind,
  // secondary leaves the queue. An invalid answer has both positions 0.
  struct MergeReady {
    bool valid = false;
    std::int32_t primary = 0;
    std::int32_t secondary = 0;
  };
  // Whether a mergeable pair lies among the positions the remaining attempts can still fire.
  bool MergeAvailaible() const;
  // The first such pair, never using ignoreIndex (when not negative); invalid once the level is
  // over when checkGameOver is set.
  MergeReady CheckIfMergeIsReady(std::int32_t ignoreIndex, bool checkGameOver) const;
  // Merges the first equal plain pair of the whole launch queue (no window, unlock or game-over
  // test: callers offer it only while MergeAvailaible holds), refills the queues, raises
  // MergeShots and enters MergeShot; nothing without such a pair.
  void MergeShot();
  // A new pick of the same class for every launch position, and new plain picks for the
  // upcoming queue. Raises no event: the caller refreshes its buttons.
  void ShuffleShots();

  // ---- round states (LevelStates.cpp, states/) ----
  // One new state object per type; none for None.
  std::unique_ptr<ILevelState> CreateState(LevelStateType type);
  // Leaves the current state for the given one; the transition table and the override are not
  // consulted.
  void GoToState(LevelStateType type);
  // Leaves the current state for its successor, chosen after ExitState was raised, so a handler
  // of that event can still set the override for this transition.
  void FinishedState();
  // The override once (clearing it), else the transition table.
  LevelStateType GetNextStateType(LevelStateType current);
  LevelStateType CurrentStateType() const;
  ILevelState* CurrentState() const { return currentState.get(); }
  // The current state's step, then the entity step.
  void UpdateState(float delta);
  // Round start: a fresh combo, no fired shooter, a mini powerup while on a win streak.
  void StartRound();
  // The successor of one round's state is this once, whatever the table says; "no override" is
  // not the state None.
  std::optional<LevelStateType> NextStateTypeOverride;

  // ---- simulation step (LevelStep.cpp) ----
  void ProcessEntities(float delta);
  // A shot queued, a projectile live, a powerup running or a timed damage effect ticking.
  bool AreVirezesActive() const;
  // Collision shapes through the debug renderer, when it is enabled.
  void DebugRender();

  // ---- winning and losing (LevelGameOver.cpp) ----
  // After the board has moved: win (crediting the profile), loss, or nothing.
  void CheckWinConditions();
  void GameWon();
  void GameLost();
  bool IsGameOver() const { return gameOver != GameOverType::NONE; }
  bool HasWonGame() const { return gameOver == GameOverType::WON; }
  bool HasLostGame() const { return gameOver == GameOverType::LOST; }
  GameLostType GetLoseType() const { return gameLostType; }
  void ResetGameOver() { gameOver = GameOverType::NONE; }
  void ContinueLevel();
  // Pushes leaked pombles back (and stuns those on screen) for a continue.
  void ShiftDownRederer(bool stun);
  // One pomble of the bonus-round board; it joins at the next step.
  void SpawnGameOverPomble(std::int32_t index, float xPos, float yPos, bool golden, bool pombletonium);

  // ---- bonus round (LevelBonusRound.cpp, states/BonusRoundStates.cpp) ----
  // Only while the bonus round's intro is current: ends its countdown (and the intro) at once.
  void SkipBonusTimeDelay();
  // Only while the intro is current: stops its countdown for good; a skip still ends it.
  void PauseBonusTimeDelay();
  // The bonus-round purse and the multiplier the win applied to it.
  std::int32_t GoldenTimeVirezeMoney() const { return yubVirezeMoney; }
  std::int32_t GoldenTimePombletonium() const { return yubPombletonium; }
  std::int32_t GoldenTimeMultiplier() const { return goldenTimeMultiplier; }
  // Developer buttons: bound, and deliberately doing nothing.
  void WinLevel() {}
  void LeakRederer() {}
  void OutOfShots() {}
  // Whether CheckAndAwardHero would award a hero now.
  bool IsHeroAwardDue() const;

  // ---- scoring (LevelScoring.cpp) ----
  void IncreaseScore(std::int32_t score, const std::string& from, bool halfCombo, const std::string& reason,
                     bool updateCombo);
  void UpdateScoreBar(float s) { OnUpdateHeroPoints(s / heroScoreRequirement); }
  bool CheckAndAwardHero();
  VirezeType GetNextHero() const { return nextHero; }
  ScoreHandler& GetScoreHandler() { return scoreHandler; }

  // ---- board movement (states/BoardStates.cpp) ----
  // Releases every view and empties the pombles, the waiting pombles and the obstacles.
  void ClearRedererAndObstacles();

  // ---- data (the fields of the level) ----
  PlayerProfileData* playerData = nullptr;
  std::int32_t idGen = 0;  // next entity id
  std::vector<std::unique_ptr<Pomble>> rederer;
  std::vector<std::unique_ptr<Pomble>> redererToAdd;
  std::vector<std::unique_ptr<Obstacle>> obstacles;
  std::vector<std::unique_ptr<Projectile>> projectiles;
  std::vector<std::unique_ptr<Projectile>> newProjectiles;
  std::vector<Projectile*> projectilesToExpire;
  // Projectiles that left play, reused by CreateProjectile.
  ProjectilePool projectilePool;
  std::vector<QueuedShot> queuedShots;  // head first
  SpatialPartitionGrid<LevelEntity> collisionGrid{1200, 1600, 50};
  engine::OrderedSet<std::string> containingRederer;
  ObjectTemplate objectivePrefab;
  ObjectTemplate onFireEffectPrefab;
  std::shared_ptr<LevelData> levelData;
  // Never initialised: the parent of projectiles made without another parent.
  std::unique_ptr<Projectile> rootEntity = std::make_unique<Projectile>();
  std::vector<std::int32_t> currentVictoryCounts;
  VirezeRandomiser virezeRandomiser;
  std::vector<VirezeType> virezesToLaunch;
  std::vector<VirezeType> upcomingVirezes;
  std::vector<VirezeType> virezesToAddToLaunch;
  std::vector<std::string> hitPowerups;
  std::vector<PowerUpType> allUsedPowerups;
  GameOverType gameOver = GameOverType::NONE;
  GameLostType gameLostType = GameLostType::OUT_OF_SHOTS;
  VirezeType previousFired = VirezeType::NONE;
  engine::Vector2 mousePosition;
  float heroScoreRequirement = 300.0f;
  std::int32_t heroCount = 0;
  std::int32_t yubVirezeMoney = 0;
  std::int32_t yubPombletonium = 0;
  std::int32_t attemptsMade = 0;
  std::int32_t numberOfAttempts = 10;
  bool debug = false;
  std::int32_t levelIndex = 0;
  bool timedLevel = false;
  LevelFlags levelFlags = LevelFlags::None;
  std::int32_t totalPombleCount = 0;
  std::int32_t redererActiveCount = 0;
  std::int32_t selectedIndex = 0;
  std::int32_t firedIndex = -1;
  std::int32_t currentWinStreak = 0;
  std::int32_t virezeMoneyReward = 0;
  std::int32_t pombletoniumReward = 0;
  std::int32_t goldenTimeMultiplier = 0;
  bool rtdActive = false;
  float camoTimer = 0.0f;  // seconds on the camouflage cycle, 0 to under 10
  bool devWinGame = false;
  bool devLeakPomble = false;
  bool devOutOfShots = false;
  VirezeType nextHero = VirezeType::NONE;
  bool allMegas = false;
  std::array<std::int32_t, 3> onFireIndicies{-1, -1, -1};
  engine::OrderedMap<PombleType, std::int32_t> levelPops;  // pops per type, reported at the end
  bool updateTowers = false;
  bool usedPowerup = false;
  bool tutorialHaltShotUpdate = false;
  bool tutorialHaltRoundStart = false;
  ScoreHandler scoreHandler{this};
  // Made with the level and again for every new board (InitSimulation); never null.
  std::unique_ptr<PowerUpHandler> powerUpHandler;
  std::unique_ptr<ILevelState> currentState;

  // ---- events (LevelEvents.cpp), raised synchronously in this order of declaration ----
  engine::Event<LevelStateType> EnterState;  // starts with a do-nothing handler
  engine::Event<LevelStateType> ExitState;   // starts with a do-nothing handler
  engine::Event<PlayerProfileData*> SavePlayerData;
  engine::Event<bool> OnGameOver;  // true when won
  engine::Event<bool> DangerZoneActivated;
  engine::Event<bool> CriticalDangerZoneActivated;
  engine::Event<> UpdatePortrait;
  engine::Event<bool> UpdateVirezeButtons;  // awardedHero
  engine::Event<> UpdateIcons;
  engine::Event<std::int32_t, std::int32_t> MergeShots;  // primaryIndex, secondaryIndex
  engine::Event<> HidePortrait;
  engine::Event<> UpdateAttemptCount;
  engine::Event<VirezeType, VirezeType> AwardHero;  // oldHero, newHero
  engine::Event<float> UpdateHeroPoints;
  engine::Event<PowerUpType> ActivatedPowerUp;
  engine::Event<> FiredVireze;
  // The eject point's name and the callback the subscriber answers with its position.
  engine::Event<const std::string&, const std::function<void(engine::Vector3)>&> GetVirezeEject;
  engine::Event<> ThrowProjectile;
  engine::Event<const std::string&> Celebrate;  // tier
  engine::Event<> PlayThrowAnim;
  engine::Event<> ShowBonusTime;
  engine::Event<> HideBonusTime;
  engine::Event<std::int32_t> SetBonusTime;
  engine::Event<float> SetCombo;
  engine::Event<float> SetScore;
  engine::Event<const std::string&, float> ShowScoreTier;  // bonus, value
  engine::Event<float> SetGoldenRedererCompletion;
  engine::Event<const std::string&> ShowBonusMessage;  // reason
  engine::Event<float> SetLevelHeight;
  engine::Event<float> SetCurrentLevelHeight;

  // The round states' entry (a new state object, its Init and Enter, then EnterState) and exit
  // (the current state's Exit, then ExitState; the object stays current).
  void OnStateEntered(LevelStateType type);
  void OnStateExited(LevelStateType type);
  void OnDangerZoneActivated(bool v) { DangerZoneActivated.Invoke(v); }
  void OnCriticalDangerZoneActivated(bool v) { CriticalDangerZoneActivated.Invoke(v); }
  void OnUpdatePortrait() { UpdatePortrait.Invoke(); }
  void OnUpdateVirezeButtons(bool awardedHero) { UpdateVirezeButtons.Invoke(awardedHero); }
  void OnUpdateIcons() { UpdateIcons.Invoke(); }
  void OnMergeShots(std::int32_t primaryIndex, std::int32_t secondaryIndex) {
    MergeShots.Invoke(primaryIndex, secondaryIndex);
  }
  void OnHidePortrait() { HidePortrait.Invoke(); }
  void OnUpdateAttemptCount() { UpdateAttemptCount.Invoke(); }
  void OnAwardHero(VirezeType oldHero, VirezeType newHero) { AwardHero.Invoke(oldHero, newHero); }
  void OnUpdateHeroPoints(float v) { UpdateHeroPoints.Invoke(v); }
  void OnActivatedPowerUp(PowerUpType v) { ActivatedPowerUp.Invoke(v); }
  void OnFiredVireze() { FiredVireze.Invoke(); }
  void OnGetVirezeEject(const std::string& s, const std::function<void(engine::Vector3)>& callback) {
    GetVirezeEject.Invoke(s, callback);
  }
  void OnThrowProjectile() { ThrowProjectile.Invoke(); }
  void OnCelebrate(const std::string& tier) { Celebrate.Invoke(tier); }
  void OnPlayThrowAnim() { PlayThrowAnim.Invoke(); }
  void OnShowBonusTime() { ShowBonusTime.Invoke(); }
  void OnHideBonusTime() { HideBonusTime.Invoke(); }
  void OnSetBonusTime(std::int32_t v) { SetBonusTime.Invoke(v); }
  void OnSetCombo(float v) { SetCombo.Invoke(v); }
  void OnSetScore(float v) { SetScore.Invoke(v); }
  void OnShowScoreTier(const std::string& bonus, float v) { ShowScoreTier.Invoke(bonus, v); }
  void OnSetGoldenRedererCompletion(float v) { SetGoldenRedererCompletion.Invoke(v); }
  void OnShowBonusMessage(const std::string& reason) { ShowBonusMessage.Invoke(reason); }
  void OnSetLevelHeight(float levelHeight) { SetLevelHeight.Invoke(levelHeight); }
  void OnSetCurrentLevelHeight(float levelHeight) { SetCurrentLevelHeight.Invoke(levelHeight); }

 private:
  // The analytics reports of a shot (LevelShotReports.cpp).
  void ReportShotStarted(engine::Vector3 direction);
  void ReportShotFinished(const std::string& shooterName, const std::string& powerups);

  // Keeps BeatXScore counters at the level score.
  void SyncScoreConditions();
  void AfterStateCall();

  std::shared_ptr<IDisplayFactory> displayFactory_;
  // States replaced while one of them was running stay alive until the outermost call returns.
  std::vector<std::unique_ptr<ILevelState>> retiredStates_;
  std::int32_t stateCallDepth_ = 0;
  Random rng_;
  bool isAutomating_ = false;
  // Asynchronous steps check it before touching the level again, so a level dropped while a
  // load is pending is never used after it is gone.
  std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace Quorbit

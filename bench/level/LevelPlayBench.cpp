// A whole level, headless, through its round states: a board of 96 pombles in a block and 10
// shots; an aimer fires at the nearest pomble whenever the level waits for a shot, and the
// level plays on until it rests won or lost. Reported in milliseconds per level.
#include <benchmark/benchmark.h>

#include <memory>

#include "src/level/BehaviourModel.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/MBBehaviour.h"
#include "src/level/Pomble.h"
#include "src/level/PombleData.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"

namespace {

using namespace Quorbit;

// Declared ahead so that StrikeModel can name it as a template argument; Strike itself is defined
// below.
class Strike;
class StrikeModel : public BehaviourModel<Strike> {};

// Every hit takes one layer's worth of health.
class Strike : public MBBehaviour {
 public:
  void Init(Level*, Entity*, const IBehaviourModel*) override {}
  void OnHitEntity(LevelEntity* e, bool movementOnly) override {
    // Hits flagged as movement only, and calls without an entity, take no health.
    if (e != nullptr && !movementOnly) e->Damage(1, false, true, false, "strike", {});
  }
};

std::shared_ptr<LevelData> BlockLevel() {
  auto record = std::make_shared<LevelData>();
  record->redereRcale = 1.0f;
  record->numberOfAttempts = 10;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 12; ++col) {
      PombleData p;
      p.type = row % 2 == 0 ? PombleType::Red : PombleType::Blue;
      // Columns run from x = -440 to 440 in steps of 80, rows from y = -400 to 90 in steps of 70,
      // so 12 by 8 gives the 96 pombles.
      p.position = {-440.0f + 80.0f * static_cast<float>(col), -400.0f + 70.0f * static_cast<float>(row)};
      record->rederer.push_back(p);
    }
  }
  return record;
}

std::shared_ptr<VirezeLoadout> StrikeLoadout() {
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "Strike";
  projectile->pierce = 6;
  projectile->radius = 25.0f;
  projectile->models.push_back(std::make_shared<StrikeModel>());
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 5;
  loadout->arcAngle = 30.0f;
  loadout->shotSpeed = 1500.0f;
  loadout->projectile = projectile;
  return loadout;
}

void BM_WholeLevel(benchmark::State& state) {
  // Every type gets the same kind of loadout, so the type in play does not change the shot. This
  // table is static and outlives the benchmark, hence the reset at the end.
  for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, StrikeLoadout());
  const std::shared_ptr<LevelData> record = BlockLevel();
  long long steps = 0;
  long long levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PlayerProfileData profile;
    profile.SetTutorialAsSeen(TutorialType::All);
    // Each level plays on its own copy of the record, so nothing it changes there carries into the
    // next iteration. The profile is passed by raw pointer and is declared first, so it outlives
    // the level.
    auto level = std::make_unique<Level>(&profile, std::make_shared<LevelData>(*record), 5, false);
    // Nothing here pumps pending work, so the build has to be complete by the time Init returns.
    if (!level->Init("bench_block_level", nullptr, false).IsCompletedSuccessfully()) {
      state.SkipWithError("the level did not build");
      break;
    }
    // The same seed for every level keeps the random sequence alike between iterations.
    level->SetRNG(Random(11));
    state.ResumeTiming();
    level->Reveal();
    constexpr float dt = 1.0f / 60.0f;
    // At 60 steps a second this caps a level at ten minutes of play, 36,000 steps, so one that
    // never comes to rest cannot hang the run.
    for (int step = 0; step < 60 * 60 * 10; ++step) {
      const LevelStateType s = level->CurrentStateType();
      if (s == LevelStateType::GameWon || s == LevelStateType::GameLost || s == LevelStateType::None) break;
      if (s == LevelStateType::WaitForShot) {
        const Pomble* nearest = nullptr;
        // The largest y counts as nearest. The last row starts highest, at y = 90, and on a tie
        // the strict comparison keeps the pomble met first.
        for (const auto& p : level->rederer)
          if (p->active && (nearest == nullptr || p->Position().y > nearest->Position().y)) nearest = p.get();
        level->SetMousePosition(nearest != nullptr ? nearest->Position() : engine::Vector2{0.0f, 0.0f});
        level->FireVireze();
        level->FinishedState();
      }
      level->UpdateState(dt);
      ++steps;
    }
    ++levels;
    state.PauseTiming();
    // Teardown stays out of the measured time and happens while the profile still exists.
    level.reset();
    state.ResumeTiming();
  }
  state.counters["steps_per_level"] = levels > 0 ? static_cast<double>(steps) / static_cast<double>(levels) : 0.0;
  LoadoutData::ResetForTests();
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

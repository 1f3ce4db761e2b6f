// Shots and projectiles: the volley queue, firing, the one projectile factory, the shooter queues
// and their refill, selection, and the end-of-shot report.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ScratchList.h"
#include "engine/math/Quaternion.h"

#include "src/foundation/ArrayUtils.h"
#include "src/foundation/Mathb.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/Level.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/LoadoutData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

namespace {

// Carries a shot from aiming to flying projectiles and keeps the shooter queues filled.
// FireVirezes puts a volley into queuedShots, ReleaseDueShots counts it down, FireShot fans each
// shot out through CreateProjectile, and ProcessProjectiles moves, retires and admits projectiles.
// Shooters pass from upcomingVirezes through virezesToAddToLaunch into virezesToLaunch, refilled
// by UpdateAvailableShots. selectedIndex and firedIndex are positions in virezesToLaunch, so
// reordering or erasing there changes which shooter they mean.
const engine::Vector2 STARTING_POINT(0.0f, 800.0f);

}  // namespace

// Fires the selected shooter towards the mouse and returns how long the volley takes to leave. A
// mouse exactly on the starting point gives a zero direction, which avoids normalizing a vector
// without length.
float Level::FireVireze() {
  engine::Vector2 direction = mousePosition - STARTING_POINT;
  direction = direction.magnitude() > 0.0f ? direction.normalized() : engine::Vector2(0.0f, 0.0f);
  const float duration =
      FireVirezes(engine::Vector3(STARTING_POINT.x, STARTING_POINT.y, 0.0f),
                  engine::Vector3(mousePosition.x, mousePosition.y, 0.0f),
                  engine::Vector3(direction.x, direction.y, 0.0f), false);
  // A handler may drop the level (the bonus round fires from inside its own step).
  const std::weak_ptr<char> alive = lifetime_;
  OnFiredVireze();
  // Members may be touched only while the level lives; duration is a local, so returning it is
  // fine either way. FinishedShot reads updateTowers to tell a shooter's shot from a powerup.
  if (!alive.expired()) updateTowers = true;
  return duration;
}

float Level::FireVirezes(engine::Vector3 start, engine::Vector3 end, engine::Vector3 direction, bool goldenTime) {
  // Set before the report, which looks up the fired shooter through firedIndex.
  firedIndex = selectedIndex;
  ReportShotStarted(direction);
  powerUpHandler->StartShot();
  OnPlayThrowAnim();

  // at() throws when the selection lies outside the launch queue, so an empty queue cannot be
  // fired.
  const VirezeType kind = virezesToLaunch.at(static_cast<std::size_t>(firedIndex));
  // Kept separately because UpdateAvailableShots erases the fired entry, while FinishedShot needs
  // its name.
  previousFired = kind;
  if (playerData != nullptr) playerData->FireVireze(kind);
  std::shared_ptr<const VirezeLoadout> loadout = LoadoutData::GetLoadoutShared(kind);

  // Golden time halves both waits, so the volley leaves twice as fast.
  const float g = goldenTime ? 0.5f : 1.0f;
  const float delay = g * loadout->shotDelay;
  const float repeat = g * loadout->shotRepeatTime;
  for (std::int32_t i = 0; i < loadout->numberOfShots; ++i) {
    QueuedShot queued;
    queued.shot.loadout = loadout;
    queued.shot.start = start;
    queued.shot.end = end;
    queued.shot.direction = direction * loadout->shotSpeed;
    queued.shot.shotIndex = i;
    // Each wait counts from the release of the shot before it, since only the head of the queue
    // counts down. With a delay of 0.1, a repeat of 0.2 and three shots the waits are 0.1, 0.3 and
    // 0.3. They add up to the 0.7 returned below.
    queued.fireIn = i == 0 ? delay : delay + repeat;
    queuedShots.push_back(std::move(queued));
  }
  // A loadout without shots has no volley to wait for (the formula would give a negative time).
  if (loadout->numberOfShots <= 0) return 0.0f;
  return repeat * static_cast<float>(loadout->numberOfShots - 1) + delay * static_cast<float>(loadout->numberOfShots);
}

void Level::FireShot(const Shot& shot) {
  if (!shot.loadout) return;
  const VirezeLoadout& loadout = *shot.loadout;

  // The eject point counts only when the answer comes during the raise; the callback may be kept
  // and called later, so it writes into shared state it can outlive safely.
  struct EjectAnswer {
    engine::Vector3 p;
    // Turned off right after the raise, so a callback that is kept and called later changes
    // nothing.
    bool open = true;
  };
  // Without an eject point to ask for there is no answer to share: the shot's start stands.
  engine::Vector3 eject(shot.start.x, shot.start.y, -10.0f);
  if (!loadout.fireEffectEject.empty()) {
    auto answer = std::make_shared<EjectAnswer>();
    answer->p = eject;
    OnGetVirezeEject(loadout.fireEffectEject, [answer](engine::Vector3 position) {
      if (answer->open) answer->p = position;
    });
    answer->open = false;
    eject = answer->p;
  }
  if (IDisplayFactory* factory = DisplayFactory()) {
    factory->CreateEffect(loadout.fireEffectAsset, engine::Vector2(eject.x, eject.y),
                          factory->GetLayerDepth(DisplayLayer::Back), 0.0f, 1.0f, false);
  }
  OnThrowProjectile();

  const std::int32_t n = loadout.arcCount;
  // A loadout without projectiles has still shown its fire effect and raised OnThrowProjectile by
  // now.
  if (n <= 0) return;
  float first = 0.0f;
  float step = 0.0f;
  if (n > 1) {
    first = -loadout.arcAngle / 2.0f;
    // A full circle divides by n, because its two ends are the same direction: four projectiles at
    // 360 stand 90 apart, while dividing by three would put the first and last on top of each
    // other. A narrower arc includes both ends: three across 30 degrees fly at -15, 0 and 15.
    step = loadout.arcAngle >= 360.0f ? loadout.arcAngle / static_cast<float>(n)
                                      : loadout.arcAngle / static_cast<float>(n - 1);
  }
  // Starts in the middle and swings outwards, visiting each slot from 0 to n - 1 once. Five
  // projectiles take slots 2, 3, 1, 4, 0; four take 2, 1, 3, 0.
  std::int32_t slot = n / 2;
  // Odd counts go out to the + side first, even counts to the - side.
  bool plus = (n % 2) == 1;
  for (std::int32_t j = 0; j < n; ++j) {
    if (j > 0) {
      slot += plus ? j : -j;
      plus = !plus;
    }
    float jitter = 0.0f;
    // The first projectile of a volley's first shot keeps its exact slot angle. The others each
    // draw from the level's generator, whose state snapshots save, so adding or dropping a draw
    // changes a replayed round.
    if (!(j == 0 && shot.shotIndex == 0)) jitter = static_cast<float>(RandomExtensions::Range(RNG(), -1, 1));
    const float angle = first + step * static_cast<float>(slot) + jitter;
    // The direction was already multiplied by shotSpeed when queued; turning it keeps that speed.
    const engine::Vector3 v = engine::Quaternion::Euler(0.0f, 0.0f, angle) * shot.direction;
    Projectile* projectile = CreateProjectile(loadout.projectile, shot.start, nullptr, j);
    if (projectile != nullptr) {
      projectile->Fire(engine::Vector2(v.x, v.y), engine::Vector2(shot.end.x, shot.end.y), nullptr);
    }
  }
}

// Builds a projectile and parks it in newProjectiles, because a call may come while
// ProcessProjectiles walks the main list, which must not grow then. The level owns the projectile;
// the returned pointer is only borrowed and is null when there is no loadout. Without a display
// factory it simply has no display.
Projectile* Level::CreateProjectile(const std::shared_ptr<const ProjectileLoadout>& loadout, engine::Vector3 position,
                                    Entity* parent, std::int32_t index) {
  if (!loadout) return nullptr;
  std::unique_ptr<Projectile> projectile = projectilePool.Acquire(loadout.get());
  if (IDisplayFactory* factory = DisplayFactory()) {
    projectile->display = factory->CreateProjectileDisplay();
    if (projectile->display) {
      projectile->display->Init(loadout->asset, loadout->radius, loadout->weaponAsset, loadout->weaponParentName);
      projectile->display->SetScale(1.0f);
      projectile->display->SetDepth(factory->GetLayerDepth(loadout->displayLayer));
    }
  }
  Projectile* raw = projectile.get();
  newProjectiles.push_back(std::move(projectile));
  if (parent == nullptr) parent = rootEntity.get();
  raw->Init(this, parent, loadout, position, index);
  raw->UpdateDisplay();
  return raw;
}

// Only marks the projectile; ProcessProjectiles removes it after its passes. The pointer is
// compared, not followed, so one that is no longer in projectiles is ignored, as is one already
// marked or still waiting in newProjectiles.
void Level::ExpireProjectile(Projectile* projectile) {
  const bool live = std::any_of(projectiles.begin(), projectiles.end(),
                                [projectile](const std::unique_ptr<Projectile>& p) { return p.get() == projectile; });
  if (!live) return;
  if (std::find(projectilesToExpire.begin(), projectilesToExpire.end(), projectile) != projectilesToExpire.end()) return;
  projectilesToExpire.push_back(projectile);
}

void Level::ReleaseDueShots(float delta) {
  while (!queuedShots.empty()) {
    QueuedShot& head = queuedShots.front();
    // After a release the loop charges the next entry the same delta, so one long step can let
    // several shots go.
    head.fireIn -= delta;
    if (head.fireIn > 0.0f) return;
    // Moved out first: erasing ends the head reference, and FireShot raises events that may reach
    // the queue.
    const Shot shot = std::move(head.shot);
    queuedShots.erase(queuedShots.begin());
    FireShot(shot);
  }
}

// Moves projectiles in three equal passes, so a step of 0.03 becomes three moves of 0.01. Removal
// and joining wait until the passes are done, which keeps the list stable while it is walked.
void Level::ProcessProjectiles(float delta) {
  const float dt = delta / 3.0f;
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto& projectile : projectiles) {
      projectile->Process(dt);
      projectile->UpdateDisplay();
    }
  }
  for (Projectile* expired : projectilesToExpire) {
    const auto it = std::find_if(projectiles.begin(), projectiles.end(),
                                 [expired](const std::unique_ptr<Projectile>& p) { return p.get() == expired; });
    // Already gone from the list, so there is nothing left to release.
    if (it == projectiles.end()) continue;
    // Projectiles it spawned outlive it: they lose it as their parent (and inherit its root)
    // instead of keeping a pointer to a freed object.
    for (auto* list : {&projectiles, &newProjectiles}) {
      for (const auto& other : *list) {
        if (other->Parent() == expired) other->SetParent(nullptr);
        if (other->Root() == expired) other->SetRoot(expired->Root());
      }
    }
    // Comes after the loop above, which still reads the expired projectile's root. The pool takes
    // ownership, and only the emptied slot is erased.
    projectilePool.Release(std::move(*it), DisplayFactory());
    projectiles.erase(it);
  }
  projectilesToExpire.clear();
  // Newcomers join last, so their first Process comes with the next call.
  for (auto& p : newProjectiles) projectiles.push_back(std::move(p));
  newProjectiles.clear();
}

void Level::FinishedShot() {
  // The powerups the shot hit, joined in a text the thread keeps between shots.
  thread_local std::string joined;
  // The text survives from the last shot, so it has to be emptied first.
  joined.clear();
  for (std::size_t i = 0; i < hitPowerups.size(); ++i) {
    if (i > 0) joined += '|';
    joined += hitPowerups[i];
  }
  // Must run before hitPowerups is cleared, so the next shot starts with an empty list.
  ReportShotFinished(updateTowers ? VirezeTypeProperties::Name(previousFired) : "powerup", joined);
  hitPowerups.clear();
}

// Refills the queues between shots. It drops the fired shooter if asked, tops up the launch queue
// from upcomingVirezes, fills the total up to the target, and finally merges the pending
// additions. In debug only the merge runs, so the queue is neither consumed nor refilled.
void Level::UpdateAvailableShots(bool useCurrent) {
  const ConcentrationType concentration =
      collisionGrid.NumCollidable() > 15 ? ConcentrationType::HIGH : ConcentrationType::LOW;
  auto upgraded = [this](VirezeType pick) {
    if (allMegas && !VirezeTypeProperties::IsMega(pick) && !VirezeTypeProperties::IsHero(pick)) {
      return VirezeTypeProperties::GetUpgradedType(pick);
    }
    return pick;
  };
  if (!debug) {
    if (useCurrent && firedIndex >= 0 && static_cast<std::size_t>(firedIndex) < virezesToLaunch.size()) {
      virezesToLaunch.erase(virezesToLaunch.begin() + firedIndex);
    }
    // Brings the launch queue to three, counting pending additions such as an awarded hero. Each
    // shooter taken from upcomingVirezes is replaced by a new pick, so that list keeps its length.
    while (virezesToLaunch.size() + virezesToAddToLaunch.size() <= 2 && !upcomingVirezes.empty()) {
      virezesToAddToLaunch.push_back(upcomingVirezes.front());
      upcomingVirezes.erase(upcomingVirezes.begin());
      // The queue as the pick sees it, in a list the thread keeps between rounds.
      engine::ScratchList<VirezeType> queuedLease;
      std::vector<VirezeType>& queued = *queuedLease;
      queued.assign(upcomingVirezes.begin(), upcomingVirezes.end());
      queued.insert(queued.end(), virezesToAddToLaunch.begin(), virezesToAddToLaunch.end());
      const VirezeType pick = virezeRandomiser.GetRandomVirezeType(virezesToLaunch, queued, SearchType::NON_HEROES,
                                                                   concentration, levelIndex, true);
      upcomingVirezes.push_back(upgraded(pick));
    }
    // Seven remaining attempts give a target of 5, two give 2. The lower bound matters because a
    // negative number would turn into a huge size and the loop would not end.
    const auto target = static_cast<std::size_t>(std::max(0, std::min(5, GetRemainingAttempts())));
    while (virezesToLaunch.size() + virezesToAddToLaunch.size() + upcomingVirezes.size() < target) {
      const VirezeType pick = virezeRandomiser.GetRandomVirezeType(virezesToLaunch, virezesToAddToLaunch,
                                                                   SearchType::NON_HEROES, concentration, levelIndex, true);
      // From empty queues with a target of 5, the first three picks go to the launch queue and the
      // last two to upcomingVirezes.
      if (virezesToLaunch.size() + virezesToAddToLaunch.size() <= 2) {
        virezesToAddToLaunch.push_back(upgraded(pick));
      } else {
        upcomingVirezes.push_back(upgraded(pick));
      }
    }
  }
  for (VirezeType added : virezesToAddToLaunch) {
    if (VirezeTypeProperties::IsHero(added)) {
      // Heroes go to the front, so of several added together the last ends up first. Other
      // shooters keep their order at the back.
      virezesToLaunch.insert(virezesToLaunch.begin(), added);
    } else {
      virezesToLaunch.push_back(added);
    }
  }
  virezesToAddToLaunch.clear();
}

void Level::AddExtraAttempts(std::int32_t extraAttempts) {
  // Raised before the refill, whose target depends on the remaining attempts. Passing false keeps
  // the fired shooter in the queue.
  numberOfAttempts += extraAttempts;
  UpdateAvailableShots(false);
  OnUpdateAttemptCount();
  OnUpdateVirezeButtons(false);
}

std::int32_t Level::GetRemainingAttempts() const { return numberOfAttempts - attemptsMade; }

void Level::NextVireze() {
  if (virezesToLaunch.size() > 1) ArrayUtils::BringToFront(virezesToLaunch, 1);
  OnUpdateVirezeButtons(false);
  OnUpdatePortrait();
}

void Level::PrevVireze() {
  // back() and pop_back() need an entry, so an empty queue is refused before anything changes.
  if (virezesToLaunch.empty()) throw std::logic_error("PrevVireze needs a shooter in the launch queue");
  const VirezeType last = virezesToLaunch.back();
  virezesToLaunch.pop_back();
  virezesToLaunch.insert(virezesToLaunch.begin(), last);
  OnUpdateVirezeButtons(false);
  OnUpdatePortrait();
}

// Jumps to the first shooter of another class than the head's, the classes being hero, mega and
// the rest. With two plain shooters followed by a mega, index becomes 2. If none differs or the
// queue is empty, index stays at the queue's size and is passed on like that.
void Level::NextVirezeSet() {
  const std::size_t n = virezesToLaunch.size();
  std::size_t index = n;
  if (n > 0) {
    const VirezeType head = virezesToLaunch[0];
    for (std::size_t i = 0; i < n; ++i) {
      const VirezeType e = virezesToLaunch[i];
      bool other = false;
      if (VirezeTypeProperties::IsHero(head)) {
        other = !VirezeTypeProperties::IsHero(e);
      } else if (VirezeTypeProperties::IsMega(head)) {
        other = !VirezeTypeProperties::IsMega(e);
      } else {
        other = VirezeTypeProperties::IsHero(e) || VirezeTypeProperties::IsMega(e);
      }
      if (other) {
        index = i;
        break;
      }
    }
  }
  ArrayUtils::BringToFront(virezesToLaunch, static_cast<int>(index));
  OnUpdateVirezeButtons(false);
  OnUpdatePortrait();
}

// Stores the index unchecked and tells whether it changed. An index outside the queue shows up
// later, when GetSelectedVirezeType throws.
bool Level::SelectedVireze(std::int32_t index) {
  const bool changed = selectedIndex != index;
  selectedIndex = index;
  return changed;
}

VirezeType Level::GetSelectedVirezeType() const { return virezesToLaunch.at(static_cast<std::size_t>(selectedIndex)); }

const VirezeLoadout& Level::GetActiveLoadout() const { return LoadoutData::GetLoadout(GetSelectedVirezeType()); }

const VirezeLoadout& Level::GetFiredLoadout() const {
  return LoadoutData::GetLoadout(virezesToLaunch.at(static_cast<std::size_t>(firedIndex)));
}

bool Level::IgnoreCamo() const {
  if (virezesToLaunch.empty()) return false;
  // A firedIndex of -1 stands for no fired shooter, so the selected one decides.
  const std::int32_t index = firedIndex == -1 ? selectedIndex : firedIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= virezesToLaunch.size()) return false;
  const VirezeType kind = virezesToLaunch[static_cast<std::size_t>(index)];
  // Asked on every hit test: a kind whose loadout is not loaded sees no camouflage rather than
  // stopping the step.
  if (!LoadoutData::IsLoaded(kind)) return false;
  return LoadoutData::GetLoadout(kind).seeCamo;
}

void Level::ClearShots() {
  for (const auto& projectile : projectiles) projectile->Expire();
  powerUpHandler->ClearPowerups();
}

// Upgrades up to megaCount shooters, those in the launch queue before the upcoming ones. A
// negative count also sets allMegas, so later picks in UpdateAvailableShots are upgraded as well.
void Level::UpgradeTowersToMegas(std::int32_t megaCount) {
  if (megaCount < 0) {
    allMegas = true;
    megaCount = 99;
  }
  std::int32_t upgraded = 0;
  auto upgrade = [&](std::vector<VirezeType>& queue) {
    for (VirezeType& entry : queue) {
      if (upgraded >= megaCount) return;
      // Megas and heroes are passed over without using up the count: with a count of 2, a plain, a
      // hero and a plain shooter end with both plain ones upgraded.
      if (VirezeTypeProperties::IsMega(entry) || VirezeTypeProperties::IsHero(entry)) continue;
      entry = VirezeTypeProperties::GetUpgradedType(entry);
      ++upgraded;
    }
  };
  upgrade(virezesToLaunch);
  if (upgraded < megaCount) upgrade(upcomingVirezes);
  OnUpdateIcons();
}

}  // namespace Quorbit

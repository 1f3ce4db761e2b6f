/*
 * Creates the scene objects behind the game's displays, effects and lines, and owns the pool and
 * prefab cache that serve them. A create call copies a template under its container, finds the
 * view component on the copy's root and returns it wrapped in a handle; pomble views come from the
 * pool first. Prefabs asked for by address go through a cache of load handles, and effects and
 * lines are passed to two handlers that Update advances each frame. Teardown ends all of this
 * once, and the flag it sets turns away later effect, line and load requests.
 */
#include "src/presentation/display/DisplayFactory.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/assets/ResourceLoader.h"
#include "src/presentation/display/Display.h"
#include "src/presentation/display/PowerUpDisplay.h"
#include "src/presentation/display/ProjectileDisplay.h"
#include "src/presentation/display/ViewHandles.h"

namespace Quorbit {

namespace {

// The view component of a new object's root, as its contract; none when the root has none.
template <typename Contract>
engine::Component* ViewOn(engine::GameObject* object) {
  // Accepting null lets callers pass the result of Place straight in. The cast goes from the
  // engine's component type to the contract, and the first component that fulfils it wins.
  if (object == nullptr) return nullptr;
  for (engine::Component* c : object->GetAllComponents())
    if (dynamic_cast<Contract*>(c) != nullptr) return c;
  return nullptr;
}

// Holds the factory through a Ref rather than a plain pointer, because the factory may be
// destroyed while the load is under way; the check after the wait then ends the routine.
engine::Task<> PopWhenLoaded(engine::Ref<DisplayFactory> self, engine::Task<ObjectTemplate> load, PombleType type,
                             engine::Vector2 position, float depth, float rotation, float overrideDuration,
                             bool ignoreLimiter) {
  ObjectTemplate loaded;
  try {
    loaded = co_await load;
  } catch (...) {
    co_return;  // a failed load shows nothing and is not the caller's concern
  }
  if (!self) co_return;
  self->CreatePopEffect(loaded, type, position, depth, rotation, overrideDuration, ignoreLimiter);
}

}  // namespace

// A copy starts with its own empty pools and cache; only the configuration is copied.
DisplayFactory::DisplayFactory(const DisplayFactory& other)
    : engine::Behaviour(other),
      IDisplayFactory(),
      popPrefab(other.popPrefab),
      pomblePrefab(other.pomblePrefab),
      dozePrefab(other.dozePrefab),
      obstacleContainer(other.obstacleContainer),
      pombleContainer(other.pombleContainer),
      projectileContainer(other.projectileContainer),
      effectContainer(other.effectContainer),
      powerupContainer(other.powerupContainer),
      lineContainer(other.lineContainer),
      behindPombleDepth(other.behindPombleDepth),
      pombleDepth(other.pombleDepth),
      frontDepth(other.frontDepth),
      middleDepth(other.middleDepth),
      backDepth(other.backDepth) {}

// Both OnDestroy and the destructor call Teardown, so it also runs for a factory that never got
// OnDestroy; whichever comes second returns at the flag.
DisplayFactory::~DisplayFactory() { Teardown(); }

engine::GameObject* DisplayFactory::Place(const ObjectTemplate& source, const engine::Ref<engine::Transform>& parent) {
  engine::GameObject* original = source.Get();
  if (original == nullptr) return nullptr;
  engine::GameObject* object = engine::Instantiate(original, parent.Get());
  // View templates kept inside the factory's own file stay hidden there; their copies show.
  if (object != nullptr && !object->activeSelf()) object->SetActive(true);
  return object;
}

std::shared_ptr<IObstacleDisplay> DisplayFactory::CreateObstacleDisplay(const ObjectTemplate& obstacleTemplate) {
  engine::Component* view = ViewOn<IObstacleDisplay>(Place(obstacleTemplate, obstacleContainer));
  if (view == nullptr) return nullptr;
  return std::make_shared<ObstacleViewHandle>(view);
}

void DisplayFactory::ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>& display) {
  if (display) display->Destroy();
}

std::shared_ptr<IPombleDisplay> DisplayFactory::CreatePombleDisplay() {
  // Takes the most recently released view first and drops dead ones on the way: with A and B
  // pooled and B's object gone, B is discarded and A returned. A new copy is made only once the
  // pool is empty.
  while (!pombleDisplayCache_.empty()) {
    std::shared_ptr<IPombleDisplay> view = std::move(pombleDisplayCache_.back());
    pombleDisplayCache_.pop_back();
    // A pooled view whose object went with its container is no use any more.
    auto* handle = dynamic_cast<PombleViewHandle*>(view.get());
    // Only a PombleViewHandle can tell whether its object is alive; any other implementation is
    // handed out as it is.
    if (handle == nullptr || handle->Alive()) return view;
  }
  engine::Component* view = ViewOn<IPombleDisplay>(Place(pomblePrefab, pombleContainer));
  if (view == nullptr) return nullptr;
  return std::make_shared<PombleViewHandle>(view);
}

std::shared_ptr<IPombleDisplay> DisplayFactory::CreateDozeDisplay() {
  engine::Component* view = ViewOn<IPombleDisplay>(Place(dozePrefab, pombleContainer));
  if (view == nullptr) return nullptr;
  return std::make_shared<PombleViewHandle>(view);
}

void DisplayFactory::ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& display) {
  if (!display) return;
  // Doze views come from a different prefab, so they are destroyed instead of pooled; otherwise
  // CreatePombleDisplay could hand one out as an ordinary pomble.
  if (display->IsDoze()) {
    display->Destroy();
    return;
  }
  // The view is pooled as it is, neither hidden nor reset here. Nothing checks for duplicates, so
  // a display must be released once only, or two later callers would get the same view.
  pombleDisplayCache_.push_back(display);
}

// Needs no template: the object is built empty under its container and the view component is added
// in code.
std::shared_ptr<IProjectileDisplay> DisplayFactory::CreateProjectileDisplay() {
  engine::GameObject* object = engine::GameObject::Create("Projectile", projectileContainer.Get());
  engine::Component* view = object->AddComponent<ProjectileDisplay>();
  return std::make_shared<ProjectileViewHandle>(view);
}

std::shared_ptr<IPowerupDisplay> DisplayFactory::CreatePowerup(const ObjectTemplate& powerupTemplate) {
  engine::GameObject* object = Place(powerupTemplate, powerupContainer);
  if (object == nullptr) return nullptr;
  engine::Component* view = ViewOn<IPowerupDisplay>(object);
  // A template without a view of its own still works, since the copy is given a plain
  // PowerUpDisplay; obstacle and pomble templates must bring theirs, or the caller gets null.
  if (view == nullptr) view = object->AddComponent<PowerUpDisplay>();
  return std::make_shared<PowerupViewHandle>(view);
}

void DisplayFactory::CreateEffect(const ObjectTemplate& effect, engine::Vector2 position, float depth, float rotation,
                                  float overrideDuration, bool ignoreLimiter) {
  if (tornDown_) return;  // a late continuation during teardown must not refill the pools
  effectHandler_.CreateEffect(effect, position, depth, rotation, overrideDuration, effectContainer.Get(),
                              ignoreLimiter);
}

void DisplayFactory::CreatePopEffect(const std::string& address, PombleType type, engine::Vector2 position,
                                     float depth, float rotation, float overrideDuration, bool ignoreLimiter) {
  auto load = LoadPrefabAsync(address);
  // The call returns without waiting for the prefab. The routine takes its arguments by value
  // because it can outlive this call, and it ends in the template overload below.
  PopWhenLoaded(engine::Ref<DisplayFactory>(this), load, type, position, depth, rotation, overrideDuration,
                ignoreLimiter)
      .Forget();
}

void DisplayFactory::CreatePopEffect(const ObjectTemplate& effect, PombleType type, engine::Vector2 position,
                                     float depth, float rotation, float overrideDuration, bool ignoreLimiter) {
  if (tornDown_) return;
  // An empty template means the default pop. This also covers a load that ends without an object
  // and without an exception, while one that throws shows nothing.
  const ObjectTemplate& source = effect ? effect : popPrefab;
  effectHandler_.CreatePopEffect(source, type, position, depth, rotation, overrideDuration, effectContainer.Get(),
                                 ignoreLimiter);
}

void DisplayFactory::CreateDamageEffect(engine::Vector2, std::int32_t, bool) {}

engine::Ref<Line> DisplayFactory::GetNewLine(float duration, const ObjectTemplate& lineTemplate) {
  if (tornDown_) return nullptr;
  return engine::Ref<Line>(lineHandler_.GetNewLine(duration, lineTemplate, lineContainer.Get()));
}

float DisplayFactory::GetLayerDepth(DisplayLayer layer) const {
  switch (layer) {
    case DisplayLayer::Front: return frontDepth;
    case DisplayLayer::Middle: return middleDepth;
    case DisplayLayer::Back: return backDepth;
    case DisplayLayer::BehindPomble: return behindPombleDepth;
    // Any layer not listed above is drawn at the pomble depth.
    default: return pombleDepth;
  }
}

engine::Task<ObjectTemplate> DisplayFactory::LoadPrefabAsync(const std::string& address) {
  // Taken before any wait: after one the factory itself may be gone, so this local pointer, not a
  // member, has to tell whether it is still there. Teardown resets lifetime_, which makes it
  // expire.
  const std::weak_ptr<char> alive = lifetime_;
  if (tornDown_) co_return ObjectTemplate();
  engine::AsyncOperationHandle<engine::GameObject> handle;
  auto found = prefabCache_.find(address);
  // The cache keeps handles, not prefabs, so a second request for an address still loading joins
  // the same load. An entry whose handle is no longer valid is replaced by a new load.
  if (found != prefabCache_.end() && found->second.IsValid()) {
    handle = found->second;
  } else {
    handle = ResourceLoader::LoadAsync<engine::GameObject>(address);
    prefabCache_[address] = handle;
  }
  // A finished load answers without waiting. Its stored exception is rethrown, so a caller sees a
  // failure the same way whether it came early or late.
  if (handle.IsDone()) {
    if (handle.Status() == engine::AsyncOperationStatus::Failed && handle.OperationException())
      std::rethrow_exception(handle.OperationException());
    co_return handle.Result();
  }

  // A released handle never completes, so the wait is on a source the teardown settles too.
  std::erase_if(waiting_, [](const auto& w) { return w.Task().IsCompleted(); });
  // The same source is held by waiting_ and by the load's callback. Load and teardown can both try
  // to settle it; the Try forms let the first one win and make the second harmless.
  engine::TaskCompletionSource<ObjectTemplate> done;
  waiting_.push_back(done);
  handle.OnCompleted([done](const engine::AsyncOperationHandle<engine::GameObject>& h) {
    // Only a failure that carries an exception reaches the awaiter as one; a failure without it
    // passes on the handle's result, as in the finished case above.
    if (h.Status() == engine::AsyncOperationStatus::Succeeded || !h.OperationException())
      done.TrySetResult(h.Result());
    else
      done.TrySetException(h.OperationException());
  });
  auto wait = done.Task();  // named first: see Task.h
  ObjectTemplate loaded = co_await wait;
  // The wait may have been ended by Teardown, so the expiry test comes first and only locals are
  // used from here on. A prefab whose handle was released meanwhile is not passed on.
  if (alive.expired() || !handle.IsValid()) co_return ObjectTemplate();
  co_return loaded;
}

void DisplayFactory::Update() {
  const float dt = engine::Time::deltaTime();
  // An exception from the effects skips the lines for this frame only; it is logged and both are
  // tried again on the next Update.
  try {
    effectHandler_.Process(dt);
    lineHandler_.Process(dt);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e, this);
  }
}

void DisplayFactory::OnDestroy() { Teardown(); }

void DisplayFactory::Teardown() {
  if (tornDown_) return;
  // Set before anything is released, so that code called back during the steps below finds the
  // factory closed and cannot start new effects, lines or loads.
  tornDown_ = true;
  lifetime_.reset();
  // Moved to a local first, so the loop does not walk a member that a callback might touch, and no
  // released handle can be found in the cache.
  auto cache = std::move(prefabCache_);
  prefabCache_.clear();
  for (auto& [address, handle] : cache) ResourceLoader::Release(handle);
  effectHandler_.ClearEffects();
  lineHandler_.ClearLines();
  pombleDisplayCache_.clear();
  auto waiting = std::move(waiting_);
  waiting_.clear();
  // Settled last: an awaiter resumed here may call back into the factory, which is now empty.
  for (auto& w : waiting) w.TrySetResult(ObjectTemplate());
}

// The field names here and in WriteFields must stay the same, so that what one writes the other
// can read. The pool, prefab cache and handlers are run-time state and are in neither.
void DisplayFactory::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadObject("popPrefab", popPrefab);
  in.ReadObject("pomblePrefab", pomblePrefab);
  in.ReadObject("dozePrefab", dozePrefab);
  in.ReadComponent("obstacleContainer", obstacleContainer);
  in.ReadComponent("pombleContainer", pombleContainer);
  in.ReadComponent("projectileContainer", projectileContainer);
  in.ReadComponent("effectContainer", effectContainer);
  in.ReadComponent("powerupContainer", powerupContainer);
  in.ReadComponent("lineContainer", lineContainer);
  in.Read("behindPombleDepth", behindPombleDepth);
  in.Read("pombleDepth", pombleDepth);
  in.Read("frontDepth", frontDepth);
  in.Read("middleDepth", middleDepth);
  in.Read("backDepth", backDepth);
}

// Templates and containers inside the factory's own file point at the copies.
void DisplayFactory::RemapReferences(const engine::ObjectRemap& map) {
  map.Remap(popPrefab);
  map.Remap(pomblePrefab);
  map.Remap(dozePrefab);
  // The list holds pointers to the members, so Remap changes the references in place. A container
  // added to the class belongs here too, or a copied factory would keep parenting objects under
  // the original's container.
  for (auto* c : {&obstacleContainer, &pombleContainer, &projectileContainer, &effectContainer, &powerupContainer,
                  &lineContainer})
    map.Remap(*c);
}

void DisplayFactory::WriteFields(engine::FieldWriter& out) const {
  engine::Behaviour::WriteFields(out);
  out.WriteObject("popPrefab", popPrefab.Get());
  out.WriteObject("pomblePrefab", pomblePrefab.Get());
  out.WriteObject("dozePrefab", dozePrefab.Get());
  out.WriteComponent("obstacleContainer", obstacleContainer);
  out.WriteComponent("pombleContainer", pombleContainer);
  out.WriteComponent("projectileContainer", projectileContainer);
  out.WriteComponent("effectContainer", effectContainer);
  out.WriteComponent("powerupContainer", powerupContainer);
  out.WriteComponent("lineContainer", lineContainer);
  out.Write("behindPombleDepth", behindPombleDepth);
  out.Write("pombleDepth", pombleDepth);
  out.Write("frontDepth", frontDepth);
  out.Write("middleDepth", middleDepth);
  out.Write("backDepth", backDepth);
}

}  // namespace Quorbit

/*
 * Turns loadout JSON into shared, cached objects and back. A load reads the JSON, builds the
 * loadout while a ReadContext notes the addresses it meets, then has Resolve load the referenced
 * projectiles one by one and write them into their slots; only then does the loadout enter the
 * cache. Template slots are just recorded, and LoadTemplates fills them later from a display
 * factory. The caches and running loads live in a State that the coroutines hold by shared
 * pointer, so Clear can swap in a new one while old loads finish against theirs.
 */
#include "src/level/LoadoutAssetLoader.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/JsonAssets.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

using ProjectilePtr = std::shared_ptr<const ProjectileLoadout>;
using VirezePtr = std::shared_ptr<const VirezeLoadout>;

// Passed by shared pointer into the coroutines, so a load can outlive both a Clear and the loader
// itself.
struct LoadoutAssetLoader::State {
  // One running projectile load. Later requests for the same address wait on done, and waitingOn
  // links the entries into the chain that CycleThrough follows.
  struct InFlight {
    engine::TaskCompletionSource<ProjectilePtr> done;
    // The reference this load is waiting for right now; empty while it reads its own JSON.
    std::string waitingOn;
  };

  // Where one loaded asset wants an object template: a member of the asset or of one of its models.
  struct TemplateSlot {
    std::string address;
    // Points into the asset or one of its models, so it may be written only while the owner beside
    // it is held.
    ObjectTemplate* slot;
  };
  // The slots of one asset, with the asset itself, which keeps them alive.
  struct TemplateOwner {
    // Held as const void so that shooter and projectile loadouts fit in one list; the shared
    // pointer still destroys the right type.
    std::shared_ptr<const void> owner;
    std::vector<TemplateSlot> slots;
  };

  JsonSource source;
  std::vector<TemplateOwner> templates;
  // Raised by each LoadTemplatesFrom call, which compares it after its wait to see whether a later
  // call has started.
  std::uint64_t templateGeneration = 0;
  std::set<std::string> unloadableTemplates;  // reported once each
  std::unordered_map<std::string, ProjectilePtr> projectiles;
  // Entries are shared because the load keeps its own after it has left the map, and compares it
  // by identity before erasing.
  std::unordered_map<std::string, std::shared_ptr<InFlight>> projectilesInFlight;
  std::unordered_map<std::string, VirezePtr> virezes;
  // A plain task is enough here: nothing refers to a shooter loadout, so it needs no waitingOn
  // link.
  std::unordered_map<std::string, engine::Task<VirezePtr>> virezesInFlight;
};

namespace {

using State = LoadoutAssetLoader::State;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Each level of loading adds its address in front: a failure in b, referenced by a, reads "a":
// "b": followed by the cause. The result is a runtime_error whatever the cause was.
[[noreturn]] void Rethrow(const std::string& address, const std::exception& e) {
  throw std::runtime_error(Quoted(address) + ": " + e.what());
}

// Collects the references of one asset while it is read; they are resolved after reading.
class ReadContext final : public ModelReadContext {
 public:
  // The slot must stay where it is until Resolve writes it; the loading coroutine holds the
  // loadout for that time.
  struct Pending {
    std::string address;
    ProjectilePtr* slot;
  };

  // A missing or empty address leaves the slot null and adds nothing to pending, which ReadVireze
  // relies on to spot a shooter without a projectile.
  void ReadProjectileLoadout(const nlohmann::json& record, std::string_view key, ProjectilePtr& slot) override {
    std::string address = DataAssetJson::ReadString(record, key, "");
    slot.reset();
    if (!address.empty()) pending.push_back({std::move(address), &slot});
  }

  // The address is also handed back to the caller, because the template itself cannot be turned
  // into an address again; ToJson writes this stored copy.
  void ReadTemplate(const nlohmann::json& record, std::string_view key, ObjectTemplate& slot,
                    std::string& address) override {
    address = DataAssetJson::ReadString(record, key, "");
    slot = ObjectTemplate{};
    if (!address.empty()) templates.push_back({address, &slot});
  }

  std::vector<Pending> pending;
  std::vector<State::TemplateSlot> templates;
};

class WriteContext final : public ModelWriteContext {
 public:
  // Null becomes an empty string, which ReadProjectileLoadout turns back into null. A loadout
  // without an address, such as one built in code, throws, since writing it as empty would
  // silently lose the reference.
  void WriteProjectileLoadout(nlohmann::json& record, std::string_view key, const ProjectilePtr& value) override {
    if (!value) {
      record[std::string(key)] = "";
      return;
    }
    if (value->address.empty()) {
      throw std::logic_error("\"" + std::string(key) + "\" refers to a projectile loadout that has no address");
    }
    record[std::string(key)] = value->address;
  }
};

// The number is checked before the cast, so a value below 0 or past BehindPomble becomes an error
// rather than an enum value with no name.
DisplayLayer ReadLayer(const nlohmann::json& j, std::string_view key, DisplayLayer fallback) {
  const std::int32_t v = DataAssetJson::ReadInt(j, key, static_cast<std::int32_t>(fallback));
  if (v < 0 || v > static_cast<std::int32_t>(DisplayLayer::BehindPomble)) {
    throw std::invalid_argument("data asset: \"" + std::string(key) + "\" must be a display layer from 0 to 4");
  }
  return static_cast<DisplayLayer>(v);
}

// Each read passes the new loadout's own value as the fallback, so the defaults are kept in
// ProjectileLoadout alone. References are only noted in ctx; nothing is loaded here.
std::shared_ptr<ProjectileLoadout> ReadProjectile(const nlohmann::json& j, ReadContext& ctx) {
  DataAssetJson::RequireType(j, ProjectileLoadout::TYPE_NAME);
  auto l = std::make_shared<ProjectileLoadout>();
  l->id = DataAssetJson::ReadString(j, "id", l->id);
  ctx.ReadTemplate(j, "asset", l->asset, l->references.asset);
  ctx.ReadTemplate(j, "weaponAsset", l->weaponAsset, l->references.weaponAsset);
  l->weaponParentName = DataAssetJson::ReadString(j, "weaponParentName", l->weaponParentName);
  l->seeCamo = DataAssetJson::ReadBool(j, "seeCamo", l->seeCamo);
  l->pierce = DataAssetJson::ReadInt(j, "pierce", l->pierce);
  l->radius = DataAssetJson::ReadFloat(j, "radius", l->radius);
  l->collideWithRederer = DataAssetJson::ReadBool(j, "collideWithRederer", l->collideWithRederer);
  l->preCheckHits = DataAssetJson::ReadBool(j, "preCheckHits", l->preCheckHits);
  l->preCheckRadius = DataAssetJson::ReadFloat(j, "preCheckRadius", l->preCheckRadius);
  l->moves = DataAssetJson::ReadBool(j, "moves", l->moves);
  l->moveOnOutro = DataAssetJson::ReadBool(j, "moveOnOutro", l->moveOnOutro);
  l->outroDelay = DataAssetJson::ReadFloat(j, "outroDelay", l->outroDelay);
  ctx.ReadTemplate(j, "expireAsset", l->expireAsset, l->references.expireAsset);
  l->displayLayer = ReadLayer(j, "displayLayer", l->displayLayer);

  const auto models = j.find("models");
  // A missing or null list means no models, while any other value that is not an array is an
  // error.
  if (models == j.end() || models->is_null()) return l;
  if (!models->is_array()) throw std::invalid_argument("data asset: \"models\" must be an array");
  for (std::size_t i = 0; i < models->size(); ++i) {
    const nlohmann::json& record = (*models)[i];
    const std::string where = "models[" + std::to_string(i) + "]";
    if (!record.is_object()) throw std::invalid_argument(where + " must be an object");
    const auto type = record.find("$type");
    if (type == record.end() || !type->is_string()) throw std::invalid_argument(where + " has no \"$type\"");
    const std::string& name = type->get_ref<const std::string&>();
    const BehaviourModelRegistry::Entry* entry = BehaviourModelRegistry::Find(name);
    // A registered type without a reader counts as unknown too.
    if (entry == nullptr || !entry->reader) {
      throw std::invalid_argument(where + ": unknown model type " + Quoted(name));
    }
    std::shared_ptr<IBehaviourModel> model;
    try {
      model = entry->reader(record, ctx);
    } catch (const std::exception& e) {
      // Adds the position and type, so an error in the third record starts with models[2] and the
      // type name.
      throw std::invalid_argument(where + " (" + name + "): " + e.what());
    }
    if (!model) throw std::invalid_argument(where + " (" + name + "): the reader made no model");
    // Only the pointer moves when the vector grows, so slots that the reader noted inside the
    // model object stay valid.
    l->models.push_back(std::move(model));
  }
  return l;
}

// Works like ReadProjectile, but without models and with one projectile that is required.
std::shared_ptr<VirezeLoadout> ReadVireze(const nlohmann::json& j, ReadContext& ctx) {
  DataAssetJson::RequireType(j, VirezeLoadout::TYPE_NAME);
  auto l = std::make_shared<VirezeLoadout>();
  l->locsName = DataAssetJson::ReadString(j, "locsName", l->locsName);
  ctx.ReadTemplate(j, "virezeAsset", l->virezeAsset, l->references.virezeAsset);
  ctx.ReadTemplate(j, "weaponAsset", l->weaponAsset, l->references.weaponAsset);
  l->weaponParentName = DataAssetJson::ReadString(j, "weaponParentName", l->weaponParentName);
  l->hideSelectionOnFire = DataAssetJson::ReadBool(j, "hideSelectionOnFire", l->hideSelectionOnFire);
  ctx.ReadTemplate(j, "vineAsset", l->vineAsset, l->references.vineAsset);
  ctx.ReadTemplate(j, "fireEffectAsset", l->fireEffectAsset, l->references.fireEffectAsset);
  l->fireEffectEject = DataAssetJson::ReadString(j, "fireEffectEject", l->fireEffectEject);
  l->portraitAsset = DataAssetJson::ReadString(j, "portraitAsset", l->portraitAsset);
  l->portraitBackgroundAsset = DataAssetJson::ReadString(j, "portraitBackgroundAsset", l->portraitBackgroundAsset);
  l->seeCamo = DataAssetJson::ReadBool(j, "seeCamo", l->seeCamo);
  l->lobAtPoint = DataAssetJson::ReadBool(j, "lobAtPoint", l->lobAtPoint);
  l->numberOfShots = DataAssetJson::ReadInt(j, "numberOfShots", l->numberOfShots);
  l->arcCount = DataAssetJson::ReadInt(j, "arcCount", l->arcCount);
  l->arcAngle = DataAssetJson::ReadFloat(j, "arcAngle", l->arcAngle);
  l->shotDelay = DataAssetJson::ReadFloat(j, "shotDelay", l->shotDelay);
  l->shotRepeatTime = DataAssetJson::ReadFloat(j, "shotRepeatTime", l->shotRepeatTime);
  l->shotSpeed = DataAssetJson::ReadFloat(j, "shotSpeed", l->shotSpeed);
  ctx.ReadProjectileLoadout(j, "projectile", l->projectile);
  // Only ReadProjectileLoadout adds to pending, and it is called once above, so an empty list
  // means the key was missing or empty. Templates go to a separate list and do not count.
  if (ctx.pending.empty()) throw std::invalid_argument("data asset: \"projectile\" must name a projectile loadout");
  return l;
}

// The chain of loads that `ref` waits on, if it leads back to `address`.
std::vector<std::string> CycleThrough(const State& s, const std::string& address, const std::string& ref) {
  // Say a waits on b, b waits on c, and c now asks for a: address is c and ref is a. The walk
  // follows waitingOn from a to b to c and returns c, a, b, c.
  std::vector<std::string> chain{address, ref};
  if (ref == address) return chain;
  std::string cur = ref;
  // Bounds the walk by the number of running loads, so it ends even on a loop that does not pass
  // through address.
  for (std::size_t guard = 0; guard <= s.projectilesInFlight.size(); ++guard) {
    const auto it = s.projectilesInFlight.find(cur);
    // The chain ends at a load that is done or still reading its own JSON; it will finish by
    // itself, so waiting on it is fine.
    if (it == s.projectilesInFlight.end() || it->second->waitingOn.empty()) return {};
    cur = it->second->waitingOn;
    chain.push_back(cur);
    if (cur == address) return chain;
  }
  return {};
}

std::string ChainText(const std::vector<std::string>& chain) {
  std::string text;
  for (const auto& a : chain) text += (text.empty() ? "" : " -> ") + Quoted(a);
  return text;
}

// State and address are taken by value, as in the other coroutines here, because the frame must
// own them once it is suspended and the caller's variables are gone.
engine::Task<nlohmann::json> ReadJson(std::shared_ptr<State> s, std::string address) {
  if (s->source) {
    auto load = s->source(address);
    co_return co_await load;
  }
  auto load = engine::Assets::LoadJsonAsync(address);
  co_return co_await load;
}

// Declared ahead because loading is mutually recursive: LoadProjectile starts LoadProjectileFresh,
// which runs Resolve, which calls LoadProjectile for each reference.
engine::Task<ProjectilePtr> LoadProjectile(std::shared_ptr<State> s, std::string address, std::string requester);

// Resolves the references one asset collected, in reading order. `self` is the address of the
// asset doing the waiting (empty for a shooter loadout, which nothing can refer back to).
engine::Task<> Resolve(std::shared_ptr<State> s, std::string self, std::vector<ReadContext::Pending> pending,
                       std::shared_ptr<State::InFlight> entry) {
  // One reference at a time, since waitingOn can name just one; loading them side by side would
  // hide links from CycleThrough.
  for (auto& p : pending) {
    // Set before the load starts, because that load can run inline and reach back to this asset
    // before the call returns.
    if (entry) entry->waitingOn = p.address;
    auto load = LoadProjectile(s, p.address, self);
    *p.slot = co_await load;
  }
  // Nothing is awaited any more, so this entry must no longer count as a link in a chain.
  if (entry) entry->waitingOn.clear();
}

engine::Task<ProjectilePtr> LoadProjectileFresh(std::shared_ptr<State> s, std::string address) {
  auto entry = std::make_shared<State::InFlight>();
  // Entered before the JSON is read, so a second request for the address joins this load instead
  // of starting another.
  s->projectilesInFlight[address] = entry;
  std::exception_ptr failure;
  ProjectilePtr result;
  try {
    auto read = ReadJson(s, address);
    const nlohmann::json j = co_await read;
    ReadContext ctx;
    std::shared_ptr<ProjectileLoadout> loadout = ReadProjectile(j, ctx);
    // Set while the loadout is still mutable; WriteContext needs it to write a reference to this
    // loadout.
    loadout->address = address;
    auto resolve = Resolve(s, address, std::move(ctx.pending), entry);
    co_await resolve;
    // Recorded only after every reference has resolved, so a failed load leaves no slots behind
    // for LoadTemplates.
    if (!ctx.templates.empty()) s->templates.push_back({loadout, std::move(ctx.templates)});
    result = std::move(loadout);
  } catch (const std::exception& e) {
    try {
      // Thrown and caught at once to get the error with its address as an exception_ptr, which
      // both the waiters and the direct caller can receive after the cleanup below.
      Rethrow(address, e);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // Only this load's own entry is removed: a Clear meanwhile may have started a new one.
  const auto it = s->projectilesInFlight.find(address);
  if (it != s->projectilesInFlight.end() && it->second == entry) s->projectilesInFlight.erase(it);
  if (failure) {
    // The entry has left the map and nothing was cached, so a later request tries the load afresh.
    entry->done.SetException(failure);
    (void)entry->done.Task().IsFaulted();  // the direct caller gets the error; waiters see it too
    std::rethrow_exception(failure);
  }
  // Cached before the waiters are released, so one that asks for the address again finds it.
  s->projectiles[address] = result;
  entry->done.SetResult(result);
  co_return result;
}

// Tries the cache, then a running load, then starts a new one. requester is the projectile asset
// holding the reference, and is empty for a shooter loadout or a direct call.
engine::Task<ProjectilePtr> LoadProjectile(std::shared_ptr<State> s, std::string address, std::string requester) {
  if (address.empty()) co_return nullptr;
  if (const auto done = s->projectiles.find(address); done != s->projectiles.end()) co_return done->second;
  if (const auto running = s->projectilesInFlight.find(address); running != s->projectilesInFlight.end()) {
    // The check comes before the wait: two loads waiting on each other would never finish. An
    // empty requester is not a link in any chain, so it can simply wait.
    if (!requester.empty()) {
      const std::vector<std::string> chain = CycleThrough(*s, requester, address);
      if (!chain.empty()) throw std::runtime_error("reference cycle: " + ChainText(chain));
    }
    auto wait = running->second->done.Task();
    co_return co_await wait;
  }
  if (address == requester) throw std::runtime_error("reference cycle: " + ChainText({address, address}));
  auto load = LoadProjectileFresh(s, address);
  co_return co_await load;
}

// Same steps as LoadProjectileFresh, but Resolve gets no address and no entry, since no cycle can
// lead back to a shooter loadout.
engine::Task<VirezePtr> LoadVirezeFresh(std::shared_ptr<State> s, std::string address) {
  VirezePtr result;
  try {
    auto read = ReadJson(s, address);
    const nlohmann::json j = co_await read;
    ReadContext ctx;
    std::shared_ptr<VirezeLoadout> loadout = ReadVireze(j, ctx);
    loadout->address = address;
    auto resolve = Resolve(s, "", std::move(ctx.pending), nullptr);
    co_await resolve;
    if (!ctx.templates.empty()) s->templates.push_back({loadout, std::move(ctx.templates)});
    result = std::move(loadout);
  } catch (const std::exception& e) {
    // Erased before the error goes on, so a failed address can be asked for again. For a load that
    // finishes inline there is no entry yet and the erase does nothing.
    s->virezesInFlight.erase(address);
    Rethrow(address, e);
  }
  s->virezesInFlight.erase(address);
  s->virezes[address] = result;
  co_return result;
}

// One template from the factory; a load that fails gives none, like a missing one.
engine::Task<ObjectTemplate> LoadTemplate(std::shared_ptr<IDisplayFactory> factory, std::string address) {
  ObjectTemplate loaded;
  try {
    auto load = factory->LoadPrefabAsync(address);  // named first: see Task.h
    loaded = co_await load;
  } catch (const std::exception&) {
    loaded = ObjectTemplate{};  // reported with the missing ones
  }
  co_return loaded;
}

// Gathers the distinct addresses, loads them together, then writes each result to all slots that
// share its address.
engine::Task<> LoadTemplatesFrom(std::shared_ptr<State> s, std::shared_ptr<IDisplayFactory> factory) {
  const std::uint64_t generation = ++s->templateGeneration;
  // The owners as they are now: assets loaded meanwhile wait for the next call, and a Clear
  // meanwhile cannot take the slots away.
  const std::vector<State::TemplateOwner> owners = s->templates;
  // Slots naming a, b, a give the addresses a, b with index a = 0 and b = 1, so a is loaded once
  // and written twice.
  std::vector<std::string> addresses;
  std::unordered_map<std::string, std::size_t> index;
  for (const auto& owner : owners)
    for (const auto& slot : owner.slots)
      if (index.emplace(slot.address, addresses.size()).second) addresses.push_back(slot.address);
  std::vector<engine::Task<ObjectTemplate>> loads;
  loads.reserve(addresses.size());
  // All loads are started before any is awaited. Their order is that of addresses, which lets
  // loaded[i] be matched to addresses[i] below.
  for (const auto& address : addresses) loads.push_back(LoadTemplate(factory, address));
  std::vector<ObjectTemplate> loaded;
  if (!loads.empty()) {
    auto all = engine::WhenAll(std::move(loads));
    loaded = co_await all;
  }
  // Must come before both loops, so an overtaken call neither reports templates nor overwrites
  // those of the newer factory.
  if (generation != s->templateGeneration) co_return;  // a newer factory has asked since
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    // The insert runs only for a template that did not load, and its second is true only the first
    // time, which keeps the log to one line per address.
    if (!loaded[i] && s->unloadableTemplates.insert(addresses[i]).second)
      engine::Debug::LogError("The template \"" + addresses[i] + "\" named by a loadout could not be loaded");
  }
  // An empty result is written as well, so a slot does not keep a template from an earlier
  // factory.
  for (const auto& owner : owners)
    for (const auto& slot : owner.slots) *slot.slot = loaded[index.at(slot.address)];
}

}  // namespace

// An empty source makes ReadJson fall back to the engine's assets.
LoadoutAssetLoader::LoadoutAssetLoader() : LoadoutAssetLoader(JsonSource{}) {}

LoadoutAssetLoader::LoadoutAssetLoader(JsonSource source) : state_(std::make_shared<State>()) {
  state_->source = std::move(source);
}

LoadoutAssetLoader::~LoadoutAssetLoader() = default;

// Callers that arrive during a load get a copy of the same task, so they share its result or its
// error.
engine::Task<VirezePtr> LoadoutAssetLoader::LoadVirezeLoadout(const std::string& address) {
  if (const auto done = state_->virezes.find(address); done != state_->virezes.end()) {
    return engine::Task<VirezePtr>::FromResult(done->second);
  }
  if (const auto running = state_->virezesInFlight.find(address); running != state_->virezesInFlight.end()) {
    return running->second;
  }
  // LoadVirezeFresh erases its own entry as it ends. Storing a task that has already ended would
  // leave an entry nothing removes, and a failed one would be handed out again on later calls.
  auto task = LoadVirezeFresh(state_, address);
  // A load that finished inline has already stored its result (or failed); keep only running ones.
  if (!task.IsCompleted()) state_->virezesInFlight[address] = task;
  return task;
}

// The empty requester marks a call from outside, which skips the cycle check.
engine::Task<ProjectilePtr> LoadoutAssetLoader::LoadProjectileLoadout(const std::string& address) {
  return LoadProjectile(state_, address, "");
}

engine::Task<> LoadoutAssetLoader::LoadTemplates(std::shared_ptr<IDisplayFactory> factory) {
  // Returns without raising the generation, so a template load already running still writes its
  // results.
  if (!factory) return engine::Task<>::CompletedTask();
  return LoadTemplatesFrom(state_, std::move(factory));
}

void LoadoutAssetLoader::Clear() {
  // Copied, not moved out: loads still running on the old State read their remaining references
  // through its source.
  auto source = state_->source;
  // The recorded template slots go with the old State, so a later LoadTemplates fills only assets
  // loaded after this point.
  state_ = std::make_shared<State>();
  state_->source = std::move(source);
}

// Templates are written from references, not from the slots, so the result is the same whether or
// not LoadTemplates has run.
nlohmann::json LoadoutAssetLoader::ToJson(const ProjectileLoadout& l) {
  WriteContext ctx;
  nlohmann::json j = nlohmann::json::object();
  j["$type"] = ProjectileLoadout::TYPE_NAME;
  j["id"] = l.id;
  j["asset"] = l.references.asset;
  j["weaponAsset"] = l.references.weaponAsset;
  j["weaponParentName"] = l.weaponParentName;
  j["seeCamo"] = l.seeCamo;
  j["pierce"] = l.pierce;
  j["radius"] = l.radius;
  j["collideWithRederer"] = l.collideWithRederer;
  j["preCheckHits"] = l.preCheckHits;
  j["preCheckRadius"] = l.preCheckRadius;
  j["moves"] = l.moves;
  j["moveOnOutro"] = l.moveOnOutro;
  j["outroDelay"] = l.outroDelay;
  j["expireAsset"] = l.references.expireAsset;
  j["displayLayer"] = static_cast<std::int32_t>(l.displayLayer);
  nlohmann::json models = nlohmann::json::array();
  for (const auto& model : l.models) {
    if (!model) continue;
    const std::string* name = BehaviourModelRegistry::NameOf(*model);
    const BehaviourModelRegistry::Entry* entry = name ? BehaviourModelRegistry::Find(*name) : nullptr;
    // Throws instead of skipping the model, because leaving it out would write an asset that reads
    // back with different behaviour.
    if (entry == nullptr || !entry->writer) {
      throw std::logic_error("projectile loadout " + Quoted(l.id) + " holds a model class that is not registered");
    }
    nlohmann::json record = nlohmann::json::object();
    record["$type"] = *name;
    // The writer gets ctx so that projectile loadouts inside a model are also written as
    // addresses.
    entry->writer(*model, record, ctx);
    models.push_back(std::move(record));
  }
  j["models"] = std::move(models);
  return j;
}

nlohmann::json LoadoutAssetLoader::ToJson(const VirezeLoadout& l) {
  WriteContext ctx;
  nlohmann::json j = nlohmann::json::object();
  j["$type"] = VirezeLoadout::TYPE_NAME;
  j["locsName"] = l.locsName;
  j["virezeAsset"] = l.references.virezeAsset;
  j["weaponAsset"] = l.references.weaponAsset;
  j["weaponParentName"] = l.weaponParentName;
  j["hideSelectionOnFire"] = l.hideSelectionOnFire;
  j["vineAsset"] = l.references.vineAsset;
  j["fireEffectAsset"] = l.references.fireEffectAsset;
  j["fireEffectEject"] = l.fireEffectEject;
  j["portraitAsset"] = l.portraitAsset;
  j["portraitBackgroundAsset"] = l.portraitBackgroundAsset;
  j["seeCamo"] = l.seeCamo;
  j["lobAtPoint"] = l.lobAtPoint;
  j["numberOfShots"] = l.numberOfShots;
  j["arcCount"] = l.arcCount;
  j["arcAngle"] = l.arcAngle;
  j["shotDelay"] = l.shotDelay;
  j["shotRepeatTime"] = l.shotRepeatTime;
  j["shotSpeed"] = l.shotSpeed;
  // Writes only the projectile's address; its content needs its own ToJson call.
  ctx.WriteProjectileLoadout(j, "projectile", l.projectile);
  return j;
}

}  // namespace Quorbit

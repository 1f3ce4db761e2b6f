/*
 * Loads assets by catalogue key and shares each load between callers. A request resolves its key
 * to an entry, joins the load already filed under that address and reader, or else files a new
 * operation and queues its read through Defer for a main-thread pump. Results and failures both
 * reach the caller through the operation's ticket, while LoadNowCore skips the queue and returns
 * or throws directly. One StoreState holds the current loads, weak pointers to objects read
 * earlier, and a generation number that makes work queued before a reset do nothing.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetStoreState.h"
#include "engine/assets/Assets.h"
#include "engine/async/MainThread.h"

namespace engine {

namespace detail {

StoreState& Store() {
  // Never destroyed: tearing the store down at exit destroyed assets whose destructors reach back
  // into the store (and into other statics already gone); the process's end frees the memory.
  static auto* s = new StoreState();
  return *s;
}

// Keeps a weak list of operations so that ResetForTests can reach even those not filed in `loads`,
// such as failures and label lists. Expired entries are swept only when the list reaches its
// threshold, which then becomes twice the survivors and at least 64: 100 survivors put the next
// sweep at 200, 10 put it at 64.
void Track(const std::shared_ptr<AsyncOperation>& op) {
  auto& s = Store();
  if (s.live.size() >= s.livePruneAt) {
    std::erase_if(s.live, [](const std::weak_ptr<AsyncOperation>& w) { return w.expired(); });
    s.livePruneAt = std::max<std::size_t>(64, s.live.size() * 2);
  }
  s.live.push_back(op);
}

// Queues work for a later pump, stamped with the current generation. Both checks run when the pump
// reaches it, not when it is queued, so a reset or a hold made in between still takes effect.
void Defer(std::function<void()> fn) {
  const auto gen = Store().generation;
  MainThread::Post([gen, fn = std::move(fn)]() mutable {
    auto& s = Store();
    if (s.generation != gen) return;
    if (s.hold) {
      s.held.push_back(std::move(fn));
      return;
    }
    fn();
  });
}

// The operation is not filed in `loads`, so each failed request gets its own and a later request
// for the same key resolves afresh.
std::shared_ptr<HandleTicket> DeferredFailure(std::string_view key, std::exception_ptr error, AcceptsFn accepts,
                                              TypeNameFn typeName) {
  auto op = std::make_shared<AsyncOperation>();
  op->key = std::string(key);
  Track(op);
  auto ticket = NewTicket(op, accepts, typeName);
  // The closure owns the operation, so it still exists at the pump; `alive` tells whether it was
  // released meanwhile.
  Defer([op, error] {
    if (op->alive) FailOperation(op, error);
  });
  return ticket;
}

// Copies the key and the entry, so a queued read does not depend on the catalogue or the caller's
// string still existing.
AssetSource SourceFor(const AssetCatalog& catalog, const AssetEntry& entry, std::string_view key) {
  return AssetSource{std::string(key), entry, catalog.FullPath(entry)};
}

std::shared_ptr<Object> RunReader(const AssetSource& source, const ReaderInfo& reader) {
  // Counted before the read, so a read that fails counts too.
  ++Store().reads;
  std::shared_ptr<Object> out;
  try {
    out = reader.read(source);
  } catch (const AssetLoadException&) {
    throw;
  } catch (const std::exception& e) {
    throw AssetLoadException("Cannot load asset \"" + source.key + "\" from \"" + source.file.string() + "\": " + e.what());
  }
  if (!out) throw AssetLoadException("Cannot load asset \"" + source.key + "\" from \"" + source.file.string() + "\"");
  return out;
}

namespace {
std::exception_ptr WrongKind(std::string_view key, const AssetCatalog& catalog, const AssetEntry& e,
                             const ReaderInfo& reader) {
  return std::make_exception_ptr(AssetLoadException("Asset \"" + std::string(key) + "\" (\"" +
                                                    catalog.FullPath(e).string() + "\") is a " +
                                                    AssetTypeName(e.type) + ", not a " + reader.kind));
}
}  // namespace

}  // namespace detail

using detail::Store;

std::string AssetSource::ReadText() const {
  // Binary mode keeps the bytes as stored, with no line-ending translation. An empty file gives an
  // empty string, not an error.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetLoadException("Cannot read asset \"" + key + "\" from \"" + file.string() + "\"");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw AssetLoadException("Cannot read asset \"" + key + "\" from \"" + file.string() + "\": read error");
  return buf.str();
}

std::shared_ptr<Object> AssetReader<TextAsset>::Read(const AssetSource& source) {
  auto stem = source.file.filename().string();
  // The name ends at the first dot after the first character: "Title.scene.json" gives "Title",
  // and ".notes.txt" gives ".notes".
  if (auto dot = stem.find('.', 1); dot != std::string::npos) stem.resize(dot);
  return std::make_shared<TextAsset>(stem, source.ReadText());
}

void AssetStore::Initialise(const std::filesystem::path& dataRoot) {
  // The new catalogue goes in first: if this throws, the reset is not reached and the existing
  // loads stay.
  Assets::Initialise(dataRoot);
  ResetForTests();
}

void AssetStore::SetCatalog(std::shared_ptr<const AssetCatalog> catalog) {
  Assets::SetCatalog(std::move(catalog));
  ResetForTests();
}

std::shared_ptr<detail::HandleTicket> AssetStore::LoadCore(std::string_view key, const detail::ReaderInfo& reader,
                                                           detail::AcceptsFn accepts, detail::TypeNameFn typeName) {
  auto catalog = Assets::Catalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) return detail::DeferredFailure(key, std::make_exception_ptr(AssetNotFoundException(key)), accepts, typeName);
  if (!reader.accepts(entry->type))
    return detail::DeferredFailure(key, detail::WrongKind(key, *catalog, *entry, reader), accepts, typeName);
  auto& s = Store();
  // Keyed by the entry's address rather than the key asked for, so a request by GUID and one by
  // address share a load. Another reader on the same file gets its own.
  detail::LoadKey k{entry->address, &reader};
  // Joins the load whatever its state: a pending one completes for both callers, and a failed one
  // hands back the same failure until it is freed.
  if (auto it = s.loads.find(k); it != s.loads.end()) return detail::NewTicket(it->second, accepts, typeName);

  auto op = std::make_shared<detail::AsyncOperation>();
  op->key = std::string(key);
  op->file = catalog->FullPath(*entry).string();
  detail::Track(op);
  s.loads.emplace(k, op);
  const auto gen = s.generation;
  // Captures a raw pointer because a shared one would make the operation own itself. The pointer
  // and generation comparisons ensure that only this operation's own entry is erased, not a newer
  // load under the same key.
  op->onFreed = [k, gen, raw = op.get()](detail::AsyncOperation&) {
    auto& st = Store();
    if (st.generation != gen) return;
    if (auto it = st.loads.find(k); it != st.loads.end() && it->second.get() == raw) st.loads.erase(it);
  };
  auto ticket = detail::NewTicket(op, accepts, typeName);
  detail::Defer([op, k, source = detail::SourceFor(*catalog, *entry, key), &reader] {
    if (!op->alive) return;  // released while it waited
    auto& st = Store();
    std::shared_ptr<Object> obj;
    // An object released by the store but still held elsewhere is reused, so callers don't end up
    // with two copies of one asset.
    if (auto it = st.alive.find(k); it != st.alive.end()) obj = it->second.lock();
    if (!obj) {
      try {
        obj = detail::RunReader(source, reader);
      } catch (...) {
        detail::FailOperation(op, std::current_exception());
        return;
      }
      st.alive[k] = obj;
    }
    op->asset = std::move(obj);
    detail::SucceedOperation(op);
  });
  return ticket;
}

std::shared_ptr<Object> AssetStore::LoadNowCore(std::string_view key, const detail::ReaderInfo& reader) {
  auto catalog = Assets::Catalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) throw AssetNotFoundException(key);
  if (!reader.accepts(entry->type)) std::rethrow_exception(detail::WrongKind(key, *catalog, *entry, reader));
  auto& s = Store();
  detail::LoadKey k{entry->address, &reader};
  // A failed operation is done as well, so the asset is tested too. A pending load can't be waited
  // for here; the file is read now, and the pending load picks up that object from `alive` if
  // someone still holds it.
  if (auto it = s.loads.find(k); it != s.loads.end() && it->second->done && it->second->asset) return it->second->asset;
  if (auto it = s.alive.find(k); it != s.alive.end()) {
    if (auto obj = it->second.lock()) return obj;
  }
  auto obj = detail::RunReader(detail::SourceFor(*catalog, *entry, key), reader);
  s.alive[k] = obj;
  return obj;
}

void AssetStore::ThrowMismatch(std::string_view key, const Object* got, const std::string& wanted) {
  throw AssetLoadException("Asset \"" + std::string(key) + "\" is a " +
                           (got ? detail::DemangledName(typeid(*got)) : std::string("null")) + ", not a " + wanted);
}

void AssetStore::FinishCompleted(const std::shared_ptr<detail::AsyncOperation>& op, std::string errorText) {
  if (errorText.empty()) {
    detail::SucceedOperation(op);
  } else {
    detail::FailOperation(op, std::make_exception_ptr(AssetLoadException(errorText)));
  }
}

AsyncOperationHandle<std::vector<ResourceLocation>> AssetStore::LoadResourceLocationsAsync(std::string_view key) {
  auto catalog = Assets::Catalog();
  std::vector<ResourceLocation> out;
  auto add = [&out](const AssetEntry& e) { out.push_back({e.address, e.guid, e.path, e.type}); };
  // Labels are tried only when the key is no address or GUID, so an address hides a label of the
  // same name.
  if (const AssetEntry* e = catalog->Resolve(key)) {
    add(*e);
  } else {
    for (const AssetEntry* l : catalog->ListByLabel(key)) add(*l);
  }
  return CreateCompletedOperation<std::vector<ResourceLocation>>(std::move(out), "");
}

int AssetStore::ReferenceCount(std::string_view key) {
  auto catalog = Assets::Catalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) return 0;
  int n = 0;
  // Sums over readers: two references as text and one as a prefab give 3.
  for (const auto& [k, op] : Store().loads)
    if (k.address == entry->address) n += op->refCount;
  return n;
}

bool AssetStore::IsKnownKey(std::string_view key) { return Assets::Catalog()->Resolve(key) != nullptr; }

std::size_t AssetStore::FileReads() { return Store().reads; }
// Pending and failed loads count as well, until they are freed.
std::size_t AssetStore::ActiveLoadCount() { return Store().loads.size(); }

void AssetStore::HoldCompletions(bool hold) {
  auto& s = Store();
  s.hold = hold;
  if (hold) return;
  // Moved out first, then queued again in their original order with the current generation. If the
  // hold returns before the pump, they go back to `held`.
  auto held = std::move(s.held);
  s.held.clear();
  for (auto& fn : held) detail::Defer(std::move(fn));
}

std::size_t AssetStore::HeldCompletionCount() { return Store().held.size(); }

void AssetStore::ResetForTests() {
  auto& s = Store();
  // Handlers and onFreed are cut before the maps are emptied, so dropping the operations below
  // runs no callbacks into a half-cleared store.
  for (const auto& w : s.live) {
    if (auto op = w.lock()) {
      op->handlers.clear();
      op->onFreed = nullptr;
    }
  }
  s.live.clear();
  // Turns closures already posted to the main thread into no-ops, and keeps onFreed callbacks from
  // older loads away from new entries.
  ++s.generation;
  s.loads.clear();
  s.alive.clear();
  s.scenes.clear();
  s.held.clear();
  s.hold = false;
  s.reads = 0;
}

}  // namespace engine

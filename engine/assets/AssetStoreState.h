#pragma once
// Engine internals shared by the asset store's source files.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetStore.h"

namespace engine::detail {

struct LoadKey {
  std::string address;
  const ReaderInfo* reader = nullptr;
  bool operator<(const LoadKey& o) const { return std::tie(address, reader) < std::tie(o.address, o.reader); }
};

struct SceneRecord {
  Scene scene;
  std::weak_ptr<HandleTicket> primary;
  std::weak_ptr<AsyncOperation> op;
};

struct StoreState {
  std::map<LoadKey, std::shared_ptr<AsyncOperation>> loads;
  // Objects read before, kept alive by someone else: a new load of the key reuses them.
  std::map<LoadKey, std::weak_ptr<Object>> alive;
  std::vector<SceneRecord> scenes;
  std::uint64_t generation = 1;
  bool hold = false;
  std::vector<std::function<void()>> held;
  std::size_t reads = 0;
  // Every operation the store made, so a reset can break the cycles of loads left waiting
  // (handler -> awaiting frame -> handle -> operation).
  std::vector<std::weak_ptr<AsyncOperation>> live;
  std::size_t livePruneAt = 64;
};

StoreState& Store();
void Track(const std::shared_ptr<AsyncOperation>& op);
// Runs `fn` at a later main-thread pump (or holds it while completions are held); dropped after
// a reset.
void Defer(std::function<void()> fn);
// A new operation that fails at a later pump.
std::shared_ptr<HandleTicket> DeferredFailure(std::string_view key, std::exception_ptr error, AcceptsFn accepts,
                                              TypeNameFn typeName);
// Runs a reader, counting the read; every failure comes out as AssetLoadException naming the key
// and the file.
std::shared_ptr<Object> RunReader(const AssetSource& source, const ReaderInfo& reader);
AssetSource SourceFor(const AssetCatalog& catalog, const AssetEntry& entry, std::string_view key);

}  // namespace engine::detail

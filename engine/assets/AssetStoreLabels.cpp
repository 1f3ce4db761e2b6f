// Loads by label: one member load per entry, handed to the caller in catalogue order.
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetStoreState.h"
#include "engine/assets/Assets.h"

namespace engine {

namespace {

struct Group {
  std::vector<std::shared_ptr<detail::HandleTicket>> members;
  std::size_t cursor = 0;
  std::function<void(const std::shared_ptr<Object>&)> each;
  std::exception_ptr firstFailure;
  bool started = false;  // nothing is handed out inside the call that starts the list
};

// Hands out every member that is done and not yet handed out, stopping at the first one still
// loading, so the callback sees the catalogue's order whatever order the loads finish in.
void Advance(const std::shared_ptr<detail::AsyncOperation>& op, const std::shared_ptr<Group>& g) {
  if (!g->started) return;
  while (op->alive && !op->done && g->cursor < g->members.size()) {
    const auto& m = g->members[g->cursor];
    if (!detail::TicketValid(m.get()) || !m->op->done) return;
    ++g->cursor;
    if (detail::TicketStatus(m.get()) == AsyncOperationStatus::Succeeded) {
      if (g->each) g->each(m->op->asset);  // may release the list: the loop tests `alive` again
    } else if (!g->firstFailure) {
      g->firstFailure = detail::TicketException(m.get());
    }
  }
  if (!op->alive || op->done || g->cursor < g->members.size()) return;
  if (g->firstFailure) {
    detail::FailOperation(op, g->firstFailure);
    return;
  }
  std::vector<std::shared_ptr<Object>> results;
  for (const auto& m : g->members) results.push_back(m->op->asset);
  op->value = std::make_shared<std::vector<std::shared_ptr<Object>>>(std::move(results));
  op->valueType = &typeid(std::vector<std::shared_ptr<Object>>);
  detail::SucceedOperation(op);
}

}  // namespace

std::shared_ptr<detail::HandleTicket> AssetStore::LoadByLabelCore(
    std::string_view label, const detail::ReaderInfo& reader, detail::AcceptsFn accepts, detail::TypeNameFn typeName,
    std::function<void(const std::shared_ptr<Object>&)> each) {
  // The list handle checks no single type; its members do.
  (void)accepts;
  auto catalog = Assets::Catalog();
  std::vector<const AssetEntry*> entries;
  for (const AssetEntry* e : catalog->ListByLabel(label))
    if (reader.accepts(e->type)) entries.push_back(e);
  if (entries.empty()) {
    auto error = std::make_exception_ptr(AssetLoadException("No asset of kind " + std::string(reader.kind) +
                                                            " carries the label \"" + std::string(label) + "\""));
    return detail::DeferredFailure(label, error, nullptr, typeName);
  }
  auto op = std::make_shared<detail::AsyncOperation>();
  op->key = std::string(label);
  detail::Track(op);
  auto ticket = detail::NewTicket(op, nullptr, typeName);
  auto group = std::make_shared<Group>();
  group->each = std::move(each);
  group->members.reserve(entries.size());
  for (const AssetEntry* e : entries) group->members.push_back(LoadCore(e->address, reader, accepts, typeName));
  op->onFreed = [group](detail::AsyncOperation&) {
    auto members = std::move(group->members);
    group->members.clear();
    for (const auto& m : members) detail::ReleaseTicket(m);
  };
  // Members already loaded are handed out at a later pump too, like any first load of a list.
  std::weak_ptr<detail::AsyncOperation> weak = op;
  for (const auto& m : group->members) {
    detail::AddTicketHandler(m, [weak, group] {
      if (auto o = weak.lock()) Advance(o, group);
    });
  }
  detail::Defer([op, group] {
    group->started = true;
    Advance(op, group);
  });
  return ticket;
}

}  // namespace engine

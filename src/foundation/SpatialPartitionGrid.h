#pragma once
// A fixed uniform grid of square cells centred on the origin. Circle items are filed into
// every cell their bounding box overlaps; queries answer which items touch a circle or a
// capsule (a segment widened by a radius), in cell order or by distance.
//
// Every query reuses objects the grid owns (cell and item caches, the two result objects,
// the id set), so once the caches have grown a query allocates nothing. The flip side: a
// result stays valid only until the next query on the same grid. A caller that queries again
// (or rebuilds) while walking a result copies it first (CopyTo / ToList). A grid that ends hands
// its grown storage to the thread, and the next grid of as many cells takes it: a new level's
// grid starts as large as the last one had grown.
//
// T is the item type, reached by pointer; the grid never owns items. T provides Radius(),
// Position(), CanCollide() and CollisionId(), usually by deriving from ICollidable.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Numeric.h"
#include "engine/core/ThreadShelf.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "src/foundation/ArrayUtilities.h"
#include "src/foundation/ICollidable.h"
#include "src/foundation/InplaceFunction.h"
#include "src/foundation/IntHashSet.h"

namespace Quorbit {

namespace detail {
// Build takes lists of raw pointers, smart pointers or engine handles alike.
template <class P>
auto* GridItemPointer(P* p) {
  return p;
}
template <class P>
auto* GridItemPointer(const P& p)
  requires requires { p.get(); }
{
  return p.get();
}
template <class P>
auto* GridItemPointer(const P& p)
  requires(!requires { p.get(); } && requires { p.Get(); })
{
  return p.Get();
}
}  // namespace detail

template <class T>
class SpatialPartitionGrid {
 public:
  // Optional filter; a lambda capturing up to 64 bytes fits without allocating.
  using Predicate = InplaceFunction<bool(T*), 64>;

  enum class SpatialPartitionValidation : std::int32_t { AlwaysRebuild = 0, NeedsRebuild = 1, DoesNotNeedRebuild = 2 };

  // The column and row of a cell.
  struct CellIndex {
    std::int32_t x = 0, y = 0;
  };

  // A filed item, with the first cell (lowest column and row) it was filed in along with this
  // one: an item's entries cover a rectangle of cells, so a walk knows which entry meets it first.
  struct Entry {
    T* item = nullptr;
    CellIndex first;
  };

  struct Cell {
    engine::Vector2 Pos;  // minimum corner
    std::int32_t Count = 0;
    CellIndex Index;  // its own column and row
    // Grows to fit and never shrinks; entries at and beyond Count are null after a clear.
    std::vector<Entry> Entities = std::vector<Entry>(1);
  };

  // Distance comparer of the ordered queries.
  class ItemComparer {
   public:
    engine::Vector2 pos;
    int Compare(T* a, T* b) const {
      const float da = (a->Position() - pos).sqrMagnitude();
      const float db = (b->Position() - pos).sqrMagnitude();
      if (da == db) return 0;
      return da < db ? -1 : 1;
    }
  };

  struct Sentinel {};

  class EntityEnumerable;

  // The single lazy enumerator of the unordered queries; ids already reported are skipped.
  class EntityEnumerator {
   public:
    explicit EntityEnumerator(EntityEnumerable* p) : parent(p) {}
    EntityEnumerator(const EntityEnumerator&) = delete;
    EntityEnumerator& operator=(const EntityEnumerator&) = delete;

    bool MoveNext();
    T* Current() const { return parent->cells[cellIdx]->Entities[static_cast<std::size_t>(entityIdx)].item; }
    void Reset() {
      cellIdx = -1;
      entityIdx = -1;
      seen.Clear();
    }
    void Dispose() {}

    EntityEnumerable* parent;
    std::int32_t cellIdx = -1;
    std::int32_t entityIdx = -1;
    IntHashSet seen;
  };

  class EntityIterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    EntityIterator() = default;
    explicit EntityIterator(EntityEnumerator* e) : e_(e) {}
    T* operator*() const { return e_->Current(); }
    EntityIterator& operator++() {
      if (!e_->MoveNext()) e_ = nullptr;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return e_ == nullptr; }

   private:
    EntityEnumerator* e_ = nullptr;
  };

  // The one result object of the unordered queries. Nothing is tested until it is walked.
  class EntityEnumerable {
   public:
    EntityEnumerable() : enumerator(this) {}
    EntityEnumerable(const EntityEnumerable&) = delete;
    EntityEnumerable& operator=(const EntityEnumerable&) = delete;

    // Resets the single enumerator and hands it out.
    EntityEnumerator& GetEnumerator() {
      enumerator.Reset();
      return enumerator;
    }
    EntityIterator begin() {
      EntityEnumerator& e = GetEnumerator();
      return EntityIterator(e.MoveNext() ? &e : nullptr);
    }
    Sentinel end() const { return {}; }

    // Walks the result into out (cleared first); reuses out's capacity.
    void CopyTo(std::vector<T*>& out) {
      out.clear();
      for (T* item : *this) out.push_back(item);
    }
    std::vector<T*> ToList() {
      std::vector<T*> out;
      CopyTo(out);
      return out;
    }

    Cell* const* cells = nullptr;
    std::int32_t cellsCount = 0;
    engine::Vector2 positionA;
    engine::Vector2 positionB;
    float radius = 0.0f;
    Predicate predicate;
    EntityEnumerator enumerator;
  };

  class ArrayEnumerable;

  class ArrayEnumerator {
   public:
    explicit ArrayEnumerator(ArrayEnumerable* p) : parent(p) {}
    ArrayEnumerator(const ArrayEnumerator&) = delete;
    ArrayEnumerator& operator=(const ArrayEnumerator&) = delete;
    bool MoveNext() {
      ++itemIdx;
      if (itemIdx < parent->itemsCount) return true;
      Reset();
      return false;
    }
    T* Current() const { return parent->items[itemIdx]; }
    void Reset() { itemIdx = -1; }
    void Dispose() {}

    ArrayEnumerable* parent;
    std::int32_t itemIdx = -1;
  };

  // The one result object of the ordered queries: a prefix of the grid's item cache.
  class ArrayEnumerable {
   public:
    ArrayEnumerable() : enumerator(this) {}
    ArrayEnumerable(const ArrayEnumerable&) = delete;
    ArrayEnumerable& operator=(const ArrayEnumerable&) = delete;

    ArrayEnumerator& GetEnumerator() {
      enumerator.Reset();
      return enumerator;
    }
    T* const* begin() const { return items; }
    T* const* end() const { return items + itemsCount; }
    std::int32_t Count() const { return itemsCount; }
    bool Empty() const { return itemsCount == 0; }
    T* operator[](std::int32_t i) const { return items[i]; }

    void CopyTo(std::vector<T*>& out) const { out.assign(begin(), end()); }
    std::vector<T*> ToList() const { return std::vector<T*>(begin(), end()); }

    T* const* items = nullptr;  // the grid's item cache
    std::int32_t itemsCount = 0;
    ArrayEnumerator enumerator;
  };

  SpatialPartitionGrid(std::int32_t w, std::int32_t h, std::int32_t cellSize);
  ~SpatialPartitionGrid();
  SpatialPartitionGrid(const SpatialPartitionGrid&) = delete;
  SpatialPartitionGrid& operator=(const SpatialPartitionGrid&) = delete;
  // Moving keeps every internal pointer valid: they point into heap buffers that move along.
  SpatialPartitionGrid(SpatialPartitionGrid&&) noexcept = default;
  SpatialPartitionGrid& operator=(SpatialPartitionGrid&&) noexcept = default;

  // Files the list's collidable items; D* must convert to T*. Leaves the status alone.
  template <class List>
  void Build(const List& list);
  // Empties the cells and the tracked list, keeping every capacity.
  void Clear();
  // Takes the items the predicate picks out of the tracked list and every cell, the others
  // keeping their order; for items about to be freed while the grid's build is still in use.
  // Leaves the status alone. Answers how many tracked items went.
  template <class Pred>
  std::size_t RemoveIf(Pred pick);
  void SetDirty() { status = SpatialPartitionValidation::NeedsRebuild; }
  bool ShouldRebuild() const { return status != SpatialPartitionValidation::DoesNotNeedRebuild; }
  SpatialPartitionValidation Status() const { return status; }

  // Every item placed since the last Clear, in build order.
  const std::vector<T*>& All() const { return allTrackedItems; }
  std::int32_t NumCollidable() const { return static_cast<std::int32_t>(allTrackedItems.size()); }

  bool IntersectsGrid(engine::Vector2 pos, float radius) const {
    return pos.x - radius < static_cast<float>(gridXMax) && pos.y - radius < static_cast<float>(gridYMax) &&
           pos.x + radius > static_cast<float>(gridXMin) && pos.y + radius > static_cast<float>(gridYMin);
  }

  const std::vector<Cell*>& GetCellsInRange(engine::Vector2 pos, float radius, std::int32_t& count,
                                            bool includeEmptyCells) {
    return GetCellsInCapsule(pos, pos, radius, count, includeEmptyCells);
  }
  const std::vector<Cell*>& GetCellsInCapsule(engine::Vector2 posA, engine::Vector2 posB, float radius,
                                              std::int32_t& count, bool includeEmptyCells);

  EntityEnumerable& GetInRangeUnordered(engine::Vector2 pos, float radius, Predicate predicate = nullptr) {
    return GetInCapsuleUnordered(pos, pos, radius, std::move(predicate));
  }
  EntityEnumerable& GetInCapsuleUnordered(engine::Vector2 posA, engine::Vector2 posB, float radius,
                                          Predicate predicate = nullptr);
  // Sorted by centre distance from pos; equally near items keep their cell order.
  ArrayEnumerable& GetInRangeOrdered(engine::Vector2 pos, float radius, Predicate predicate = nullptr) {
    return Ordered(pos, pos, radius, std::move(predicate));
  }
  // Sorted by centre distance from posA.
  ArrayEnumerable& GetInCapsuleOrdered(engine::Vector2 posA, engine::Vector2 posB, float radius,
                                       Predicate predicate = nullptr) {
    return Ordered(posA, posB, radius, std::move(predicate));
  }

  // Two circle queries around one point in one walk, neither with a filter: fills outer
  // (cleared first, its capacity kept) with what GetInRangeUnordered(pos, outerRadius) reports,
  // in its order, and answers what GetInRangeOrdered(pos, radius) would. With radius at most
  // outerRadius the inner circle's cells lie among the outer one's, so each filed item is asked
  // for its circle once; otherwise the two queries run one after the other. probe, when given,
  // answers for an item what ProbeItem does (a caller that knows its items' types can answer
  // without the virtual call).
  struct DefaultProbe {
    CollisionProbe operator()(const T* item) const { return ProbeItem(item); }
  };
  template <class Probe = DefaultProbe>
  ArrayEnumerable& GetInRangeOrderedWithOuter(engine::Vector2 pos, float radius, float outerRadius,
                                              std::vector<T*>& outer, Probe probe = {});

  bool IsAnyInRange(engine::Vector2 pos, float radius, Predicate predicate = nullptr) {
    return GetInRangeUnordered(pos, radius, std::move(predicate)).GetEnumerator().MoveNext();
  }
  // True once count items are in range; with count 0 or below, true when any is.
  bool IsCountInRange(engine::Vector2 pos, float radius, std::int32_t count, Predicate predicate = nullptr);
  // The item whose centre is nearest pos (radii ignored); the first of equals wins; null if none.
  T* GetClosestInRange(engine::Vector2 pos, float radius, Predicate predicate = nullptr);

  static engine::Vector2 GetClosestPointOnLineSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = b - a;
    const float l = d.sqrMagnitude();
    if (l <= engine::Mathf::Epsilon) return a;
    const float t = engine::Vector2::Dot(p - a, d) / l;
    if (t < 0.0f) return a;
    if (t > 1.0f) return b;
    return a + d * t;
  }
  // One call for an ICollidable, the four accessors in the walk's order for any other item.
  static CollisionProbe ProbeItem(const T* item) {
    if constexpr (requires { item->Probe(); }) {
      return item->Probe();
    } else {
      CollisionProbe probe;
      probe.canCollide = item->CanCollide();
      if (!probe.canCollide) return probe;
      probe.radius = item->Radius();
      probe.id = item->CollisionId();
      probe.position = item->Position();
      return probe;
    }
  }
  static float FloatMin(float a, float b) { return a < b ? a : b; }
  static float FloatMax(float a, float b) { return a > b ? a : b; }

  std::int32_t CellsW() const { return cellsW; }
  std::int32_t CellsH() const { return cellsH; }
  std::int32_t CellSize() const { return cellSize; }
  std::int32_t GridXMin() const { return gridXMin; }
  std::int32_t GridXMax() const { return gridXMax; }
  std::int32_t GridYMin() const { return gridYMin; }
  std::int32_t GridYMax() const { return gridYMax; }
  // The cell of column x and row y.
  const Cell& CellAt(std::int32_t x, std::int32_t y) const {
    return cells[static_cast<std::size_t>(x + cellsW * y)];
  }

 private:
  // The columns and rows of cells a capsule's bounding box covers, clamped to the grid.
  struct CellRange {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  };
  // False (and an empty range) when the box lies wholly outside the grid.
  // Inline: every query starts with it, the paired one twice.
  __attribute__((always_inline)) bool CapsuleCellRange(engine::Vector2 posA, engine::Vector2 posB, float radius,
                                                       CellRange& range) const;
  ArrayEnumerable& Ordered(engine::Vector2 posA, engine::Vector2 posB, float radius, Predicate predicate);
  // The walk of GetInRangeOrderedWithOuter into outer and the item cache with its distances.
  // Passing later entries, it stops (false) at an item that can collide with no radius above zero.
  template <bool kEveryEntry, class Probe>
  bool PairedWalk(engine::Vector2 pos, float radius, float outerRadius, bool anyInner, const CellRange& inner,
                  const CellRange& around, std::vector<T*>& outer, Probe probeItem);
  // Empties the item cache, the ordered queries' list.
  void ClearItemCache();
  void AppendToItemCache(T* item) {
    if (static_cast<std::size_t>(itemCacheLen) == itemCache.size()) itemCache.push_back(nullptr);
    itemCache[static_cast<std::size_t>(itemCacheLen++)] = item;
  }
  // Sorts the item cache by centre distance from pos, equals keeping their order, and hands it out.
  ArrayEnumerable& SortedItemCache(engine::Vector2 pos);
  // The item cache as the ordered queries' answer.
  ArrayEnumerable& ItemCacheResult();

  // The storage kept between grids, emptied: every cell with no items and null entries, no item
  // cached, the result objects pointing at nothing.
  struct Kept {
    std::vector<Cell> cells;
    std::vector<Cell*> cellCache;
    std::vector<T*> itemCache;
    std::vector<T*> allTrackedItems;
    std::unique_ptr<EntityEnumerable> entityEnumerable;
    std::unique_ptr<ArrayEnumerable> arrayEnumerable;
    IntHashSet outerSeen;
    IntHashSet innerSeen;
    std::vector<float> innerDistances;
  };
  using Shelf = engine::ThreadShelf<Kept, 4>;

  std::int32_t gridXMin = 0, gridXMax = 0, gridYMin = 0, gridYMax = 0;
  std::int32_t cellSize = 0;
  float invCellSize = 0.0f;
  std::int32_t cellsW = 0, cellsH = 0;
  SpatialPartitionValidation status = SpatialPartitionValidation::AlwaysRebuild;
  std::vector<Cell> cells;
  std::vector<Cell*> cellCache;
  std::int32_t cellCacheLen = 0;
  std::vector<T*> itemCache;
  std::int32_t itemCacheLen = 0;
  ItemComparer itemComparer;
  // Held by pointer so the results keep their address when the grid moves.
  std::unique_ptr<EntityEnumerable> entityEnumerable;
  std::unique_ptr<ArrayEnumerable> arrayEnumerable;
  // The ids the paired circle query has reported, for its outer and its inner circle.
  IntHashSet outerSeen;
  IntHashSet innerSeen;
  // The squared distances of its inner answer, in the item cache's order.
  std::vector<float> innerDistances;
  std::vector<T*> allTrackedItems;
};


// ---- implementation -------------------------------------------------------------------

template <class T>
SpatialPartitionGrid<T>::SpatialPartitionGrid(std::int32_t w, std::int32_t h, std::int32_t size) {
  // A zero or negative cell size would divide by zero; a negative area has no cells.
  if (size <= 0) throw std::invalid_argument("SpatialPartitionGrid: cellSize must be positive");
  if (w < 0 || h < 0) throw std::invalid_argument("SpatialPartitionGrid: width and height must not be negative");
  gridXMin = -w / 2;
  gridXMax = w / 2;
  gridYMin = -h / 2;
  gridYMax = h / 2;
  cellSize = size;
  cellsW = w / size + (w - size * (w / size) > 0 ? 1 : 0);
  cellsH = h / size + (h - size * (h / size) > 0 ? 1 : 0);
  invCellSize = 1.0f / static_cast<float>(size);
  const std::int64_t total = static_cast<std::int64_t>(cellsW) * cellsH;
  if (total > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("SpatialPartitionGrid: too many cells");
  const auto cellCount = static_cast<std::size_t>(total);
  if (std::optional<Kept> kept = Shelf::Take([cellCount](const Kept& k) { return k.cells.size() == cellCount; })) {
    cells = std::move(kept->cells);
    cellCache = std::move(kept->cellCache);
    itemCache = std::move(kept->itemCache);
    allTrackedItems = std::move(kept->allTrackedItems);
    entityEnumerable = std::move(kept->entityEnumerable);
    arrayEnumerable = std::move(kept->arrayEnumerable);
    outerSeen = std::move(kept->outerSeen);
    innerSeen = std::move(kept->innerSeen);
    innerDistances = std::move(kept->innerDistances);
  } else {
    cells.resize(cellCount);
    entityEnumerable = std::make_unique<EntityEnumerable>();
    arrayEnumerable = std::make_unique<ArrayEnumerable>();
  }
  for (std::int32_t y = 0; y < cellsH; ++y) {
    for (std::int32_t x = 0; x < cellsW; ++x) {
      Cell& cell = cells[static_cast<std::size_t>(x + cellsW * y)];
      cell.Pos = engine::Vector2(static_cast<float>(gridXMin + x * cellSize), static_cast<float>(gridYMin + cellSize * y));
      cell.Index = CellIndex{x, y};
    }
  }
  cellCache.assign(cells.size(), nullptr);
}

template <class T>
SpatialPartitionGrid<T>::~SpatialPartitionGrid() {
  if (cells.empty() || !entityEnumerable || !arrayEnumerable) return;  // moved from
  Clear();
  for (std::int32_t i = 0; i < itemCacheLen; ++i) itemCache[static_cast<std::size_t>(i)] = nullptr;
  EntityEnumerable& entities = *entityEnumerable;
  entities.predicate = nullptr;
  entities.cells = nullptr;
  entities.cellsCount = 0;
  entities.enumerator.Reset();
  arrayEnumerable->items = nullptr;
  arrayEnumerable->itemsCount = 0;
  arrayEnumerable->enumerator.Reset();
  outerSeen.Clear();
  innerSeen.Clear();
  innerDistances.clear();
  Shelf::Put(Kept{std::move(cells), std::move(cellCache), std::move(itemCache), std::move(allTrackedItems),
                  std::move(entityEnumerable), std::move(arrayEnumerable), std::move(outerSeen),
                  std::move(innerSeen), std::move(innerDistances)});
}

template <class T>
template <class List>
void SpatialPartitionGrid<T>::Build(const List& list) {
  for (const auto& element : list) {
    T* item = detail::GridItemPointer(element);
    if (item == nullptr || !item->CanCollide()) continue;
    std::int32_t count = 0;
    const std::vector<Cell*>& found = GetCellsInRange(item->Position(), item->Radius(), count, true);
    if (count == 0) continue;  // wholly outside the grid: not tracked
    allTrackedItems.push_back(item);
    // The found cells run row by row from the rectangle's lowest column and row.
    const CellIndex first = found[0]->Index;
    for (std::int32_t i = 0; i < count; ++i) {
      Cell& cell = *found[static_cast<std::size_t>(i)];
      ++cell.Count;
      if (cell.Entities.size() < static_cast<std::size_t>(cell.Count))
        cell.Entities.resize(static_cast<std::size_t>(cell.Count));
      cell.Entities[static_cast<std::size_t>(cell.Count - 1)] = Entry{item, first};
    }
  }
}

template <class T>
template <class Pred>
std::size_t SpatialPartitionGrid<T>::RemoveIf(Pred pick) {
  const std::size_t before = allTrackedItems.size();
  std::erase_if(allTrackedItems, [&](T* item) { return pick(item); });
  if (allTrackedItems.size() == before) return 0;
  for (Cell& cell : cells) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < cell.Count; ++i) {
      const Entry entry = cell.Entities[static_cast<std::size_t>(i)];
      if (!pick(entry.item)) cell.Entities[static_cast<std::size_t>(kept++)] = entry;
    }
    for (std::int32_t i = kept; i < cell.Count; ++i) cell.Entities[static_cast<std::size_t>(i)] = Entry{};
    cell.Count = kept;
  }
  return before - allTrackedItems.size();
}

template <class T>
void SpatialPartitionGrid<T>::Clear() {
  if (status != SpatialPartitionValidation::AlwaysRebuild) status = SpatialPartitionValidation::DoesNotNeedRebuild;
  allTrackedItems.clear();
  for (Cell& cell : cells) {
    for (std::int32_t i = 0; i < cell.Count; ++i) cell.Entities[static_cast<std::size_t>(i)] = Entry{};
    cell.Count = 0;
  }
}

template <class T>
inline bool SpatialPartitionGrid<T>::CapsuleCellRange(engine::Vector2 posA, engine::Vector2 posB, float radius,
                                               CellRange& range) const {
  range = CellRange{};
  const float minX = FloatMin(posA.x, posB.x), minY = FloatMin(posA.y, posB.y);
  const float maxX = FloatMax(posA.x, posB.x), maxY = FloatMax(posA.y, posB.y);
  const float xMin = static_cast<float>(gridXMin), yMin = static_cast<float>(gridYMin);
  if (minX - radius > static_cast<float>(gridXMax) || minY - radius > static_cast<float>(gridYMax) ||
      maxX + radius < xMin || maxY + radius < yMin)
    return false;
  // Clamp after the defined conversion, so NaN or huge inputs give an empty or full range and
  // never an index outside the grid.
  range.x0 = engine::Mathf::Max(0, engine::FloatToInt((minX - xMin - radius) * invCellSize));
  range.y0 = engine::Mathf::Max(0, engine::FloatToInt((minY - yMin - radius) * invCellSize));
  range.x1 = engine::Mathf::Min(cellsW - 1, engine::FloatToInt((maxX - xMin + radius) * invCellSize));
  range.y1 = engine::Mathf::Min(cellsH - 1, engine::FloatToInt((maxY - yMin + radius) * invCellSize));
  return true;
}

template <class T>
const std::vector<typename SpatialPartitionGrid<T>::Cell*>& SpatialPartitionGrid<T>::GetCellsInCapsule(
    engine::Vector2 posA, engine::Vector2 posB, float radius, std::int32_t& count, bool includeEmptyCells) {
  cellCacheLen = 0;
  count = 0;
  CellRange range;
  if (!CapsuleCellRange(posA, posB, radius, range)) return cellCache;
  for (std::int32_t y = range.y0; y <= range.y1; ++y) {
    for (std::int32_t x = range.x0; x <= range.x1; ++x) {
      Cell& cell = cells[static_cast<std::size_t>(x + y * cellsW)];
      if (includeEmptyCells || cell.Count >= 1) cellCache[static_cast<std::size_t>(cellCacheLen++)] = &cell;
    }
  }
  count = cellCacheLen;
  return cellCache;
}

template <class T>
typename SpatialPartitionGrid<T>::EntityEnumerable& SpatialPartitionGrid<T>::GetInCapsuleUnordered(
    engine::Vector2 posA, engine::Vector2 posB, float radius, Predicate predicate) {
  EntityEnumerable& e = *entityEnumerable;
  e.positionA = posA;
  e.positionB = posB;
  e.radius = radius;
  e.predicate = std::move(predicate);
  std::int32_t count = 0;
  e.cells = GetCellsInCapsule(posA, posB, radius, count, false).data();
  e.cellsCount = count;
  // The walk then reads every item of these cells, one after another: asking for all of them
  // now lets the memory system fetch them together instead of one miss at a time.
  for (std::int32_t i = 0; i < count; ++i) {
    const Cell& cell = *e.cells[i];
    for (std::int32_t j = 0; j < cell.Count; ++j) __builtin_prefetch(cell.Entities[static_cast<std::size_t>(j)].item);
  }
  e.enumerator.Reset();
  return e;
}

template <class T>
bool SpatialPartitionGrid<T>::EntityEnumerator::MoveNext() {
  EntityEnumerable& p = *parent;
  for (;;) {
    if (entityIdx == -1) {
      ++cellIdx;
      if (cellIdx >= p.cellsCount) {
        Reset();
        return false;
      }
    }
    const Cell& cell = *p.cells[cellIdx];
    ++entityIdx;
    if (entityIdx >= cell.Count) {
      entityIdx = -1;
      continue;
    }
    T* item = cell.Entities[static_cast<std::size_t>(entityIdx)].item;
    const CollisionProbe probe = ProbeItem(item);
    if (!probe.canCollide) continue;
    const float itemRadius = probe.radius;
    // Recorded before the filter and the distance test: a later item with the same id is
    // skipped even when this one fails them. Radius-0 items sit in one cell only.
    if (itemRadius > 0.0f && !seen.Add(probe.id)) continue;
    if (p.predicate && !p.predicate(item)) continue;
    // A filter may move the item: then its position is asked again after it.
    const engine::Vector2 itemPos = p.predicate ? item->Position() : probe.position;
    const engine::Vector2 c = GetClosestPointOnLineSegment(itemPos, p.positionA, p.positionB);
    const float reach = p.radius + itemRadius;
    if ((c - itemPos).sqrMagnitude() <= reach * reach) return true;
  }
}

template <class T>
typename SpatialPartitionGrid<T>::ArrayEnumerable& SpatialPartitionGrid<T>::Ordered(engine::Vector2 posA,
                                                                                      engine::Vector2 posB,
                                                                                      float radius,
                                                                                      Predicate predicate) {
  ClearItemCache();
  EntityEnumerable& found = GetInCapsuleUnordered(posA, posB, radius, std::move(predicate));
  EntityEnumerator& e = found.GetEnumerator();
  while (e.MoveNext()) AppendToItemCache(e.Current());
  return SortedItemCache(posA);
}

template <class T>
void SpatialPartitionGrid<T>::ClearItemCache() {
  for (std::int32_t i = 0; i < itemCacheLen; ++i) itemCache[static_cast<std::size_t>(i)] = nullptr;
  itemCacheLen = 0;
}

template <class T>
typename SpatialPartitionGrid<T>::ArrayEnumerable& SpatialPartitionGrid<T>::SortedItemCache(engine::Vector2 pos) {
  if (itemCacheLen > 1) {
    itemComparer.pos = pos;
    ArrayUtilities::InsertionSort(itemCache, itemCacheLen, itemComparer);
  }
  return ItemCacheResult();
}

template <class T>
typename SpatialPartitionGrid<T>::ArrayEnumerable& SpatialPartitionGrid<T>::ItemCacheResult() {
  ArrayEnumerable& result = *arrayEnumerable;
  result.items = itemCache.data();
  result.itemsCount = itemCacheLen;
  result.enumerator.Reset();
  return result;
}

template <class T>
template <bool kEveryEntry, class Probe>
bool SpatialPartitionGrid<T>::PairedWalk(engine::Vector2 pos, float radius, float outerRadius, bool anyInner,
                                         const CellRange& inner, const CellRange& around, std::vector<T*>& outer,
                                         Probe probeItem) {
  ClearItemCache();
  innerDistances.clear();
  outerSeen.Clear();
  innerSeen.Clear();
  if (around.x0 > around.x1 || around.y0 > around.y1) return true;
  // The closest point of the segment from pos to pos is pos itself unless pos is not finite.
  const engine::Vector2 span = pos - pos;
  const bool atPos = span.sqrMagnitude() <= engine::Mathf::Epsilon;
  // The outer walk in the order GetInCapsuleUnordered's enumerator takes; the inner one is the
  // same walk restricted to the inner circle's cells, whose row-by-row order it keeps, with its
  // own record of reported ids (an item first met outside the inner cells is still new there).
  // Unless every entry is asked, an item's later entries in a circle's cells are passed without
  // asking it: its first entry there recorded its id (nothing changes during the walk), so the
  // record would skip them.
  for (std::int32_t y = around.y0; y <= around.y1; ++y) {
    for (std::int32_t x = around.x0; x <= around.x1; ++x) {
      const Cell& cell = cells[static_cast<std::size_t>(x + y * cellsW)];
      const bool inInner = anyInner && inner.Contains(x, y);
      // An entry here is its item's first in a range when its column is the item's first or the
      // range's first, and so is its row: the item's cells and the range are both rectangles
      // holding this cell, and the walk goes row by row. The range's edges are read once a cell.
      const bool outerLeft = x == around.x0, outerTop = y == around.y0;
      const bool innerLeft = x == inner.x0, innerTop = y == inner.y0;
      for (std::int32_t j = 0; j < cell.Count; ++j) {
        const Entry& entry = cell.Entities[static_cast<std::size_t>(j)];
        bool outerFirst = true, innerFirst = inInner;
        if constexpr (!kEveryEntry) {
          const bool firstColumn = entry.first.x == x, firstRow = entry.first.y == y;
          outerFirst = (firstColumn | outerLeft) & (firstRow | outerTop);
          innerFirst = inInner & (firstColumn | innerLeft) & (firstRow | innerTop);
          if (!(outerFirst | innerFirst)) continue;
        }
        T* item = entry.item;
        const CollisionProbe probe = probeItem(item);
        if (!probe.canCollide) continue;
        const bool once = probe.radius > 0.0f;
        if (!kEveryEntry && !once) return false;
        const engine::Vector2 c = atPos ? pos : GetClosestPointOnLineSegment(probe.position, pos, pos);
        const float distance = (c - probe.position).sqrMagnitude();
        if (outerFirst && (!once || outerSeen.Add(probe.id))) {
          const float reach = outerRadius + probe.radius;
          if (distance <= reach * reach) outer.push_back(item);
        }
        if (innerFirst && (!once || innerSeen.Add(probe.id))) {
          const float reach = radius + probe.radius;
          if (distance <= reach * reach) {
            AppendToItemCache(item);
            innerDistances.push_back(distance);
          }
        }
      }
    }
  }
  return true;
}

template <class T>
template <class Probe>
typename SpatialPartitionGrid<T>::ArrayEnumerable& SpatialPartitionGrid<T>::GetInRangeOrderedWithOuter(
    engine::Vector2 pos, float radius, float outerRadius, std::vector<T*>& outer, Probe probe) {
  outer.clear();
  CellRange inner, around;
  const bool anyInner = CapsuleCellRange(pos, pos, radius, inner);
  const bool anyAround = CapsuleCellRange(pos, pos, outerRadius, around);
  const bool nested = !anyInner || (anyAround && inner.x0 <= inner.x1 && inner.y0 <= inner.y1 &&
                                    around.Contains(inner.x0, inner.y0) && around.Contains(inner.x1, inner.y1));
  if (!nested) {
    GetInRangeUnordered(pos, outerRadius).CopyTo(outer);
    return Ordered(pos, pos, radius, nullptr);
  }
  // An item that can collide with no radius above zero is not recorded and is reported from
  // every cell, so the walk that passes later entries gives way to the one that asks them all.
  if (!PairedWalk<false>(pos, radius, outerRadius, anyInner, inner, around, outer, probe)) {
    outer.clear();
    PairedWalk<true>(pos, radius, outerRadius, anyInner, inner, around, outer, probe);
  }
  // The insertion sort of SortedItemCache on the distances already measured: the comparer's
  // (position - pos) squared is the walk's (pos - position) squared, bit for bit.
  for (std::int32_t i = 1; i < itemCacheLen; ++i) {
    T* item = itemCache[static_cast<std::size_t>(i)];
    const float key = innerDistances[static_cast<std::size_t>(i)];
    std::int32_t j = i;
    while (j > 0 && key < innerDistances[static_cast<std::size_t>(j - 1)]) {
      itemCache[static_cast<std::size_t>(j)] = itemCache[static_cast<std::size_t>(j - 1)];
      innerDistances[static_cast<std::size_t>(j)] = innerDistances[static_cast<std::size_t>(j - 1)];
      --j;
    }
    itemCache[static_cast<std::size_t>(j)] = item;
    innerDistances[static_cast<std::size_t>(j)] = key;
  }
  return ItemCacheResult();
}

template <class T>
bool SpatialPartitionGrid<T>::IsCountInRange(engine::Vector2 pos, float radius, std::int32_t count,
                                             Predicate predicate) {
  EntityEnumerator& e = GetInRangeUnordered(pos, radius, std::move(predicate)).GetEnumerator();
  std::int32_t n = 0;
  while (e.MoveNext()) {
    if (++n >= count) return true;
  }
  return false;
}

template <class T>
T* SpatialPartitionGrid<T>::GetClosestInRange(engine::Vector2 pos, float radius, Predicate predicate) {
  EntityEnumerator& e = GetInRangeUnordered(pos, radius, std::move(predicate)).GetEnumerator();
  T* closest = nullptr;
  float best = std::numeric_limits<float>::max();
  while (e.MoveNext()) {
    T* item = e.Current();
    const float d = (item->Position() - pos).sqrMagnitude();
    if (d < best) {
      best = d;
      closest = item;
    }
  }
  return closest;
}

}  // namespace Quorbit

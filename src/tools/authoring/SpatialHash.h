/*
 * Files each added item in two places, the full list allItems and the cell covering its position,
 * and records that cell's key on the item. Moving an item does not refile it: UpdateEntity has to
 * run afterwards to shift it between cells and renew its key. Queries find cells through GetCell
 * and collect through AppendList, which takes an item only if its recorded key equals the key
 * asked for. Cell contents and recorded keys therefore have to change together.
 */
#pragma once
// A sparse grid of square cells filing entities by position, for cell, area and ring queries
// (the layout document keeps one for its editable targets). Cells exist only where something
// was filed or a query asked to create them. T is a non-owning pointer to an IEntity: the
// items belong to their owner, which adds and removes them. Queries append to the caller's
// list and never allocate results of their own.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Numeric.h"
#include "engine/core/Ordered.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/foundation/DebugRenderer.h"
#include "src/tools/authoring/Geometry.h"
#include "src/tools/authoring/SpatialHashKey.h"

namespace QV::SpatialPartitioning {

// What the hash needs from an item. CellKey is the record of where the item was last filed and may
// lag behind X and Y; IsValid returning false makes RemoveDeadEntities drop it.
class IEntity {
 public:
  virtual ~IEntity() = default;
  virtual float X() const = 0;
  virtual void SetX(float value) = 0;
  virtual float Y() const = 0;
  virtual void SetY(float value) = 0;
  virtual SpatialHashKey CellKey() const = 0;
  virtual void SetCellKey(SpatialHashKey key) = 0;
  virtual bool IsValid() const = 0;
};

template <class T>
class SpatialMap {
 public:
  virtual ~SpatialMap() = default;
  virtual void AddItem(T obj) = 0;
  virtual void GetObjectsInBounds(std::vector<T>& targetList, const Geom::Rectangle<float>& bounds,
                                  bool generateOnDemand) = 0;
};

template <class T>
class SpatialHash : public SpatialMap<T> {
 public:
  // A list of items with its grid coordinate. allItems is a Cell too, but there x and y just stay
  // 0.
  class Cell : public std::vector<T> {
   public:
    Cell() = default;
    Cell(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    std::int32_t x = 0;
    std::int32_t y = 0;

    void DebugDraw(float cellSize, bool drawEntities) const {
      // The corners follow from the coordinate: with cellSize 10, cell (2, -1) spans x 20 to 30
      // and y -10 to 0.
      const float x0 = static_cast<float>(x) * cellSize, y0 = static_cast<float>(y) * cellSize;
      const float x1 = static_cast<float>(x + 1) * cellSize, y1 = static_cast<float>(y + 1) * cellSize;
      const engine::Color white = engine::Color::white();
      Line(x0, y0, x1, y0, white);
      Line(x1, y0, x1, y1, white);
      Line(x1, y1, x0, y1, white);
      Line(x0, y1, x0, y0, white);
      if (!drawEntities || this->empty()) return;
      const float arm = cellSize * 0.25f;
      for (const T& item : *this) {
        Line(item->X() - arm, item->Y(), item->X() + arm, item->Y(), engine::Color::green());
        Line(item->X(), item->Y() - arm, item->X(), item->Y() + arm, engine::Color::green());
      }
    }
  };
  using CellHash = engine::OrderedMap<SpatialHashKey, Cell, SpatialHashKeyHash>;

  // `size` is the side of a cell in world units and must be above zero, because GetKey divides by
  // it.
  explicit SpatialHash(std::int32_t size) : cellSize(static_cast<float>(size)) {}

  SpatialHashKey GetKey(float x, float y) const {
    // Floor, not truncation, keeps the cells around zero the same size. With cellSize 10, x = -0.5
    // gives -1 and x = 0.5 gives 0, where truncation would put both in 0. A point on a border
    // belongs to the higher cell: x = 10 gives 1.
    return {engine::FloatToInt(std::floor(x / cellSize)), engine::FloatToInt(std::floor(y / cellSize))};
  }
  float CellSize() const { return cellSize; }
  Cell& GetAllObjects() { return allItems; }
  const Cell& GetAllObjects() const { return allItems; }

  // Duplicates are not checked: an item added twice is returned twice by queries, and each Remove
  // takes out one entry.
  SpatialHashKey Add(T item) {
    allItems.push_back(item);
    const SpatialHashKey key = GetKey(item->X(), item->Y());
    GetCell(key, true)->push_back(item);
    item->SetCellKey(key);
    return key;
  }
  void AddItem(T item) override { Add(item); }

  // Searches the cell of the item's current position. For an item that has moved since it was
  // filed, pass the key it was filed under to the other overload.
  void Remove(T item) { Remove(item, GetKey(item->X(), item->Y())); }
  virtual void Remove(T item, SpatialHashKey key) {
    EraseFirst(allItems, item);
    if (Cell* cell = GetCell(key, false)) EraseFirst(*cell, item);
  }

  void RemoveDeadEntities() {
    // Collected first and removed afterwards, because Remove erases from allItems and would upset
    // a loop running over it.
    for (const T& item : allItems)
      if (!item->IsValid()) toRemove.push_back(item);
    for (const T& item : toRemove) Remove(item);
    toRemove.clear();
  }

  SpatialHashKey UpdateEntity(T item) { return UpdateEntity(item, item->CellKey()); }
  // x and y are the position at which the item was filed, not the new one; the new position is
  // read from the item.
  SpatialHashKey UpdateEntity(T item, float x, float y) { return UpdateEntity(item, GetKey(x, y)); }
  SpatialHashKey UpdateEntity(T item, SpatialHashKey oldKey) {
    const SpatialHashKey key = GetKey(item->X(), item->Y());
    // Moves within a cell cost nothing more: with cellSize 10, going from x = 12 to 18 stays in
    // cell 1, while going to 21 refiles from cell 1 to 2.
    if (key == oldKey) return oldKey;
    // The old cell is dealt with before the new one is fetched, since creating a cell can
    // invalidate the pointer to the old one.
    if (Cell* old = GetCell(oldKey, false)) EraseFirst(*old, item);
    GetCell(key, true)->push_back(item);
    item->SetCellKey(key);
    return key;
  }
  void UpdateAllEntities() {
    RemoveDeadEntities();
    for (std::size_t i = 0; i < allItems.size(); ++i) UpdateEntity(allItems[i], allItems[i]->CellKey());
  }

  // Refiles every item by its current position; their CellKey values stay as they were.
  void Recalculate() {
    cells.clear();
    for (const T& item : allItems) GetCell(GetKey(item->X(), item->Y()), true)->push_back(item);
  }
  void Clear() {
    cells.clear();
    allItems.clear();
  }
  // Empties the cell but leaves it in the map, so HasCell stays true, and its items remain in
  // allItems.
  void ClearCell(SpatialHashKey cellKey) {
    if (Cell* cell = GetCell(cellKey, false)) cell->clear();
  }

  bool HasCell(SpatialHashKey key) const { return cells.find(key) != cells.end(); }
  bool HasCell(float x, float y) const { return HasCell(GetKey(x, y)); }

  // The stored cell; with `init`, one is made when missing. The pointer lives until the next
  // cell is made or the map is cleared.
  Cell* GetCell(SpatialHashKey key, bool init) {
    auto it = cells.find(key);
    if (it != cells.end()) return &it.value();
    if (!init) return nullptr;
    return &cells.emplace(key, GenerateCell(key)).first.value();
  }
  // Called by GetCell to make a missing cell. An override may return a cell that already holds
  // items, but they need this key as their CellKey or queries skip them.
  virtual Cell GenerateCell(SpatialHashKey key) { return Cell(key.x, key.y); }
  // Extends the full list only; cells and recorded keys are untouched.
  void AddCellToAllItems(const Cell& cell) { allItems.insert(allItems.end(), cell.begin(), cell.end()); }

  void GetCellObjects(std::vector<T>& targetList, engine::Vector2 worldPosition) {
    const SpatialHashKey key = GetKey(worldPosition.x, worldPosition.y);
    AppendList(targetList, GetCell(key, false), key);
  }
  void GetCellObjects(std::vector<T>& targetList, SpatialHashKey key, bool generateOnDemand) {
    AppendList(targetList, GetCell(key, generateOnDemand), key);
  }
  void GetObjectsInCellRegion(std::vector<T>& targetList, const Geom::Rectangle<std::int32_t>& rectangle,
                              bool generateOnDemand) {
    // The far edges are exclusive, so a width or height of zero or less visits nothing. With
    // generateOnDemand, every missing cell in the region is created and kept, even if it stays
    // empty.
    for (std::int32_t y = rectangle.y; y < rectangle.y + rectangle.height; ++y)
      for (std::int32_t x = rectangle.x; x < rectangle.x + rectangle.width; ++x)
        GetCellObjects(targetList, SpatialHashKey(x, y), generateOnDemand);
  }
  // The ring of cells at Chebyshev distance exactly `distance` (0: the centre, gathered twice).
  void GetObjectsRadial(std::vector<T>& targetList, SpatialHashKey center, std::int32_t distance,
                        bool generateOnDemand) {
    if (distance < 0) return;
    const std::int32_t cx = center.x, cy = center.y, d = distance;
    for (std::int32_t x = cx - d; x <= cx + d; ++x) {
      GetCellObjects(targetList, SpatialHashKey(x, cy - d), generateOnDemand);
      GetCellObjects(targetList, SpatialHashKey(x, cy + d), generateOnDemand);
    }
    // The rows above already covered the corners, so the columns leave them out. Distance 1 visits
    // 6 + 2 = 8 cells, distance 2 visits 10 + 6 = 16.
    for (std::int32_t y = cy - d + 1; y <= cy + d - 1; ++y) {
      GetCellObjects(targetList, SpatialHashKey(cx - d, y), generateOnDemand);
      GetCellObjects(targetList, SpatialHashKey(cx + d, y), generateOnDemand);
    }
  }
  // Every cell the rectangle touches, edges included; then the whole list, earlier entries too,
  // is filtered to the items inside the rectangle (order kept).
  void GetObjectsInBounds(std::vector<T>& targetList, const Geom::Rectangle<float>& r,
                          bool generateOnDemand) override {
    const SpatialHashKey lo = GetKey(r.x, r.y);
    const SpatialHashKey hi = GetKey(r.x + r.width, r.y + r.height);
    // The 1 is added because the region excludes its far edge. With cellSize 10, x from 5 to 25
    // gives keys 0 to 2 and a width of 3.
    GetObjectsInCellRegion(targetList,
                           Geom::Rectangle<std::int32_t>(lo.x, lo.y, engine::WrapAdd(engine::WrapSub(hi.x, lo.x), 1),
                                                         engine::WrapAdd(engine::WrapSub(hi.y, lo.y), 1)),
                           generateOnDemand);
    const float right = r.x + r.width, top = r.y + r.height;
    // Border cells reach beyond the rectangle, so positions are tested exactly: with a right edge
    // of 25, an item at 25 stays and one at 26 goes. An item that moved into the rectangle without
    // being refiled is missed if its old cell was not visited.
    std::erase_if(targetList, [&](const T& item) {
      return item->X() < r.x || item->X() > right || item->Y() < r.y || item->Y() > top;
    });
  }
  void AppendList(std::vector<T>& targetList, const Cell* cell, SpatialHashKey key) const {
    if (cell == nullptr) return;
    for (const T& item : *cell)
      if (item->CellKey() == key) targetList.push_back(item);
  }

  void DebugDraw() const {
    for (const auto& [key, cell] : cells) cell.DebugDraw(cellSize, false);
  }
  // Draws a grid centred on the origin whatever cells exist. Size 2 with cellSize 10 gives five
  // lines each way, from -20 to 20.
  void DrawGridOutlines(std::int32_t size, float duration, const engine::Color& colour) const {
    const float extent = static_cast<float>(size) * cellSize;
    for (std::int32_t i = -size; i <= size; ++i) {
      const float at = static_cast<float>(i) * cellSize;
      Quorbit::DebugRenderer::DrawLine({at, -extent, 0.0f}, {at, extent, 0.0f}, 1.0f, colour, duration);
    }
    for (std::int32_t i = -size; i <= size; ++i) {
      const float at = static_cast<float>(i) * cellSize;
      Quorbit::DebugRenderer::DrawLine({-extent, at, 0.0f}, {extent, at, 0.0f}, 1.0f, colour, duration);
    }
  }

 private:
  static void Line(float x0, float y0, float x1, float y1, const engine::Color& c) {
    Quorbit::DebugRenderer::DrawLine({x0, y0, 0.0f}, {x1, y1, 0.0f}, 1.0f, c);
  }
  // Removes one entry at most and keeps the order of the rest; an absent item is ignored.
  static void EraseFirst(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }

  float cellSize;
  Cell allItems;
  CellHash cells;
  // Scratch space for RemoveDeadEntities, empty between calls.
  std::vector<T> toRemove;
};

}  // namespace QV::SpatialPartitioning

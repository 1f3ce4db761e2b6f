/*
 * Holds one shared definition for each material in a process-wide map. Find returns the stored
 * pointer, so holders share one object and keep it alive after Clear.
 */
#include "src/level/ObstacleDefinitionCache.h"

#include <unordered_map>
#include <utility>

namespace Quorbit {

namespace {

// Main thread only, like everything that loads or decodes level content.
std::unordered_map<ObstacleType, std::shared_ptr<ObstacleData>>& Entries() {
  static std::unordered_map<ObstacleType, std::shared_ptr<ObstacleData>> entries;
  return entries;
}

}  // namespace

std::shared_ptr<ObstacleData> ObstacleDefinitionCache::Find(ObstacleType type) {
  const auto& entries = Entries();
  const auto it = entries.find(type);
  return it == entries.end() ? nullptr : it->second;
}

void ObstacleDefinitionCache::Store(ObstacleType type, std::shared_ptr<ObstacleData> data) {
  // Erasing here keeps null out of the map, so null from Find means absent.
  if (!data) {
    Entries().erase(type);
    return;
  }
  Entries()[type] = std::move(data);
}

void ObstacleDefinitionCache::Clear() { Entries().clear(); }

}  // namespace Quorbit

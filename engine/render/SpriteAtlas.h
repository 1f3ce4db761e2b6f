#pragma once
// A named set of sprites, loaded from "<name>.atlas.json" under the data folder:
//   { "name": "UI", "sprites": [ { "name": "Panel", "file": "Sprites/UI/Panel.svg" },
//                                { "name": "Dot", "file": "Sprites/Sheet.png", "rect": [x, y, w, h],
//                                  "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [l, b, r, t] } ] }
// "file" entries use the file's own sprite settings unless the entry overrides them; a "rect"
// cuts a part of the image. Like the engine's atlases, lookups hand out copies named
// "<name>(Clone)". Atlases referenced by name are found through the request event, so a game
// can load them late.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Sprite;

class SpriteAtlas final : public Object {
 public:
  explicit SpriteAtlas(std::string name) : Object(std::move(name)) {}

  void Add(std::string spriteName, std::shared_ptr<Sprite> sprite);
  int spriteCount() const { return static_cast<int>(entries_.size()); }
  bool CanBindTo(const Sprite* sprite) const;
  // A copy of the named sprite, nullptr when there is none.
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
  // Copies of every sprite, in file order.
  std::vector<std::shared_ptr<Sprite>> GetSprites() const;
  std::vector<std::string> spriteNames() const;

  // Loads an atlas file through the asset store (a key the catalogue lacks falls back to that
  // file under the data folder); nullptr with a warning on failure.
  static std::shared_ptr<SpriteAtlas> Load(const std::string& address);
  // Reads an atlas file; throws std::runtime_error for one that is not an atlas.
  static std::shared_ptr<SpriteAtlas> ReadFile(const std::string& path, const std::string& address);

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<Sprite> sprite;
  };
  std::vector<Entry> entries_;
};

template <>
struct AssetReader<SpriteAtlas> {
  static constexpr const char* kKind = "SpriteAtlas";
  static bool Accepts(AssetType t) { return t == AssetType::SpriteAtlas; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

// Asks the game for an atlas by tag: handlers answer through the callback.
class SpriteAtlasManager {
 public:
  using Callback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
  static Event<const std::string&, Callback>& atlasRequested();
  // Raises atlasRequested; returns whether any handler was subscribed.
  static bool Request(const std::string& tag, Callback callback);
};

}  // namespace engine

/*
 * Builds named sets of sprites from JSON and hands out copies of them. Load picks the asset store
 * or the data folder; ReadFile then resolves each entry's image to a base sprite, lays the entry's
 * overrides over that sprite's values and adds the result. Lookups are linear searches by name, in
 * file order. The manager at the end is separate: it passes a tag and a callback to whoever
 * subscribed to one shared event.
 */
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Null sprites are dropped here, so the other methods can dereference each entry's sprite without
// a test. Adding an existing name replaces its sprite in place, which keeps names unique and the
// order unchanged.
void SpriteAtlas::Add(std::string spriteName, std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  for (auto& e : entries_)
    if (e.name == spriteName) {
      e.sprite = std::move(sprite);
      return;
    }
  entries_.push_back({std::move(spriteName), std::move(sprite)});
}

bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
  if (!sprite) return false;
  // Sharing the texture is enough for a match. GetSprite returns new objects, so comparing
  // pointers alone would reject the atlas's own copies.
  for (const auto& e : entries_)
    if (e.sprite.get() == sprite || e.sprite->texture() == sprite->texture()) return true;
  return false;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  for (const auto& e : entries_)
    if (e.name == spriteName) {
      // The copy is named after the entry, not after the stored sprite, which Add may have
      // received under another name. The texture is shared, not duplicated.
      auto copy = std::make_shared<Sprite>(e.sprite->texture(), e.sprite->rect(), e.sprite->normalizedPivot(),
                                           e.sprite->pixelsPerUnit(), e.sprite->border(), e.name + "(Clone)");
      return copy;
    }
  return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
  std::vector<std::shared_ptr<Sprite>> out;
  // Looking up by name finds the right entry each time because Add keeps names unique.
  for (const auto& e : entries_) out.push_back(GetSprite(e.name));
  return out;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

namespace {
float Num(const nlohmann::json& j, std::string_view key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
// Does not check the index; callers test the array's size first. An element that is not a number
// counts as 0.
float At(const nlohmann::json& a, std::size_t i) { return a[i].is_number() ? a[i].get<float>() : 0.0f; }
}  // namespace

namespace {
// Sprites of an atlas the catalogue knows are read through the store and go with the atlas.
std::shared_ptr<Sprite> AtlasSprite(const std::string& file) {
  // Unknown keys go through Sprite::Load, whose cache keeps the sprite after the atlas is gone. On
  // either route a null result makes ReadFile leave the entry out.
  if (!AssetStore::IsKnownKey(file)) return Sprite::Load(file);
  try {
    return AssetStore::LoadNow<Sprite>(file);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("SpriteAtlas: ") + e.what());
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<Object> AssetReader<SpriteAtlas>::Read(const AssetSource& source) {
  return SpriteAtlas::ReadFile(source.file.string(), source.entry.path);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& address) {
  if (AssetStore::IsKnownKey(address)) {
    try {
      return AssetStore::LoadNow<SpriteAtlas>(address);
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("SpriteAtlas: ") + e.what());
      return nullptr;
    }
  }
  if (!Sprite::IsDataAddress(address)) {
    Debug::LogWarning("SpriteAtlas: refusing address outside the data folder: " + address);
    return nullptr;
  }
  try {
    return ReadFile(Application::dataPath() + "/" + address, address);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("SpriteAtlas: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::ReadFile(const std::string& path, const std::string& address) {
  std::ifstream in(path);
  // A file that does not open gives a null value and bad syntax a discarded one; neither is an
  // object, so the single test below covers both.
  const auto j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
    throw std::runtime_error("cannot read " + address);
  }
  // Two stems are needed for the double extension: "UI.atlas.json" becomes "UI.atlas", then "UI".
  std::string name = std::filesystem::path(address).stem().stem().string();
  if (auto n = j.find("name"); n != j.end()) {
    if (n->is_string())
      name = n->get<std::string>();
    else
      Debug::LogWarning("SpriteAtlas " + address + ": \"name\" is not a string; using " + name);
  }
  auto atlas = std::make_shared<SpriteAtlas>(name);
  for (const auto& e : j["sprites"]) {
    // A malformed entry costs only itself; the rest of the atlas still loads.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string()) {
      Debug::LogWarning("SpriteAtlas " + address + ": skipping an entry without name and file");
      continue;
    }
    auto base = AtlasSprite(e["file"].get<std::string>());
    if (!base) continue;
    // Each override replaces the file's value as a whole, and an array of the wrong length is
    // ignored. Entry numbers are used as they stand, in pixels of the decoded texture: a rect of
    // [0, 0, 32, 32] at 100 pixels per unit draws 0.32 units wide. The pivot is a fraction of the
    // rect, so an inherited (0.5, 0.5) is the centre of the cut part, not of the whole image.
    Rect rect = base->rect();
    if (auto r = e.find("rect"); r != e.end() && r->is_array() && r->size() == 4) {
      rect = Rect(At(*r, 0), At(*r, 1), At(*r, 2), At(*r, 3));
    }
    Vector2 pivot = base->normalizedPivot();
    if (auto p = e.find("pivot"); p != e.end() && p->is_array() && p->size() == 2)
      pivot = {At(*p, 0), At(*p, 1)};
    Vector4 border = base->border();
    if (auto b = e.find("border"); b != e.end() && b->is_array() && b->size() == 4)
      border = {At(*b, 0), At(*b, 1), At(*b, 2), At(*b, 3)};
    const float ppu = Num(e, "pixelsPerUnit", base->pixelsPerUnit());
    const std::string spriteName = e["name"].get<std::string>();
    // When two entries share a name, the later one wins but keeps the earlier one's place.
    atlas->Add(spriteName, std::make_shared<Sprite>(base->texture(), rect, pivot, ppu, border, spriteName));
  }
  return atlas;
}

Event<const std::string&, SpriteAtlasManager::Callback>& SpriteAtlasManager::atlasRequested() {
  static Event<const std::string&, Callback> e;
  return e;
}

// On false the callback is dropped without being called. True means only that handlers were
// subscribed, not that one of them supplied an atlas.
bool SpriteAtlasManager::Request(const std::string& tag, Callback callback) {
  auto& e = atlasRequested();
  if (e.Empty()) return false;
  e.Invoke(tag, std::move(callback));
  return true;
}

}  // namespace engine

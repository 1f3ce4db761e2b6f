/*
 * Turns image files into sprites and remembers them by address. Load tries the cache, then the set
 * of failed addresses, and only then decodes, through the asset store for a known key or straight
 * from the data folder otherwise. ReadFile does the decoding for the direct path and for the
 * store's reader: it joins the optional settings file with the texture. The geometry methods
 * convert the pixel rect to world units around the pivot.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Holds shared pointers, so a sprite loaded by address stays alive until ClearCache even when
// nothing else uses it.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> c;
  return c;
}

// Addresses that could not be decoded: widgets ask for their sprite every frame, and a missing
// file should cost one warning, not a file read and a warning per frame.
std::set<std::string, std::less<>>& Failed() {
  static std::set<std::string, std::less<>> f;
  return f;
}

// "Sprites/UI/Panel.svg" gives "Panel".
std::string StemName(const std::string& address) { return std::filesystem::path(address).stem().string(); }

struct Settings {
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border;
  float scale = 1.0f;
};

float Num(const nlohmann::json& j, float fallback) { return j.is_number() ? j.get<float>() : fallback; }

// Settings are optional: a missing file gives the defaults silently, and an unreadable one gives
// them with a warning. Each bad value falls back by itself, so a pivot of [0.2, "x"] becomes (0.2,
// 0.5).
Settings ReadSettings(const std::string& path) {
  Settings s;
  std::ifstream in(path + ".sprite.json");
  if (!in) return s;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the is_object test
  // below rejects.
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) {
    Debug::LogWarning("Sprite: ignoring unreadable settings " + path + ".sprite.json");
    return s;
  }
  if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2)
    s.pivot = {Num((*it)[0], 0.5f), Num((*it)[1], 0.5f)};
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) s.pixelsPerUnit = Num(*it, 100.0f);
  if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4)
    s.border = {Num((*it)[0], 0), Num((*it)[1], 0), Num((*it)[2], 0), Num((*it)[3], 0)};
  if (auto it = j.find("scale"); it != j.end()) s.scale = Num(*it, 1.0f);
  // Written as a negated comparison so that NaN is replaced along with zero and negative values.
  if (!(s.pixelsPerUnit > 0.0f)) s.pixelsPerUnit = 100.0f;
  // Out-of-range scales are reset, not clamped: 16 is kept, but 17 becomes 1.
  if (!(s.scale > 0.0f) || s.scale > 16.0f) s.scale = 1.0f;
  return s;
}
}  // namespace

// A pixelsPerUnit that is not positive becomes 100, because localRect divides by it.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border,
               std::string name)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  if (!texture) return nullptr;
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

// The pivot lands on the origin: a 200x100 pixel rect at 100 pixels per unit with pivot (0.5, 0)
// gives x -1, y 0, width 2, height 1.
Rect Sprite::localRect() const {
  const float w = rect_.width / pixelsPerUnit_;
  const float h = rect_.height / pixelsPerUnit_;
  return Rect(-pivot_.x * w, -pivot_.y * h, w, h);
}

Bounds Sprite::bounds() const {
  const Rect r = localRect();
  return Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.width, r.height, 0.0f));
}

// The suffix is added to the current name, so a clone of a clone ends in "(Clone)(Clone)".
std::shared_ptr<Sprite> Sprite::CloneSprite() const {
  return std::make_shared<Sprite>(texture_, rect_, pivot_, pixelsPerUnit_, border_, name() + "(Clone)");
}

std::shared_ptr<Sprite> Sprite::ReadFile(const std::string& path, const std::string& name) {
  const Settings s = ReadSettings(path);
  auto tex = Texture2D::Load(path, s.scale);
  if (!tex) throw std::runtime_error("cannot decode the image");
  // Rasterised larger, an SVG keeps its size in world units and its borders in file pixels.
  const float ppu = s.pixelsPerUnit * s.scale;
  // With scale 2, a border of 8 file pixels becomes 16 texture pixels, and 100 pixels per unit
  // becomes 200, so the border still covers 0.08 units.
  const Vector4 border(s.border.x * s.scale, s.border.y * s.scale, s.border.z * s.scale, s.border.w * s.scale);
  return std::make_shared<Sprite>(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                                  s.pivot, ppu, border, name);
}

// The pixels come from the resolved file, but the name comes from the catalogue entry's path.
std::shared_ptr<Object> AssetReader<Sprite>::Read(const AssetSource& source) {
  return Sprite::ReadFile(source.file.string(), StemName(source.entry.path));
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& address) {
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  // A remembered failure returns null before any file access or logging; ClearCache is what allows
  // another try.
  if (Failed().count(address)) return nullptr;
  std::shared_ptr<Sprite> sprite;
  if (AssetStore::IsKnownKey(address)) {
    // Through the store: one decode shared with handle loads of the same sprite.
    try {
      sprite = AssetStore::LoadNow<Sprite>(address);
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("Sprite: ") + e.what());
      // The decoder rule of the direct path below applies here too: a failure is remembered only
      // once a decoder exists.
      if (Texture2D::hasDecoder()) Failed().insert(address);
      return nullptr;
    }
  } else {
    if (!IsDataAddress(address)) {
      Debug::LogWarning("Sprite: refusing address outside the data folder: " + address);
      return nullptr;
    }
    try {
      sprite = ReadFile(Application::dataPath() + "/" + address, StemName(address));
    } catch (const std::exception&) {
      // Without a decoder nothing loads yet; one installed later should still find the file.
      if (Texture2D::hasDecoder()) Failed().insert(address);
      return nullptr;
    }
  }
  // Failures have returned by now, so the cache holds only sprites that loaded.
  cache.emplace(address, sprite);
  return sprite;
}

// Addresses name files under the data folder; anything that climbs out of it is refused.
bool Sprite::IsDataAddress(const std::string& address) {
  if (address.empty() || address[0] == '/') return false;
  // Whole path parts are compared, so "UI/..dot.png" passes while "UI/../dot.png" is refused. The
  // test reads only the text; the file need not exist.
  for (const auto& part : std::filesystem::path(address))
    if (part == "..") return false;
  return true;
}

// Clears both tables together, so failed addresses are tried again as well. Sprites still held
// elsewhere live on, but the next Load of their address no longer finds them in this cache.
void Sprite::ClearCache() {
  Cache().clear();
  Failed().clear();
}

}  // namespace engine

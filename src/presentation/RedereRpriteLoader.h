#pragma once
// Every picture of a pomble comes from one sprite atlas, "Rederer", loaded once at start-up and
// indexed by sprite name. A pomble's type, damage stage and attributes turn into a sprite name by
// a fixed rule; each combination's name is built once and cached under a packed key, so the
// steady state costs two map lookups and no string building.
//
// The per-type size tables are plain data and need no atlas: the level takes a pomble's collision
// radius from GetScale, also in headless runs. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "src/model/PombleType.h"

namespace engine {
class Sprite;
}

namespace Quorbit {

class RedereRpriteLoader {
 public:
  static constexpr const char* ATLAS_NAME = "Rederer";
  static constexpr const char* SHIELD_SPRITE_NAME = "ShieldedPomble";

  // Loads the atlas through the atlas manager and indexes its sprites by name, "(Clone)" removed.
  // An atlas that cannot be loaded is logged once and leaves the index empty: every GetSprite then
  // gives null, and start-up goes on.
  static engine::Task<> Init();

  // Null when the combination has no name or the atlas has no sprite of that name.
  static std::shared_ptr<engine::Sprite> GetSprite(PombleType type, std::int32_t healthStage, bool regrow,
                                                   bool fortified, bool camo);
  // The same for a pomble record (any record with type, regrow, fortified and camo).
  template <typename PombleRecord>
  static std::shared_ptr<engine::Sprite> GetSprite(const PombleRecord& pomble, std::int32_t healthStage) {
    return GetSprite(pomble.type, healthStage, pomble.regrow, pomble.fortified, pomble.camo);
  }
  // None for None and values outside the named types.
  static std::optional<std::string> GetSpriteName(PombleType type, std::int32_t healthStage, bool regrow,
                                                  bool fortified, bool camo);
  // "Regrow", "Fortified", "Camo" in that order for the flags set, no separators.
  static std::string GetAttributeString(bool regrow, bool fortified, bool camo);
  // Type in bits 0-5, camo 64, regrow 128, fortified 256, the stage shifted left by 9 (not masked).
  static std::uint32_t encode(PombleType type, std::int32_t healthStage, bool regrow, bool fortified, bool camo);
  static std::shared_ptr<engine::Sprite> GetShieldSprite();

  // Display scale of the type; 1 for None and any value outside the named types. Inline: a
  // pomble's collision radius asks it for every item a grid query walks.
  static float GetScale(PombleType type) {
    const auto v = static_cast<std::int32_t>(type);
    if (v < 1 || v > static_cast<std::int32_t>(kScales.size())) return 1.0f;
    return kScales[static_cast<std::size_t>(v - 1)];
  }
  // Scale of the glue overlay for the type; 0.9 for None and any value outside the named types.
  static float GetGlueScale(PombleType type);

  // How many sprites the atlas gave, and how many names have been built.
  static std::size_t SpriteCount();
  static std::size_t CachedNameCount();
  // Forgets the sprites and names (the atlas manager keeps its own load).
  static void ResetForTests();

 private:
  // Indexed by type value 1 to 17; every other value uses the fallback.
  static constexpr std::array<float, 17> kScales = {
      4.0f,  // Vuvi
      3.0f,  // Vez
      4.2f,  // Doze
      1.4f,  // Ceramic
      1.4f,  // Rainbow
      1.4f,  // Zebra
      1.4f,  // Lead
      1.4f,  // Purple
      1.4f,  // Black
      1.4f,  // White
      1.4f,  // Pink
      1.0f,  // Yellow
      1.0f,  // Green
      1.0f,  // Blue
      1.0f,  // Red
      1.0f,  // Golden
      1.4f,  // Powerup
  };
};

}  // namespace Quorbit

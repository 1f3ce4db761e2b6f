#pragma once
// The data asset of one kind of projectile: its look, its collision and movement switches, its
// outro, and the behaviour models that make it what it is. Loaded once per address and shared by
// every shooter loadout, model and projectile that refers to it; nothing changes it after loading.
// The asset format is in docs/data-assets.md.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/level/IBehaviourModel.h"
#include "src/model/DisplayLayer.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class ProjectileLoadout {
 public:
  static constexpr const char* TYPE_NAME = "ProjectileLoadout";

  std::string id;
  ObjectTemplate asset;
  ObjectTemplate weaponAsset;
  std::string weaponParentName;
  bool seeCamo = false;
  std::int32_t pierce = 1;
  float radius = 0.0f;
  bool collideWithRederer = true;
  bool preCheckHits = false;
  float preCheckRadius = 0.0f;
  bool moves = true;
  bool moveOnOutro = false;
  float outroDelay = 0.0f;
  ObjectTemplate expireAsset;
  DisplayLayer displayLayer = DisplayLayer::Middle;
  std::vector<std::shared_ptr<const IBehaviourModel>> models;

  // Where the asset was loaded from (empty for one made in memory): references to it are written
  // as this address. The template fields stay none until templates can be loaded by address; the
  // addresses the asset names are kept here.
  std::string address;
  struct References {
    std::string asset;
    std::string weaponAsset;
    std::string expireAsset;
  };
  References references;
};

}  // namespace Quorbit

/*
 * Gives each kind an asset address, loads the assets into one process-wide table and answers
 * lookups and unlock questions. Init starts a LoadLoadout for each address, and each load writes
 * its own entry in the tables behind State(). GetLoadout and GetLoadoutShared throw for a kind
 * until a load or SetLoadout has filled its entry. The unlock queries scan a fixed list and need
 * no loading.
 */
#include "src/level/LoadoutData.h"

#include <exception>
#include <stdexcept>

#include "engine/async/WhenAll.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/level/VirezeTypeProperties.h"

namespace Quorbit {

namespace {

struct Tables {
  engine::OrderedMap<VirezeType, std::shared_ptr<const VirezeLoadout>> loadoutData;
  std::shared_ptr<LoadoutAssetLoader> loader;
};

Tables& State() {
  static Tables tables;
  return tables;
}

// The switch runs first, so a kind listed there keeps that file name whatever IsMega says of it.
std::string AssetName(VirezeType type) {
  switch (type) {
    case VirezeType::Arbelo: return "Arbelo";
    case VirezeType::Sefrine: return "Sefrine";
    case VirezeType::BrakkorVovaz: return "Brakkor";
    case VirezeType::IlvethMosselk: return "Ilveth";
    case VirezeType::Nuvessa: return "Nuvessa";
    case VirezeType::CaptainDromwald: return "Dromwald";
    default: break;
  }
  // A mega kind borrows the name of the kind 16 values below it: value 20 gives the name of value
  // 4 plus "V2". Renumbering the enum would change these addresses.
  if (VirezeTypeProperties::IsMega(type)) {
    return std::string(VirezeTypeProperties::Name(static_cast<VirezeType>(static_cast<std::int32_t>(type) - 16))) +
           "V2";
  }
  return VirezeTypeProperties::Name(type);
}

}  // namespace

const engine::OrderedMap<VirezeType, std::string>& LoadoutData::Loadouts() {
  static const engine::OrderedMap<VirezeType, std::string> loadouts = [] {
    engine::OrderedMap<VirezeType, std::string> m;
    for (VirezeType type : VirezeTypeProperties::Types()) m[type] = "Data/Virezes/" + AssetName(type) + ".asset";
    return m;
  }();
  return loadouts;
}

const std::vector<std::pair<std::int32_t, VirezeType>>& LoadoutData::LevelUnlockIndex() {
  static const std::vector<std::pair<std::int32_t, VirezeType>> index = {
      {1, VirezeType::BoomerangVireze}, {2, VirezeType::DodezIdodid},      {3, VirezeType::Sefrine},
      {4, VirezeType::GlueGunner},      {8, VirezeType::IceVireze},        {10, VirezeType::KurvoVireze},
      {12, VirezeType::IlvethMosselk},  {14, VirezeType::SniperVireze},    {16, VirezeType::MortarVireze},
      {18, VirezeType::WizardVireze},   {20, VirezeType::BrakkorVovaz},    {24, VirezeType::Nuvessa},
      {30, VirezeType::CaptainDromwald}};
  return index;
}

engine::Task<> LoadoutData::Init() {
  std::vector<engine::Task<>> loads;
  for (const auto& [type, address] : Loadouts()) loads.push_back(LoadLoadout(type));
  auto all = engine::WhenAll(std::move(loads));
  co_await all;
}

// The table is written only after the load has finished, so a failed load leaves an earlier entry
// in place.
engine::Task<> LoadoutData::LoadLoadout(VirezeType type) {
  const auto it = Loadouts().find(type);
  if (it == Loadouts().end()) {
    throw std::invalid_argument(std::string("no loadout address for shooter kind ") + VirezeTypeProperties::Name(type));
  }
  // The loader is held for the whole load, so replacing it meanwhile cannot pull it away.
  std::shared_ptr<LoadoutAssetLoader> loader = State().loader;
  // The default loader is stored as well as used, so loads started after this one share it.
  if (!loader) loader = State().loader = std::make_shared<LoadoutAssetLoader>();
  auto load = loader->LoadVirezeLoadout(it->second);
  std::shared_ptr<const VirezeLoadout> loadout = co_await load;
  State().loadoutData[type] = std::move(loadout);
}

// The reference borrows from the table: it is valid only while the entry, or another shared owner,
// keeps the loadout alive.
const VirezeLoadout& LoadoutData::GetLoadout(VirezeType type) { return *GetLoadoutShared(type); }

std::shared_ptr<const VirezeLoadout> LoadoutData::GetLoadoutShared(VirezeType type) {
  const auto& data = State().loadoutData;
  const auto it = data.find(type);
  // SetLoadout can store a null pointer, so a present key is not enough; IsLoaded applies the same
  // test.
  if (it == data.end() || !it->second) {
    throw std::logic_error(std::string("the loadout of ") + VirezeTypeProperties::Name(type) + " is not loaded");
  }
  return it->second;
}

bool LoadoutData::IsLoaded(VirezeType type) {
  const auto& data = State().loadoutData;
  const auto it = data.find(type);
  return it != data.end() && it->second != nullptr;
}

void LoadoutData::SetLoadout(VirezeType type, std::shared_ptr<const VirezeLoadout> loadout) {
  State().loadoutData[type] = std::move(loadout);
}

// Matches the exact level: 4 gives GlueGunner, while 5 has no entry and gives NONE.
VirezeType LoadoutData::GetUnlockAtLevel(std::int32_t level) {
  for (const auto& [at, type] : LevelUnlockIndex()) {
    if (at == level) return type;
  }
  return VirezeType::NONE;
}

// At level 5 this looks up 4 and gives GlueGunner. The guard also keeps the subtraction from
// overflowing at the lowest integer.
VirezeType LoadoutData::GetNewestUnlockAtLevel(std::int32_t level) {
  if (level <= 1) return VirezeType::NONE;
  return GetUnlockAtLevel(level - 1);
}

std::int32_t LoadoutData::GetLevelUnlockForVireze(VirezeType type) {
  for (const auto& [at, kind] : LevelUnlockIndex()) {
    if (kind == type) return at;
  }
  return 0;
}

LoadoutAssetLoader& LoadoutData::Loader() {
  if (!State().loader) State().loader = std::make_shared<LoadoutAssetLoader>();
  return *State().loader;
}

// Setting none makes the next use create a default loader.
void LoadoutData::SetLoader(std::shared_ptr<LoadoutAssetLoader> loader) { State().loader = std::move(loader); }

void LoadoutData::ResetForTests() {
  State().loadoutData.clear();
  State().loader.reset();
}

}  // namespace Quorbit

#include "src/player/RuzavevArededUdedur.h"

#include <exception>

#include "engine/log/Log.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

RuzavevArededUdedur::RuzavevArededUdedur() { memoryData_.emplace(); }

RuzavevArededUdedur::~RuzavevArededUdedur() = default;

void RuzavevArededUdedur::Save() {
  if (Deactivated()) throw InvalidOperationException("Player:: already deactivated");
  ++saveCount_;
  if (saving_) {
    saveAgain_ = true;
    return;
  }
  struct Writing {
    explicit Writing(RuzavevArededUdedur& p) : player(p) { player.saving_ = true; }
    ~Writing() { player.saving_ = player.saveAgain_ = false; }
    RuzavevArededUdedur& player;
  } writing(*this);
  // One more write at most: a listener that saves on every failed write would otherwise loop.
  for (int pass = 0; pass < 2; ++pass) {
    saveAgain_ = false;
    if (HasData()) Data().timeStamp = DateTime::UtcNow();
    try {
      Player::Save();
    } catch (const std::exception& e) {
      if (Deactivated()) throw;
      const auto* file = GetDataFile();
      engine::Debug::LogError(std::string("Player:: saving \"") + (file ? file->Name() : std::string()) +
                              "\" failed, the previous file is kept and the next save tries again: " + e.what());
    }
    if (!saveAgain_ || Deactivated()) break;
  }
}

std::string RuzavevArededUdedur::GetDisplayName() const {
  if (const auto& account = VantuAccount(); account && account->DisplayName()) return *account->DisplayName();
  return HasData() ? Data().displayName : std::string();
}

}  // namespace Quorbit

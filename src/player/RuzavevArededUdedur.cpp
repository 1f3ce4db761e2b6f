#include "src/player/RuzavevArededUdedur.h"

#include <exception>

#include "engine/log/Log.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/Exceptions.h"
#include "src/player/files/File.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

RuzavevArededUdedur::RuzavevArededUdedur() : data_(std::make_unique<PlayerProfileData>()), profile_(data_.get()) {}

RuzavevArededUdedur::RuzavevArededUdedur(std::unique_ptr<DataFile> dataFile) : dataFile_(std::move(dataFile)) {
  if (!dataFile_) throw ArgumentNullException("dataFile", "dataFile can't be null");
  if (!dataFile_->Content) dataFile_->Content.emplace();
  // The content stays engaged for the player's life, so the profile's address never changes.
  profile_ = &*dataFile_->Content;
}

RuzavevArededUdedur::~RuzavevArededUdedur() = default;

void RuzavevArededUdedur::Save() {
  if (deactivated_) throw InvalidOperationException("Player:: already deactivated");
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
    profile_->timeStamp = DateTime::UtcNow();
    WriteDataFile();
    if (!saveAgain_ || deactivated_) break;
  }
}

void RuzavevArededUdedur::WriteDataFile() {
  if (!dataFile_) return;
  try {
    dataFile_->Save();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Player:: saving \"") + dataFile_->Name() +
                            "\" failed, the previous file is kept and the next save tries again: " + e.what());
  }
}

void RuzavevArededUdedur::Deactivate() { deactivated_ = true; }

std::string RuzavevArededUdedur::GetDisplayName() const { return profile_->displayName; }

}  // namespace Quorbit

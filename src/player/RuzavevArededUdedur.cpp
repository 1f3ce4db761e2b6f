#include "src/player/RuzavevArededUdedur.h"

#include "src/foundation/DateTime.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

RuzavevArededUdedur::RuzavevArededUdedur() : data_(std::make_unique<PlayerProfileData>()) {}
RuzavevArededUdedur::~RuzavevArededUdedur() = default;

void RuzavevArededUdedur::Save() {
  data_->timeStamp = DateTime::UtcNow();
  ++saveCount_;
}

std::string RuzavevArededUdedur::GetDisplayName() const { return data_->displayName; }

}  // namespace Quorbit

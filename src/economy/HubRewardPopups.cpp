/*
 * Registers a factory for each popup interface; every call makes a new concrete popup and hands
 * over its ownership.
 */
#include "src/economy/HubRewardPopups.h"

#include <memory>

#include "src/economy/DailyRewardUI.h"
#include "src/economy/PombletoniumPopup.h"

namespace Quorbit {

void RegisterHubRewardPopups() {
  IDailyRewardUI::Register([] { return std::make_unique<DailyRewardUI>(); });
  IPombletoniumPopup::Register([] { return std::make_unique<PombletoniumPopup>(); });
}

}  // namespace Quorbit

#pragma once
// The save-data conflict screen: the component the root view adds to its hidden "DataConflict"
// panel. It shows both saves side by side (date, level, scene items, coins, gems, which one is
// the latest) and lets the player keep one: the local copy keeps the current screen, the cloud
// copy returns to the title. A copy that could not be read shows its half without figures, and the
// other half carries the latest-save marker. However the answered sync ends, the indicator and
// the panel go; a failure is logged. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/scene/Behaviour.h"
#include "src/foundation/DateTime.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/sdk/ConflictRecords.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class DataConflictResolver : public engine::Behaviour {
 public:
  using Conflict = Tessaro::Players::DataConflict<PlayerProfileData>;

  void Awake() override;
  void OnDestroy() override;

  // Keeps the conflict (a second one replaces the first), fills both halves and shows the panel.
  // The text function is not used: the player chooses between the two records.
  void ShowConflict(std::shared_ptr<Conflict> conflict, std::function<std::string()> getLocalBinary = {});
  void ShowData(const std::optional<PlayerProfileData>& data, engine::Transform* half, const std::string& headingKey,
                bool latest);
  // The two "OKButton" actions (fire and forget).
  void UseLocal();
  void UseRemote();
  engine::Task<> UseLocalAsync();
  engine::Task<> UseRemoteAsync();

  // The props bought beyond the starting object, over every scene of every theme.
  static std::int32_t CountSceneItems(const PlayerProfileData& data);
  // The general short date and time ("g") of the device culture: month/day/year hours:minutes.
  static std::string FormatGeneralDate(const DateTime& time);

  const std::shared_ptr<Conflict>& conflict() const { return conflict_; }
  engine::Transform* local = nullptr;
  engine::Transform* remote = nullptr;

 private:
  // The choice's sync, then the indicator and the panel down whatever happened.
  engine::Task<bool> Answer(bool useRemote);

  std::shared_ptr<Conflict> conflict_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit

#pragma once
// What the player layer asks of the screens, which it never includes: texts, the session-issue
// popup, the loading curtain, unloading the level, navigation and the data-conflict screen. The
// root view implements it and hands it to the player service when it adds the service; tests use
// a recording fake. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/sdk/ConflictRecords.h"

namespace Quorbit {

class IPlayerUi {
 public:
  using Action = std::function<void()>;
  using Conflict = Tessaro::Players::DataConflict<PlayerProfileData>;

  virtual ~IPlayerUi() = default;

  // The localized text of a key (the key itself when it has none).
  virtual std::string GetText(const std::string& key) = 0;
  // The session-issue popup: two buttons, or one (no cancel action, the cancel text cleared).
  virtual void InitSessionIssuePopup(const std::string& title, const std::string& description,
                                     const std::string& okayText, const std::string& cancelText, Action onClickedOkay,
                                     Action onClickedCancel) = 0;
  virtual void InitSessionIssuePopup(const std::string& title, const std::string& description,
                                     const std::string& okayText, Action onClickedOkay) = 0;
  // The full-screen loading curtain in and out; each ends when the curtain has moved.
  virtual engine::Task<> OnLoadIn() = 0;
  virtual engine::Task<> OnLoadOut() = 0;
  virtual void UnloadLevel() = 0;
  virtual engine::Task<> GotoAddress(std::string address, bool addToBackQueue) = 0;
  // Shows the conflict on the data-conflict screen, which answers it.
  virtual void ShowDataConflict(std::shared_ptr<Conflict> conflict, std::function<std::string()> getLocalBinary) = 0;
};

}  // namespace Quorbit

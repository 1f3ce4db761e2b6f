/*
 * Shows the two saves of a profile conflict side by side and carries out the player's choice.
 * ShowConflict keeps the conflict, decides which half is marked as latest and fills each half
 * through ShowData. A tap on either "OKButton" runs Answer, which awaits the chosen sync under the
 * small loading indicator and then hides the panel. Only the remote choice goes on to unload the
 * level and open the title. Awake must have found the two halves before ShowConflict can fill
 * them.
 */
#include "src/shell/root/DataConflictResolver.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/ThemeList.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Child names under each half that ShowData shows or hides together, so a half without a record
// doesn't display leftover figures.
const char* const kFigureRows[] = {"Date",         "DateAmount",        "PuzzleLevel",
                                   "PuzzleLevelAmount", "SceneItemsAmount", "VirezeMoney",
                                   "VirezeMoneyAmount", "Rederertones",     "RederertonesAmount"};

// Without a manager the key itself becomes the visible text, so the panel can still be filled.
std::string Text(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : key;
}

std::string Number(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

void SetText(engine::Transform* under, const char* name, const std::string& value) {
  if (!under) return;
  if (auto* text = FindUtil::Child<engine::Text>(under, name, true)) text->SetText(value);
}

void SetShown(engine::Transform* under, const char* name, bool shown) {
  if (!under) return;
  if (engine::Transform* child = FindUtil::Child(under, name, true)) child->gameObject()->SetActive(shown);
}

// Rethrowing is how the message is read from the stored exception. The pointer must not be null,
// which is why Answer calls this only when something was caught.
void LogFailure(const char* what, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("DataConflictResolver:: ") + what + " failed: " + e.what());
  } catch (...) {
    engine::Debug::LogError(std::string("DataConflictResolver:: ") + what + " failed");
  }
}

}  // namespace

void DataConflictResolver::Awake() {
  engine::Transform* panel = transform();
  local = FindUtil::Child(panel, "Local", true);
  remote = FindUtil::Child(panel, "Remote", true);
  // The button actions hold this weakly because they may outlive the component; once OnDestroy
  // drops alive_, a tap does nothing.
  std::weak_ptr<const int> life = alive_;
  if (local) UiUtil::AttachClick(local, "OKButton", [this, life] {
    if (!life.expired()) UseLocal();
  });
  if (remote) UiUtil::AttachClick(remote, "OKButton", [this, life] {
    if (!life.expired()) UseRemote();
  });
}

void DataConflictResolver::OnDestroy() { alive_.reset(); }

std::int32_t DataConflictResolver::CountSceneItems(const PlayerProfileData& data) {
  std::int32_t count = 0;
  // Walks the theme list rather than the purchases, so a purchased scene that no theme lists isn't
  // counted.
  for (const auto& [theme, scenes] : ThemeList::completeList()) {
    for (const auto& scene : scenes) {
      const auto found = data.purchasedProps.find(scene);
      // One entry per scene is left out as the starting object: scenes holding 4 and 2 props give
      // 3 + 1 = 4, and a scene with no record adds nothing.
      if (found != data.purchasedProps.end()) count += static_cast<std::int32_t>(found->second.size()) - 1;
    }
  }
  return count;
}

std::string DataConflictResolver::FormatGeneralDate(const DateTime& time) {
  char buffer[32];
  // Month, day, hour and minute are zero-padded to two digits: 7 March 2024, 9:05 becomes
  // "03/07/2024 09:05".
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d", time.Month(), time.Day(), time.Year(), time.Hour(),
                time.Minute());
  return buffer;
}

void DataConflictResolver::ShowConflict(std::shared_ptr<Conflict> conflict, std::function<std::string()>) {
  if (!conflict) return;
  conflict_ = std::move(conflict);
  const auto& localData = conflict_->LocalData;
  const auto& remoteData = conflict_->RemoteData;
  bool latest = false;
  if (localData && remoteData) {
    // Equal stamps count the cloud copy as the latest.
    latest = localData->timeStamp > remoteData->timeStamp;
  } else {
    // One copy missing: the one that exists is the one to mark.
    latest = localData.has_value();
  }
  ShowData(localData, local, "DataConflictLocal", latest);
  // At most one half is marked. The has_value check matters when both copies are missing: latest
  // is then false, and without the check the empty remote half would be marked.
  ShowData(remoteData, remote, "DataConflictRemote", !latest && remoteData.has_value());
  gameObject()->SetActive(true);
}

void DataConflictResolver::ShowData(const std::optional<PlayerProfileData>& data, engine::Transform* half,
                                    const std::string& headingKey, bool latest) {
  if (engine::Transform* top = FindUtil::Child(transform(), "TopInfo", true)) SetText(top, "Title", Text("DataConflictTitle"));
  if (!half) return;
  SetText(half, "Title", Text(headingKey));
  if (engine::Transform* ok = FindUtil::Child(half, "OKButton", true)) SetText(ok, "Text", Text("DataConflictUse"));
  SetText(half, "SaveText", Text("LatestSave"));
  // Runs before the early return below, so a missing copy still gets its heading and button while
  // its figure rows are hidden.
  for (const char* row : kFigureRows) SetShown(half, row, data.has_value());
  SetShown(half, "LatestSave", latest);
  if (!data) return;
  SetText(half, "DateAmount", FormatGeneralDate(data->timeStamp));
  SetText(half, "PuzzleLevelAmount", Number(data->levelIndex));
  SetText(half, "VirezeMoneyAmount", Number(data->virezeMoney));
  SetText(half, "RederertonesAmount", Number(data->redereRtones));
  SetText(half, "SceneItemsAmount", Number(CountSceneItems(*data)));
}

// Both callers check conflict_ first, since it is dereferenced here without a test. The result is
// false when the sync throws as well as when it reports failure.
engine::Task<bool> DataConflictResolver::Answer(bool useRemote) {
  std::weak_ptr<const int> life = alive_;
  // Its own reference keeps the record alive through the await, even if ShowConflict replaces
  // conflict_ meanwhile.
  std::shared_ptr<Conflict> conflict = conflict_;
  UI* ui = UI::instance;
  if (ui) ui->MiniLoad(true);
  bool ok = false;
  std::exception_ptr failure;
  try {
    auto choosing = useRemote ? conflict->UseRemote() : conflict->UseLocal();  // named first: see Task.h
    ok = co_await choosing;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogFailure(useRemote ? "keeping the cloud copy" : "keeping the local copy", failure);
  if (!ok && !failure) engine::Debug::LogError("DataConflictResolver:: the sync after the choice did not complete");
  // The root view and this panel may have gone meanwhile.
  if (UI::instance == ui && ui) ui->MiniLoad(false);
  if (!life.expired()) {
    // A newer conflict that arrived during the sync is left in place.
    if (conflict_ == conflict) conflict_.reset();
    gameObject()->SetActive(false);
  }
  co_return ok;
}

engine::Task<> DataConflictResolver::UseLocalAsync() {
  if (!conflict_) co_return;
  auto answering = Answer(false);  // named first: see Task.h
  co_await answering;
}

// The result of Answer is not consulted. The root view is remembered before the wait so that a
// different one is not navigated afterwards.
engine::Task<> DataConflictResolver::UseRemoteAsync() {
  if (!conflict_) co_return;
  UI* ui = UI::instance;
  auto answering = Answer(true);  // named first: see Task.h
  co_await answering;
  // The profile is now the cloud copy (or the sync failed): back to the title either way.
  if (UI::instance != ui || !ui) co_return;
  ui->UnloadLevel();
  auto navigating = ui->GotoAddress("+Title", false);  // named first: see Task.h
  co_await navigating;
}

void DataConflictResolver::UseLocal() { UseLocalAsync().Forget(); }
void DataConflictResolver::UseRemote() { UseRemoteAsync().Forget(); }

}  // namespace Quorbit

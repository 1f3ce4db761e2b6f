/*
 * Drives the loading scene: Init loads it and finds its bar and button, the override calls write
 * to the bar, and the two confirm calls put up the button and suspend until it is pressed. Both
 * confirm calls end in the same click wait, which also restores the bar. Init must have finished
 * before ConfirmDownload or Destroy is used, while the override calls do nothing as long as there
 * is no bar.
 */
#include "src/shell/startup/ApplicationInitScreen.h"

#include <memory>
#include <stdexcept>

#include "engine/async/Delay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/assets/DataFileError.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/shell/startup/LoadBar.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

engine::Task<> ApplicationInitScreen::Init(engine::Transform* /*container*/) {
  auto loading = ResourceLoader::LoadSceneAsync(kSceneName, engine::LoadSceneMode::Additive);  // named first: see Task.h
  sceneInst = co_await loading;
  loadBar = FindUtil::FindComponentInScene<LoadBar>(sceneInst.Scene(), "LoadBar", true);
  downloadButton = FindUtil::FindComponentInScene<RedererBallButton>(sceneInst.Scene(), "DownloadButton", true);
  // The lookups have logged what is missing; without either the loading screen cannot work, and
  // the scene's file is at fault.
  if (!sceneInst.Scene().IsValid())
    throw DataFileError::ForAddress(kSceneName, "the loading screen's scene does not load");
  // From here on a missing part is reported as a fault of the scene's data file, which the
  // start-up sequence treats as final instead of offering a retry.
  if (!loadBar) throw DataFileError::ForAddress(kSceneName, "no \"LoadBar\" in the loading screen");
  if (!downloadButton) throw DataFileError::ForAddress(kSceneName, "no \"DownloadButton\" in the loading screen");
  // Overwrites whatever progress and text the scene was saved with, so the bar starts empty.
  loadBar->SetProgress(0.0f);
  loadBar->SetMessage("");
}

void ApplicationInitScreen::OverrideProgress(float progress) {
  if (loadBar) loadBar->SetProgress(progress);
}

void ApplicationInitScreen::OverrideLoadingMessage(const std::string& loadingMessage) {
  if (loadBar) loadBar->SetMessage(loadingMessage);
}

// The factor is 2^-20, so 5242880 bytes give 5.0. The float conversion rounds large counts, which
// is fine for a displayed size only.
float ApplicationInitScreen::Megabytes(std::int64_t bytes) { return static_cast<float>(bytes) * 9.5367431640625e-7f; }

engine::Task<> ApplicationInitScreen::ConfirmDownload(std::int64_t bytes) {
  engine::GameObject* barParent = nullptr;
  // The bar's parent is switched off rather than the bar, so everything else under that parent
  // disappears with it. Without a parent nothing is hidden.
  if (loadBar && loadBar->transform()->parent()) barParent = loadBar->transform()->parent()->gameObject();
  if (barParent) barParent->SetActive(false);
  downloadButton->gameObject()->SetActive(true);
  if (auto* message = FindUtil::Child<engine::Text>(downloadButton.Get(), "DownloadMessage", true)) {
    if (auto* loc = LocalizationManager::Instance()) {
      const std::string size = loc->FormatFloat(Megabytes(bytes), "N2");
      message->SetText(loc->FormatWith("DownloadDescription", size));
    }
  }
  auto waiting = AwaitClick(barParent);  // named first: see Task.h
  co_await waiting;
}

// Unlike the download question this leaves the bar visible, so a failure message written there can
// be read next to the button. Without a button it returns at once, which a caller would take for a
// press; CanRetry tells the two apart.
engine::Task<> ApplicationInitScreen::ConfirmRetry(std::string label) {
  if (!downloadButton) co_return;
  engine::GameObject* barParent = nullptr;
  if (loadBar && loadBar->transform()->parent()) barParent = loadBar->transform()->parent()->gameObject();
  downloadButton->gameObject()->SetActive(true);
  if (auto* message = FindUtil::Child<engine::Text>(downloadButton.Get(), "DownloadMessage", true))
    message->SetText(std::move(label));
  auto waiting = AwaitClick(barParent);  // named first: see Task.h
  co_await waiting;
}

engine::Task<> ApplicationInitScreen::AwaitClick(engine::GameObject* barParent) {
  // Shared with the click action, which stays on the button afterwards.
  auto clicked = std::make_shared<bool>(false);
  // Each wait adds another action with its own flag. Actions from earlier waits only set flags
  // nobody reads any more, so an old press cannot end a new wait.
  downloadButton->onClick().Add([clicked] { *clicked = true; });
  // Checks the flag once per frame, so the wait ends on the first resume after the press.
  while (!*clicked) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
  if (downloadButton) downloadButton->gameObject()->SetActive(false);
  if (barParent) barParent->SetActive(true);
}

engine::Task<> ApplicationInitScreen::Destroy() {
  auto unloading = ResourceLoader::UnloadSceneAsync(sceneInst);  // named first: see Task.h
  co_await unloading;
  loadBar = nullptr;
  downloadButton = nullptr;
}

}  // namespace Quorbit

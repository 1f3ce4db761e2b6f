/*
 * Binds a row of optional navigation buttons to their handlers, then shows, gates and marks them
 * with pips. Init looks the buttons up by name and keeps references that the other methods test
 * before use, so it has to run first. Pip updates combine the player's profile, the root view's
 * pip handler and the ad handler. They are computed only when UpdatePips is called, so a change in
 * that data shows at the next call.
 */
#include "src/shell/hub/MainMenuButtonGroup.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "src/foundation/FindUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

namespace {

// One row of Init's lookup table. The pointers lead to members and to Init's own by-value
// parameters, so a row must not outlive that call. A null pip marks a button that has none.
struct Binding {
  const char* name;
  engine::Ref<RedererBallButton>* button;
  engine::Ref<engine::Transform>* pip;
  MainMenuButtonGroup::Action* action;
};

// The store's bonus placement; the handler names only the placements the level uses so far.
constexpr auto kInStoreBonus = static_cast<GoogleMobileAdsHandler::RewardedAdType>(4);

void SetPip(engine::Transform* pip, bool on) {
  if (pip) pip->gameObject()->SetActive(on);
}

}  // namespace

void MainMenuButtonGroup::Init(engine::Transform* container, Action onWikiClicked, Action onThemesClicked,
                               Action onHomeClicked, Action onSceneStoreClicked, Action onStoreClicked,
                               std::shared_ptr<GoogleMobileAdsHandler> handler) {
  adHandler = std::move(handler);
  Binding rows[] = {
      {"WikiButton", &wikiButton, &wikiButtonPip, &onWikiClicked},
      {"ThemesButton", &themeButton, &themeButtonPip, &onThemesClicked},
      {"HomeButton", &homeButton, nullptr, &onHomeClicked},
      {"SceneStoreButton", &sceneStoreButton, &sceneStoreButtonPip, &onSceneStoreClicked},
      {"StoreButton", &storeButton, &storeButtonPip, &onStoreClicked},
  };
  for (Binding& row : rows) {
    engine::Transform* found = container ? FindUtil::Child(container, row.name, false) : nullptr;
    RedererBallButton* button = found ? found->gameObject()->GetComponent<RedererBallButton>() : nullptr;
    // A null container, a missing child and a child without the button component all end here,
    // leaving that button's reference and pip untouched.
    if (!button) continue;
    *row.button = button;
    // An empty handler is not added, so the button stays bound but a click has nothing from this
    // row to call.
    if (*row.action) button->onClick().Add(std::move(*row.action));
    if (row.pip) *row.pip = FindUtil::Child(found, "Pip", false);
  }
}

void MainMenuButtonGroup::Reveal() {
  for (auto* button : {&wikiButton, &themeButton, &homeButton, &sceneStoreButton, &storeButton})
    if (RedererBallButton* b = button->Get()) b->gameObject()->SetActive(true);
}

void MainMenuButtonGroup::HideButtons() {
  for (auto* button : {&wikiButton, &themeButton, &homeButton, &sceneStoreButton, &storeButton})
    if (RedererBallButton* b = button->Get()) b->gameObject()->SetActive(false);
}

void MainMenuButtonGroup::SetClickOption(std::int32_t clickOption) {
  const std::pair<engine::Ref<RedererBallButton>*, UIClickOptions> rows[] = {
      {&wikiButton, UIClickOptions::Wiki},       {&themeButton, UIClickOptions::Themes},
      {&homeButton, UIClickOptions::Home},       {&sceneStoreButton, UIClickOptions::SceneStore},
      {&storeButton, UIClickOptions::Store},
  };
  // The mask goes in as the option, so all its bits must lie within the button's single bit. Mask
  // 0 enables every button, 16 only Home and 1 none; 48 (Home and SceneStore) enables neither,
  // because 48 & 16 is 16, not 48.
  for (const auto& [button, bit] : rows)
    if (RedererBallButton* b = button->Get()) b->SetInteractable(CanClick(clickOption, ToMask(bit)));
}

void MainMenuButtonGroup::UpdatePips() {
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  // Null while the root view or its handler is absent; the theme and scene store pips then switch
  // off, while the other two do not depend on it.
  const IPipHandler* pips = UI::instance && UI::instance->pipHandler ? UI::instance->pipHandler.get() : nullptr;
  if (engine::Transform* pip = themeButtonPip.Get()) {
    SetPip(pip, pips && (pips->IsAnySceneRewardAvailable(true) || pips->IsAnyScenePropAvailableForPurchase(true) ||
                         pips->IsAnySceneAvailableToUnlock()));
  }
  if (engine::Transform* pip = sceneStoreButtonPip.Get()) {
    SetPip(pip, pips && data.levelIndex != 4 &&
                    pips->IsScenePropAvailableForPurchase(data.activeTheme, data.activeScene, false));
  }
  // Lit from level index 5 while fewer entries are claimed than seen: 3 seen and 2 claimed light
  // it, 3 and 3 do not. Only the counts are compared.
  if (engine::Transform* pip = wikiButtonPip.Get())
    SetPip(pip, data.levelIndex >= 5 && data.claimedDedorezizizaEntries.size() < data.seenDedorezizizaEntries.size());
  if (engine::Transform* pip = storeButtonPip.Get()) {
    SetPip(pip, data.levelIndex >= 5 && !data.HasClaimedAdWatchPrize() && adHandler &&
                    adHandler->IsRewardedAdLoaded(kInStoreBonus));
  }
}

}  // namespace Quorbit

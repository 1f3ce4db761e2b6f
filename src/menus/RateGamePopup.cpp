/*
 * Asks the player to rate the game and writes the answer into the profile. Init binds the panel
 * and its buttons and has to come first: without a panel, Show returns false and Reveal does
 * nothing. Yes and No both set neverShowRatingPrompt, Later leaves that flag alone, and all three
 * hide the panel.
 */
#include "src/menus/RateGamePopup.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/menus/MenuTexts.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

void RateGamePopup::Init(engine::Transform* container) {
  panel = container ? container->gameObject() : nullptr;
  if (!container) return;
  // The click handlers capture this and may outlive the popup; once the token has expired, a late
  // click does nothing.
  std::weak_ptr<const int> alive = alive_;
  auto bind = [this, alive](void (RateGamePopup::*answer)()) {
    return [this, alive, answer] {
      if (!alive.expired()) (this->*answer)();
    };
  };
  // Tapping the background or the close button counts as postponing, not as refusing.
  for (const char* later : {"CloseBg", "Close", "LaterButton"}) UiUtil::AttachClick(container, later, bind(&RateGamePopup::Later));
  UiUtil::AttachClick(container, "NoButton", bind(&RateGamePopup::No));
  UiUtil::AttachClick(container, "YesButton", bind(&RateGamePopup::Yes));
}

bool RateGamePopup::IsShown() const { return panel && panel->activeInHierarchy(); }

bool RateGamePopup::Show() {
  if (!panel) return false;
  Reveal();
  return true;
}

void RateGamePopup::Reveal() {
  engine::GameObject* go = panel.Get();
  if (!go) return;
  // Texts are set on each reveal, before activation, so the panel does not appear with stale ones.
  LocalizeTexts(go->transform(), {{"Title", "RateTitle"},
                                  {"Description", "RateDescription"},
                                  {"YesButton/Text", "RateYes"},
                                  {"NoButton/Text", "RateNo"},
                                  {"LaterButton/Text", "RateLater"}});
  go->SetActive(true);
}

void RateGamePopup::Hide() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

// True means the back press was used up here, with the same effect as Later.
bool RateGamePopup::OnGoBack() {
  if (!IsShown()) return false;
  Later();
  return true;
}

void RateGamePopup::Yes() {
  engine::Application::OpenURL(kStorePagePrefix + engine::Application::identifier());
  // Set whether or not the store page opened, as OpenURL's outcome is not checked.
  if (player) player->Data().neverShowRatingPrompt = true;
  Hide();
}

void RateGamePopup::No() {
  if (player) player->Data().neverShowRatingPrompt = true;
  Hide();
}

void RateGamePopup::Later() {
  Hide();
  if (player) player->Data().lastSeenRatingPrompt = 0;
}

}  // namespace Quorbit

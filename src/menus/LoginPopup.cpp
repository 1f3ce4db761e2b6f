/*
 * Runs the login invitation as two layers, the popup panel and the account page that Confirm
 * opens. webviewCanceller links them: it is set while a page is open, and once it is cleared or
 * replaced, the ConfirmAsync that set it leaves the popup alone when it resumes. Init must come
 * first, since Show returns false without a panel.
 */
#include "src/menus/LoginPopup.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

LoginPopup::LoginPopup() = default;

// alive_ is dropped before the cancellation, which may resume ConfirmAsync at once; it then finds
// its handle expired and returns without touching the object being destroyed.
LoginPopup::~LoginPopup() {
  alive_.reset();
  CancelWebviewIfOpen();
}

void LoginPopup::Init(engine::Transform* container) {
  if (!container) return;
  panel = container->gameObject();
  std::weak_ptr<const int> life = alive_;
  auto guarded = [this, life](void (LoginPopup::*action)()) {
    return [this, life, action] {
      if (!life.expired()) (this->*action)();
    };
  };
  UiUtil::AttachClick(container, "CloseBg", guarded(&LoginPopup::Close));
  UiUtil::AttachClick(container, "Close", guarded(&LoginPopup::Close));
  UiUtil::AttachClick(container, "ConfirmButton", guarded(&LoginPopup::Confirm));
  if (engine::Transform* reward = FindUtil::Child(container, "Reward", true))
    loginReward = FindUtil::Child<engine::Text>(reward, "Text", true);
}

bool LoginPopup::Show() {
  if (!panel) return false;
  Reveal();
  return true;
}

// The amount is read on each reveal. Without settings it is 0; without a localization manager 1500
// shows as plain "1500".
void LoginPopup::Reveal() {
  if (engine::Text* text = loginReward.Get()) {
    const auto sku = SkuSettings::Instance();
    const std::int32_t amount = sku ? sku->rewards.loginReward : 0;
    LocalizationManager* manager = LocalizationManager::Instance();
    text->SetText(manager ? manager->FormatInt(amount, "N0") : std::to_string(amount));
  }
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
}

bool LoginPopup::IsShown() const {
  engine::GameObject* go = panel.Get();
  return go && go->activeSelf();
}

void LoginPopup::Confirm() { ConfirmAsync().Forget(); }

engine::Task<> LoginPopup::ConfirmAsync() {
  if (engine::Application::isEditor()) {
    engine::Debug::Log("webview isn't available in the editor");
    co_return;
  }
  UI* ui = UI::instance;
  if (!ui) co_return;
  // A second confirm closes the earlier page first, so a single canceller is enough.
  CancelWebviewIfOpen();
  auto source = std::make_shared<engine::CancellationTokenSource>();
  webviewCanceller = source;
  std::weak_ptr<const int> life = alive_;
  auto showing = ui->ShowWebviewTillClosed(player, source->Token());  // named first: see Task.h
  co_await showing;
  // The popup may have gone, or a newer page opened, while this one was shown.
  if (life.expired() || webviewCanceller != source) co_return;
  Close();
}

void LoginPopup::Close() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  CancelWebviewIfOpen();
}

void LoginPopup::CancelWebviewIfOpen() {
  if (!webviewCanceller) return;
  // Forgotten first: the cancellation may run code that opens the next page.
  auto source = std::move(webviewCanceller);
  webviewCanceller.reset();
  source->Cancel();
}

// With a page open, the first press cancels it; ConfirmAsync resumes, finds webviewCanceller
// changed and keeps the popup. The second press closes the popup, and a third returns false.
bool LoginPopup::OnGoBack() {
  if (webviewCanceller) {
    CancelWebviewIfOpen();
    return true;
  }
  if (IsShown()) {
    Close();
    return true;
  }
  return false;
}

}  // namespace Quorbit

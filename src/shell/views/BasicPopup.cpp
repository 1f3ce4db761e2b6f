/*
 * Connects popup objects of a view to localized texts and button actions. Init has to come first:
 * it finds the child objects and attaches the clicks, and until then the setters have nothing to
 * act on. Show then activates the box, fills it and stores the action that Okay runs before
 * closing; the other buttons close without running it. InternetPopup follows the same pattern with
 * a fixed panel that is only shown and hidden.
 */
#include "src/shell/views/BasicPopup.h"

#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Accepts null, so a popup lacking an optional child, such as the cancel button, still works.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Translates at the moment of the call; a later change of language shows only once the text is set
// again.
void SetText(const engine::Ref<engine::Text>& text, const std::string& key) {
  if (engine::Text* t = text.Get()) t->SetText(LocalizedText(key));
}

engine::Text* TextChildOf(engine::GameObject* button) {
  return button ? FindUtil::Child<engine::Text>(button->transform(), "Text") : nullptr;
}

}  // namespace

std::string LocalizedText(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : key;
}

void BasicPopup::Init(engine::Transform* popupContainer) {
  container = popupContainer;
  title = FindUtil::Child<engine::Text>(popupContainer, "Title");
  description = FindUtil::Child<engine::Text>(popupContainer, "Description");
  // The click actions capture a raw this, so each checks this token before touching the popup.
  std::weak_ptr<const int> life = alive_;
  auto close = [this, life] {
    if (!life.expired()) Close();
  };
  UiUtil::AttachClick(popupContainer, "CloseBg", close);
  UiUtil::AttachClick(popupContainer, "Close", close);
  RedererBallButton* cancelButton = UiUtil::AttachClick(popupContainer, "Cancel", close);
  RedererBallButton* okayButton = UiUtil::AttachClick(popupContainer, "Okay", [this, life] {
    if (!life.expired()) Okay();
  });
  // The button objects are kept as well as their labels, because hiding a button means
  // deactivating the whole object.
  cancel = cancelButton ? cancelButton->gameObject() : nullptr;
  okay = okayButton ? okayButton->gameObject() : nullptr;
  cancelText = TextChildOf(cancel.Get());
  okayText = TextChildOf(okay.Get());
}

void BasicPopup::Show(const std::string& titleKey, const std::string& descriptionKey, const std::string& okKey,
                      const std::string& cancelKey, std::function<void()> okAction) {
  if (engine::Transform* c = container.Get()) c->gameObject()->SetActive(true);
  SetTitle(titleKey);
  SetDescription(descriptionKey);
  SetOkay(okKey);
  // Set one way or the other on each Show, because the same popup is reused and may still be in
  // the state of its last message.
  if (cancelKey.empty())
    HideCancel();
  else
    ShowCancel(cancelKey);
  // Replaced even by an empty action, so an earlier message's action cannot run for this one.
  OnOk = std::move(okAction);
}

void BasicPopup::SetTitle(const std::string& titleKey) { SetText(title, titleKey); }
void BasicPopup::SetDescription(const std::string& descriptionKey) { SetText(description, descriptionKey); }

void BasicPopup::SetOkay(const std::string& okKey) {
  SetText(okayText, okKey);
  SetShown(okay.Get(), true);
}

void BasicPopup::ShowCancel(const std::string& cancelKey) {
  SetText(cancelText, cancelKey);
  SetShown(cancel.Get(), true);
}

void BasicPopup::HideCancel() { SetShown(cancel.Get(), false); }

void BasicPopup::Okay() {
  // Taken before the action runs: if the action destroys the popup, alive_ is no longer readable,
  // but this local copy still tells whether Close may be called.
  std::weak_ptr<const int> life = alive_;
  if (OnOk) {
    // A copy: the action may replace OnOk (a new Show) or end the popup's owner.
    auto action = OnOk;
    action();
  }
  if (!life.expired()) Close();
}

void BasicPopup::Close() {
  if (engine::Transform* c = container.Get()) c->gameObject()->SetActive(false);
}

void InternetPopup::Init(engine::Transform* popupContainer) {
  // A null container leaves the panel empty, and Reveal and Close then do nothing.
  panel = popupContainer ? popupContainer->gameObject() : nullptr;
  std::weak_ptr<const int> life = alive_;
  auto close = [this, life] {
    if (!life.expired()) Close();
  };
  UiUtil::AttachClick(popupContainer, "CloseBg", close);
  UiUtil::AttachClick(popupContainer, "Close", close);
}

void InternetPopup::Reveal() { SetShown(panel.Get(), true); }
void InternetPopup::Close() { SetShown(panel.Get(), false); }

}  // namespace Quorbit

#pragma once
// A generic message box over a popup object of the view that owns it: localized title,
// description, okay and an optional cancel button. Children: "Title", "Description", buttons
// "Okay" and "Cancel" (each with a "Text" child), "Close" and the background "CloseBg".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace Quorbit {

class BasicPopup {
 public:
  BasicPopup() = default;
  BasicPopup(const BasicPopup&) = delete;
  BasicPopup& operator=(const BasicPopup&) = delete;

  void Init(engine::Transform* popupContainer);
  // Shows the popup; an empty cancel key hides the cancel button. okAction may be empty.
  void Show(const std::string& titleKey, const std::string& descriptionKey, const std::string& okKey,
            const std::string& cancelKey, std::function<void()> okAction);
  void SetTitle(const std::string& titleKey);
  void SetDescription(const std::string& descriptionKey);
  void SetOkay(const std::string& okKey);
  void ShowCancel(const std::string& cancelKey);
  void HideCancel();
  // Runs OnOk (if set), then closes, unless OnOk destroyed the popup.
  void Okay();
  // Hides the popup; OnOk is kept until the next Show.
  void Close();

  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::GameObject> cancel;
  engine::Ref<engine::Text> cancelText;
  engine::Ref<engine::GameObject> okay;
  engine::Ref<engine::Text> okayText;
  std::function<void()> OnOk;

 private:
  // Button actions hold this weakly: a click after the popup is gone does nothing.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The root view's panel saying that an internet connection is required.
class InternetPopup {
 public:
  void Init(engine::Transform* popupContainer);
  void Reveal();
  void Close();

  engine::Ref<engine::GameObject> panel;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The localized text of a key, or the key itself while no localization manager is loaded.
std::string LocalizedText(const std::string& key);

}  // namespace Quorbit

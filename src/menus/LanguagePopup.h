#pragma once
// The language choice inside the options screen: sixteen buttons, each marked "Selected" while
// its language is in use, and two ways to close. A press hands the language to the localization
// manager and holds every button (and both close paths) until the switch has ended, however it
// ends: a switch that fails is logged and the popup is usable again. Main thread only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/localization/Language.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class RedererBallButton;

class LanguagePopup {
 public:
  struct Choice {
    const char* buttonName;
    Language language;
  };
  // The offered languages in the order the buttons are bound (and marked).
  static const std::vector<Choice>& Choices();

  LanguagePopup();
  ~LanguagePopup();
  LanguagePopup(const LanguagePopup&) = delete;
  LanguagePopup& operator=(const LanguagePopup&) = delete;

  void Init(engine::Transform* container);
  void Reveal();
  // Hides the popup unless a switch runs.
  void Close();
  void UpdateLanguageSelection(Language language);
  // Started without waiting by the language buttons; completes when the buttons are back.
  engine::Task<> SetLanguage(Language language);

  bool IsShown() const;
  bool IsSwitching() const { return switching_; }

  engine::Ref<engine::Transform> container;
  // In binding order; a button the layout lacks is left out.
  std::vector<std::pair<Language, engine::Ref<RedererBallButton>>> languageSelectIcons;
  engine::Ref<RedererBallButton> closeButton;

 private:
  void SetButtonsInteractable(bool interactable);
  // Button actions and the running switch hold this weakly: a popup gone mid-switch is left alone.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  bool switching_ = false;
};

}  // namespace Quorbit

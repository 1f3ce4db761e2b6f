#include "src/menus/LanguagePopup.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

const std::vector<LanguagePopup::Choice>& LanguagePopup::Choices() {
  // Spanish, Portuguese and Chinese are their American and traditional variants: the tables are
  // written for those.
  static const std::vector<Choice> choices = {
      {"EnglishButton", Language::English},       {"GermanButton", Language::German},
      {"FrenchButton", Language::French},         {"SpanishButton", Language::Spanish_Mexico},
      {"ItalianButton", Language::Italian},       {"PortugueseButton", Language::Portuguese_Brazil},
      {"NorwegianButton", Language::Norwegian},   {"SwedishButton", Language::Swedish},
      {"FinnishButton", Language::Finnish},       {"DanishButton", Language::Danish},
      {"DutchButton", Language::Dutch},           {"RussianButton", Language::Russian},
      {"TurkishButton", Language::Turkish},       {"ChineseButton", Language::ChineseTraditional},
      {"JapaneseButton", Language::Japanese},     {"KoreanButton", Language::Korean},
  };
  return choices;
}

LanguagePopup::LanguagePopup() = default;
LanguagePopup::~LanguagePopup() = default;

void LanguagePopup::Init(engine::Transform* root) {
  container = root;
  languageSelectIcons.clear();
  if (!root) return;  // the options screen's lookup has logged the missing child
  std::weak_ptr<const int> alive = alive_;
  for (const Choice& choice : Choices()) {
    const Language language = choice.language;
    RedererBallButton* button = UiUtil::AttachClick(root, choice.buttonName, [this, alive, language] {
      if (!alive.expired()) SetLanguage(language).Forget();
    });
    if (button) languageSelectIcons.emplace_back(language, button);
  }
  auto close = [this, alive] {
    if (!alive.expired()) Close();
  };
  UiUtil::AttachClick(root, "CloseBg", close);
  closeButton = FindUtil::Child<RedererBallButton>(root, "CloseButton", true);
  if (RedererBallButton* button = closeButton.Get()) button->onClick().Add(close);
}

void LanguagePopup::Reveal() {
  if (LocalizationManager* manager = LocalizationManager::Instance())
    UpdateLanguageSelection(manager->ActiveLanguage());
  if (engine::Transform* root = container.Get()) root->gameObject()->SetActive(true);
}

bool LanguagePopup::IsShown() const {
  engine::Transform* root = container.Get();
  return root && root->gameObject()->activeSelf();
}

void LanguagePopup::Close() {
  // The close button's flag says whether a switch runs; without that button the popup's own
  // record says it, so a layout that lacks it cannot close the popup mid-switch either.
  if (switching_) return;
  if (RedererBallButton* button = closeButton.Get(); button && !button->interactable()) return;
  if (engine::Transform* root = container.Get()) root->gameObject()->SetActive(false);
}

void LanguagePopup::UpdateLanguageSelection(Language language) {
  for (const auto& [entry, ref] : languageSelectIcons) {
    RedererBallButton* button = ref.Get();
    if (!button) continue;
    if (engine::Transform* mark = FindUtil::FindTopLevelChild(button->transform(), "Selected"))
      mark->gameObject()->SetActive(entry == language);
  }
}

void LanguagePopup::SetButtonsInteractable(bool interactable) {
  if (!interactable)
    if (RedererBallButton* button = closeButton.Get()) button->SetInteractable(false);
  for (const auto& [language, ref] : languageSelectIcons)
    if (RedererBallButton* button = ref.Get()) button->SetInteractable(interactable);
  if (interactable)
    if (RedererBallButton* button = closeButton.Get()) button->SetInteractable(true);
}

engine::Task<> LanguagePopup::SetLanguage(Language language) {
  // The disabled buttons keep a second press out; a direct call while one runs waits its turn
  // by doing nothing, as a press would.
  if (switching_) co_return;
  std::weak_ptr<const int> alive = alive_;
  switching_ = true;
  SetButtonsInteractable(false);
  UpdateLanguageSelection(language);
  std::exception_ptr failure;
  try {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
      auto switching = manager->UpdateLanguageAsync(language);  // named first: see Task.h
      co_await switching;
    } else {
      engine::Debug::LogError("LanguagePopup: no localization manager to switch to " +
                              LanguageEnumUtils::Name(language));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (failure) {
    // A failed switch must not leave the popup without a way out: logged, and the buttons come
    // back as after any other switch.
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      engine::Debug::LogError("LanguagePopup: switching to " + LanguageEnumUtils::Name(language) +
                              " failed: " + e.what());
    } catch (...) {
      engine::Debug::LogError("LanguagePopup: switching to " + LanguageEnumUtils::Name(language) + " failed");
    }
  }
  switching_ = false;
  SetButtonsInteractable(true);
}

}  // namespace Quorbit

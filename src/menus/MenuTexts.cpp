/*
 * Writes translated text into labels found by path below a root, and leaves a label alone when the
 * manager or a translation is lacking.
 */
#include "src/menus/MenuTexts.h"

#include <string>
#include <string_view>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"

namespace Quorbit {

void LocalizeText(engine::Text* text, const char* key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!text || !manager) return;
  const std::string value = manager->GetText(key);
  if (!value.empty() && value != key && text->text() != value) text->SetText(value);
}

void LocalizeTexts(engine::Transform* root, std::initializer_list<std::pair<const char*, const char*>> labels) {
  if (!root) return;
  for (const auto& [path, key] : labels) {
    engine::Transform* at = root;
    std::string_view rest = path;
    // For "A/B" the first pass finds A and leaves "B", the second finds B and leaves nothing. An
    // empty path means the root itself; a missing child ends the walk.
    while (at && !rest.empty()) {
      const auto slash = rest.find('/');
      at = FindUtil::Child(at, rest.substr(0, slash), false);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (at) LocalizeText(at->gameObject()->GetComponent<engine::Text>(), key);
  }
}

}  // namespace Quorbit

// Bringing texts to a language: font and material swaps, and the localizable texts' own steps.
#include <cctype>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "src/foundation/DebugLog.h"
#include "src/localization/ILocalizable.h"
#include "src/localization/LocAssetHandle.h"
#include "src/localization/LocalizationManager.h"

namespace Quorbit {

namespace {

// Works byte by byte and changes a to z alone, so "Café" becomes "CAFé".
std::string Upper(std::string s) {
  // ASCII letters only: the tables' other scripts have no case or keep theirs.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Gets every component and tests each with a cast, because the interface is not itself a component
// type. The first match wins; a null object or one without a match gives null.
ILocalizable* LocalizableOn(engine::GameObject* go) {
  if (!go) return nullptr;
  for (engine::Component* c : go->GetComponents<engine::Component>())
    if (auto* l = dynamic_cast<ILocalizable*>(c)) return l;
  return nullptr;
}

// Shaped Arabic is already in visual order and must not be reordered again when drawn.
engine::TextDirection DirectionFor(Language language) {
  return language == Language::Arabic ? engine::TextDirection::LeftToRight : engine::TextDirection::Auto;
}

// The raw text pointer cannot tell that its object has gone, so component is tested before text is
// used, and again after each wait.
struct FoundText {
  engine::Ref<engine::Component> component;
  engine::IFontText* text;
};

}  // namespace

// Brings the texts over one at a time, each waiting for its font before the next starts. The
// caches are emptied first, then refilled by the font and material methods as texts ask for them.
engine::Task<> LocalizationManager::UpdateAllTextObjectsForLanguageAsync(Language language) {
  // This copy of the shared flag lives in the coroutine, so it can still be read after the manager
  // is gone. After a wait it must be tested before any member is touched.
  auto alive = alive_;
  // The cache keys are bare asset names without a language. A handle left from the previous
  // language would be found under the same name and its font used again, so both caches are
  // emptied before the first lookup.
  for (auto& [name, h] : fontRefCache)
    if (h) h->Release();
  fontRefCache.clear();
  for (auto& [name, h] : materialRefCache)
    if (h) h->Release();
  materialRefCache.clear();

  // Both kinds of text go into one list before the first wait; objects destroyed later are noticed
  // through their Ref.
  std::vector<FoundText> texts;
  for (engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>(true))
    texts.push_back({engine::Ref<engine::Component>(t), t});
  for (engine::TextMesh* t : engine::GameObject::FindObjectsOfType<engine::TextMesh>(true))
    texts.push_back({engine::Ref<engine::Component>(t), t});

  for (const FoundText& found : texts) {
    // The flag comes first in the test because activeLanguage_ belongs to the manager.
    if (!*alive || activeLanguage_ != language) co_return;  // a newer switch brings them on
    if (!found.component) continue;                          // destroyed while an earlier one loaded
    // A text with no localizable component on its object keeps its font, material and direction.
    if (!LocalizableOn(found.text->textObject())) continue;
    co_await UpdateTextObjectFontAsync(found.text, language);
    if (!*alive) co_return;
    if (!found.component) continue;
    // Looked up again rather than kept from before the wait, since the component may have been
    // removed meanwhile while the text stayed.
    ILocalizable* localizable = LocalizableOn(found.text->textObject());
    if (!localizable) continue;
    found.text->SetTextDirection(DirectionFor(language));
    LocalizationUtils::LocalizeText(localizable, this);
  }
}

// Takes the text's current font name as the key, gets or starts the load for the language, then
// sets the font and after it the material. When the load fails the text keeps what it had.
engine::Task<> LocalizationManager::UpdateTextObjectFontAsync(engine::IFontText* text, Language language) {
  if (!text) co_return;
  auto alive = alive_;
  auto* asComponent = dynamic_cast<engine::Component*>(text);
  // A text that is not a component leaves this Ref empty from the start, so the later test asks
  // for asComponent as well before it takes an empty Ref to mean destroyed.
  engine::Ref<engine::Component> ref(asComponent);
  const std::shared_ptr<engine::FontAsset> font = text->fontAsset();
  if (!font) co_return;
  // Texts on the default font stay on it in every language.
  if (font->name() == engine::FontAsset::DefaultFontAsset()->name()) co_return;
  const std::shared_ptr<engine::Material> material = text->fontSharedMaterial();
  // Noted before the swap, because afterwards the text no longer shows whether it used its old
  // font's own material or a separate one.
  const bool ownMaterial = material && material == font->material();

  std::shared_ptr<LocAssetHandle<engine::FontAsset>> handle;
  if (auto it = fontRefCache.find(font->name()); it != fontRefCache.end()) {
    handle = it->second;
  } else {
    const auto address = FontAssetName(language, font->name(), ".asset");
    if (!address) co_return;  // no folder for this language (none active yet)
    handle = LocalizationUtils::LoadAssetAsync<engine::FontAsset>(*address);
    // Stored before the wait, so another text with the same font name shares this load instead of
    // starting a second one.
    fontRefCache[font->name()] = handle;
  }
  bool failed = false;
  if (!handle->Completed()) {
    try {
      co_await handle->Task();
    } catch (const std::exception& e) {
      // One unreadable font must not stop the other texts: it counts as missing.
      DebugLog::LogErrorTag(kLogTag, e.what());
      failed = true;
    }
  }
  if (!*alive || (asComponent && !ref)) co_return;
  const std::shared_ptr<engine::FontAsset> loaded = failed ? nullptr : handle->Asset();
  if (!loaded) {
    DebugLog::LogErrorTag(kLogTag, font->name() + " not loaded");
    co_return;
  }
  // Compared with the text's font as it is now, not the one read before the wait, which may have
  // been replaced meanwhile.
  if (loaded != text->fontAsset()) text->SetFontAsset(loaded);
  if (!material) co_return;
  // A text that used its font's own material moves to the new font's own material, and no material
  // file is looked for.
  if (ownMaterial) {
    if (text->fontSharedMaterial() != loaded->material()) text->SetFontSharedMaterial(loaded->material());
    co_return;
  }
  // Another material: it stays unless the language's folder has its own under that name.
  if (text->fontSharedMaterial() != material) text->SetFontSharedMaterial(material);
  co_await UpdateTextObjectFontMaterialAsync(text, language, material->name());
}

// The name is taken by value so that the coroutine owns it across the wait. Lookup, waiting and
// failure follow the same pattern as for fonts, with the ".mat" extension.
engine::Task<> LocalizationManager::UpdateTextObjectFontMaterialAsync(engine::IFontText* text, Language language,
                                                                    std::string materialName) {
  if (!text) co_return;
  auto alive = alive_;
  auto* asComponent = dynamic_cast<engine::Component*>(text);
  engine::Ref<engine::Component> ref(asComponent);
  std::shared_ptr<LocAssetHandle<engine::Material>> handle;
  if (auto it = materialRefCache.find(materialName); it != materialRefCache.end()) {
    handle = it->second;
  } else {
    const auto address = FontAssetName(language, materialName, ".mat");
    if (!address) co_return;
    handle = LocalizationUtils::LoadAssetAsync<engine::Material>(*address);
    materialRefCache[materialName] = handle;
  }
  bool failed = false;
  if (!handle->Completed()) {
    try {
      co_await handle->Task();
    } catch (const std::exception& e) {
      DebugLog::LogErrorTag(kLogTag, e.what());
      failed = true;
    }
  }
  if (!*alive || (asComponent && !ref)) co_return;
  const std::shared_ptr<engine::Material> loaded = failed ? nullptr : handle->Asset();
  // Without a material of that name the text keeps the one it has.
  if (!loaded) {
    DebugLog::LogErrorTag(kLogTag, materialName + " not loaded");
    co_return;
  }
  if (loaded != text->fontSharedMaterial()) text->SetFontSharedMaterial(loaded);
}

// --- LocalizationUtils: the localizable texts' steps ---

void LocalizationUtils::LocalizeText(ILocalizable* text, const ILocProvider* provider) {
  if (!text || !provider) return;
  const std::string key = text->LocalizeKey();
  // A text without a key keeps whatever it shows.
  if (key.empty()) return;
  std::string value = provider->GetText(key);
  if (text->Capitalize()) value = Upper(std::move(value));
  text->SetText(std::move(value));
}

engine::Task<> LocalizationUtils::LocalizeTextAndFontAsync(ILocalizable* text, engine::IFontText* component,
                                                           LocalizationManager* manager) {
  if (!text || !manager) co_return;
  // The localizable component may go while its font loads.
  engine::Ref<engine::Component> ref(dynamic_cast<engine::Component*>(text));
  // Recorded while the object is known to exist: later an empty Ref could mean either destroyed or
  // never a component.
  const bool isComponent = static_cast<bool>(ref);
  if (!text->LocalizeKey().empty()) text->SetText(std::string());
  // Kept for the whole font step, since the active language may change during the wait; the text
  // below is read from whichever language is active by then.
  const Language language = manager->ActiveLanguage();
  if (component) {
    co_await manager->UpdateTextObjectFontAsync(component, language);
    if (isComponent && !ref) co_return;
    if (language != Language::Unknown) component->SetTextDirection(DirectionFor(manager->ActiveLanguage()));
  }
  // Before the first language there is nothing to show: the switch to it brings the text.
  if (manager->ActiveLanguage() == Language::Unknown) co_return;
  LocalizeText(text, manager);
}

std::shared_ptr<const engine::CultureInfo> LocalizationUtils::FindCultureInfo(std::string_view isoCode) {
  auto culture = engine::CultureInfo::GetCultureInfo(isoCode);
  if (culture) return culture;
  DebugLog::LogErrorTag(LocalizationManager::kLogTag, "No specific culture found for " + std::string(isoCode));
  return engine::CultureInfo::InvariantCulture();
}

}  // namespace Quorbit

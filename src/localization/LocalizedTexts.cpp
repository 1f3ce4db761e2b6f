/*
 * Ties three kinds of text component to the localization manager. On Awake each one passes itself
 * and the font-bearing text it drives to a single asynchronous call, and SetText is how a new
 * string reaches that text. The key and options come from the scene through ReadFields, and the
 * registration function makes the types known by name.
 */
#include "src/localization/LocalizedTexts.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "src/localization/LocalizationManager.h"

namespace Quorbit {

namespace {

// Null and a component without the interface both come out as null, so one test covers both.
engine::IFontText* FontTextOf(engine::Component* c) { return dynamic_cast<engine::IFontText*>(c); }

void Localize(ILocalizable* self, engine::IFontText* text) {
  engine::Forget(LocalizationUtils::LocalizeTextAndFontAsync(self, text, LocalizationManager::Instance()));
}

}  // namespace

// --- canvas text ---

void TX_TextMeshProUGUI::Awake() {
  engine::Text::Awake();
  Localize(this, this);
}

void TX_TextMeshProUGUI::ReadFields(engine::FieldReader& in) {
  engine::Text::ReadFields(in);
  in.Read("localizeKey", localizeKey);
  in.Read("capitalize", capitalize);
}

void TX_TextMeshProUGUI::WriteFields(engine::FieldWriter& out) const {
  engine::Text::WriteFields(out);
  out.Write("localizeKey", localizeKey);
  out.Write("capitalize", capitalize);
}

// --- world text ---

void TX_TextMeshPro::Awake() {
  textMesh_ = GetComponent<engine::TextMesh>();
  // A TextMesh already on the object is kept, and one is added only when the lookup finds none.
  if (!textMesh_ && gameObject()) textMesh_ = gameObject()->AddComponent<engine::TextMesh>();
  Localize(this, textMesh_.Get());
}

void TX_TextMeshPro::SetText(std::string t) {
  if (textMesh_) textMesh_->SetText(std::move(t));
}

void TX_TextMeshPro::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("localizeKey", localizeKey);
  in.Read("capitalize", capitalize);
}

// --- localizer ---

void TextLocalizer::Awake() {
  if (!text) {
    // With both kinds on one object, the canvas Text wins over the TextMesh.
    if (auto* t = GetComponent<engine::Text>()) text = engine::Ref<engine::Component>(t);
    else if (auto* m = GetComponent<engine::TextMesh>()) text = engine::Ref<engine::Component>(m);
  }
  Localize(this, FontTextOf(text.Get()));
}

void TextLocalizer::SetText(std::string t) {
  if (auto* f = FontTextOf(text.Get())) f->SetTextString(std::move(t));
}

void TextLocalizer::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadReference(
      "text",
      [this](engine::GameObject* go) {
        // An empty reference is accepted and leaves text untouched; Awake then looks on its own
        // object if text is unset.
        if (!go) return true;
        if (auto* t = go->GetComponent<engine::Text>()) text = engine::Ref<engine::Component>(t);
        else if (auto* m = go->GetComponent<engine::TextMesh>()) text = engine::Ref<engine::Component>(m);
        // False for an object that has neither kind, as long as text was not already set.
        return static_cast<bool>(text);
      },
      "Text or TextMesh");
  in.Read("localizeKey", localizeKey);
}

void TextLocalizer::RemapReferences(const engine::ObjectRemap& map) { map.Remap(text); }

void RegisterLocalizedTextComponents() {
  engine::ComponentRegistry::Register<TX_TextMeshProUGUI>("TX_TextMeshProUGUI");
  engine::ComponentRegistry::Register<TX_TextMeshPro>("TX_TextMeshPro");
  engine::ComponentRegistry::Register<TextLocalizer>("TextLocalizer");
}

}  // namespace Quorbit

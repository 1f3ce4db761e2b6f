#pragma once
// The self-localizing text components. Each localizes itself when created (font of the active
// language, then its text from its key) and is brought to every new language by the manager.
// A keyed text is empty until a language is active. While Arabic is active their texts are set
// left-to-right, since the shaped Arabic is already in visual order; auto otherwise.
//
//   TX_TextMeshProUGUI: a canvas Text with "localizeKey" and "capitalize".
//   TX_TextMeshPro: the same for world-space text; it drives the TextMesh of its object (adding
//     one when there is none), because the engine's renderers have no creation step of their own.
//   TextLocalizer: localizes the text component "text" (a Text or TextMesh; its own object's when
//     unset) from "localizeKey"; Capitalize is always false.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "src/localization/ILocalizable.h"
#include "src/localization/LocalizationAttributes.h"

namespace Quorbit {

class TX_TextMeshProUGUI : public engine::Text, public ILocalizable {
 public:
  static constexpr LocalizedTextAttribute localizeKeyAttribute{};

  std::string LocalizeKey() const override { return localizeKey; }
  bool Capitalize() const override { return capitalize; }
  void SetText(std::string t) override { engine::Text::SetText(std::move(t)); }

  std::string localizeKey;
  bool capitalize = false;

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;

 protected:
  void Awake() override;
};

class TX_TextMeshPro : public engine::Behaviour, public ILocalizable {
 public:
  static constexpr LocalizedTextAttribute localizeKeyAttribute{};

  std::string LocalizeKey() const override { return localizeKey; }
  bool Capitalize() const override { return capitalize; }
  void SetText(std::string t) override;
  engine::TextMesh* textMesh() const { return textMesh_.Get(); }

  std::string localizeKey;
  bool capitalize = false;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::TextMesh> textMesh_;
};

class TextLocalizer : public engine::Behaviour, public ILocalizable {
 public:
  static constexpr LocalizedTextAttribute localizeKeyAttribute{};

  std::string LocalizeKey() const override { return localizeKey; }
  bool Capitalize() const override { return false; }
  void SetText(std::string t) override;

  // The Text or TextMesh localized.
  engine::Ref<engine::Component> text;
  std::string localizeKey;

  void ReadFields(engine::FieldReader& in) override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 protected:
  void Awake() override;
};

// Adds the three to the scene-file registry (idempotent).
void RegisterLocalizedTextComponents();

}  // namespace Quorbit

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Scene.h"
#include "localization/LocalizationFixture.h"
#include "src/localization/LocAssetHandle.h"
#include "src/localization/LocalizedTexts.h"

namespace loc_test {
namespace {

using Quorbit::Language;

class LocalizedTextsTest : public LocalizationTest {
 protected:
  std::shared_ptr<engine::FontAsset> body = std::make_shared<engine::FontAsset>("Body", "DejaVuSans");

  // An inactive object with the component, configured, then activated (Awake runs then).
  template <typename T, typename F>
  T* Make(const char* name, F configure) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    T* t = go->template AddComponent<T>();
    configure(*t);
    go->SetActive(true);
    return t;
  }
  Quorbit::TX_TextMeshProUGUI* Ugui(const char* key, bool caps = false) {
    return Make<Quorbit::TX_TextMeshProUGUI>(key, [&](Quorbit::TX_TextMeshProUGUI& t) {
      t.localizeKey = key;
      t.capitalize = caps;
      t.SetFontAsset(body);
    });
  }
};

TEST_F(LocalizedTextsTest, KeyedTextsShowTheirLanguageFromCreationOnAndAfterEachSwitch) {
  Switch(Language::German);
  auto* caps = Ugui("greeting", true);
  Pump(3);
  EXPECT_EQ(caps->text(), "HALLO");
  EXPECT_EQ(caps->font(), "NotoSans");  // the German folder's Body font
  Switch(Language::English);
  EXPECT_EQ(caps->text(), "HELLO");
  EXPECT_EQ(caps->font(), "DejaVuSans");
  Switch(Language::Arabic);
  EXPECT_EQ(caps->direction(), engine::TextDirection::LeftToRight);
  EXPECT_EQ(caps->font(), "NotoSansArabic");
  Switch(Language::German);
  EXPECT_EQ(caps->direction(), engine::TextDirection::Auto);
}

TEST_F(LocalizedTextsTest, ATextCreatedBeforeAnyLanguageStaysEmptyUntilTheFirstOne) {
  auto* t = Ugui("greeting");
  t->SetText("placeholder");
  auto* early = Ugui("greeting");
  Pump(3);
  EXPECT_EQ(early->text(), "");
  Switch(Language::German);
  EXPECT_EQ(early->text(), "Hallo");
}

TEST_F(LocalizedTextsTest, LocalizerWithoutKeyGetsTheFontButKeepsItsText) {
  Switch(Language::German);
  auto* go = engine::GameObject::Create("Label");
  go->SetActive(false);
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontAsset(body);
  text->SetText("as authored");
  auto* localizer = go->AddComponent<Quorbit::TextLocalizer>();
  go->SetActive(true);
  Pump(3);
  EXPECT_EQ(localizer->text.Get(), text);
  EXPECT_EQ(text->text(), "as authored");
  EXPECT_EQ(text->font(), "NotoSans");
}

TEST_F(LocalizedTextsTest, FontsLoadOncePerSwitchAndTheDefaultFontStays) {
  auto* a = Ugui("greeting");
  auto* b = Ugui("caps");
  auto* plain = Make<Quorbit::TX_TextMeshProUGUI>("plain", [](Quorbit::TX_TextMeshProUGUI& t) { t.localizeKey = "score"; });
  Switch(Language::German);
  EXPECT_EQ(manager->fontHandleCount(), 1u);
  EXPECT_EQ(engine::AssetStore::ReferenceCount("Fonts/German/Body.asset"), 1);
  EXPECT_EQ(a->fontAsset(), b->fontAsset());
  EXPECT_EQ(plain->fontAsset(), engine::FontAsset::DefaultFontAsset());
  Switch(Language::English);
  // The German handle went with the switch.
  EXPECT_EQ(engine::AssetStore::ReferenceCount("Fonts/German/Body.asset"), 0);
  EXPECT_EQ(plain->fontAsset(), engine::FontAsset::DefaultFontAsset());
}

TEST_F(LocalizedTextsTest, OwnAndOtherMaterialsFollowTheLanguage) {
  auto* own = Ugui("greeting");
  auto* outlined = Ugui("caps");
  auto outline = std::make_shared<engine::Material>("Text/Outline", "Outline");
  outlined->SetFontSharedMaterial(outline);
  Switch(Language::German);
  EXPECT_EQ(own->fontSharedMaterial(), own->fontAsset()->material());
  EXPECT_EQ(own->fontSharedMaterial()->name(), "Body Material");
  ASSERT_NE(outlined->fontSharedMaterial(), outline);
  EXPECT_EQ(outlined->fontSharedMaterial()->name(), "Outline");
  EXPECT_TRUE(outlined->fontSharedMaterial()->HasProperty("_OutlineWidth"));
  // English has no Outline material: logged, the German one stays.
  Switch(Language::English);
  EXPECT_TRUE(log->Contains("Outline not loaded"));
  EXPECT_EQ(outlined->fontSharedMaterial()->name(), "Outline");
}

TEST_F(LocalizedTextsTest, MissingFontsAreLoggedAndBuiltInResourcesServeFonts) {
  auto* t = Ugui("greeting");
  // A table, so the switch happens; the language's font folder is empty.
  manager->supportedLanguages.Set(Language::Portuguese_Brazil, {"Loc/German.csv", "Fonts/Portuguese"});
  Switch(Language::Portuguese_Brazil);
  EXPECT_TRUE(log->Contains("Body not loaded"));
  EXPECT_EQ(t->fontAsset(), body);
  Switch(Language::French);
  EXPECT_EQ(t->font(), "DejaVuSerif");
  EXPECT_EQ(t->text(), "Bonjour");
}

TEST_F(LocalizedTextsTest, ATextDestroyedDuringASwitchIsSkipped) {
  auto* a = Ugui("greeting");
  auto* b = Ugui("caps");
  auto task = manager->UpdateLanguageAsync(Language::German);
  engine::DestroyImmediate(a->gameObject());
  Finish(task);
  EXPECT_EQ(b->text(), "jetzt spielen");
}

TEST_F(LocalizedTextsTest, WorldTextLocalizesItsTextMesh) {
  Switch(Language::German);
  auto* w = Make<Quorbit::TX_TextMeshPro>("World", [](Quorbit::TX_TextMeshPro& t) { t.localizeKey = "greeting"; });
  Pump(3);
  ASSERT_NE(w->textMesh(), nullptr);
  EXPECT_EQ(w->textMesh()->text(), "Hallo");
}

TEST_F(LocalizedTextsTest, HandlesPickTheirSourceByAddress) {
  auto resources = Quorbit::LocalizationUtils::LoadAssetAsync<engine::TextAsset>("X/RESOURCES/Loc/French.xml");
  EXPECT_NE(dynamic_cast<Quorbit::LocAssetHandle_Resources<engine::TextAsset>*>(resources.get()), nullptr);
  EXPECT_FALSE(resources->Completed());  // a later frame
  auto unknown = Quorbit::LocalizationUtils::LoadAssetAsync<engine::TextAsset>("Nowhere/table.csv");
  Pump(3);
  EXPECT_TRUE(resources->Completed());
  ASSERT_NE(resources->Asset(), nullptr);
  EXPECT_TRUE(unknown->Completed());
  EXPECT_EQ(unknown->Asset(), nullptr);
}

}  // namespace
}  // namespace loc_test

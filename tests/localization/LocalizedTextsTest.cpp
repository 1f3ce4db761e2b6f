/*
 * Checks what a language switch does to objects in a scene: texts, fonts, materials, text
 * direction and the mirroring of canvases. Components are configured while their object is
 * inactive, so their key and font are set before they wake. They take the active language when
 * they are created and are updated by later switches, whose task completes only after the texts
 * are done, so most tests read the result right after a switch. Asset handles are tested on their
 * own, without a component.
 */
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutMirror.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationFixture.h"
#include "src/localization/LocAssetHandle.h"
#include "src/localization/LocalizedTexts.h"

namespace loc_test {
namespace {

using Quorbit::Language;

class LocalizedTextsTest : public LocalizationTest {
 protected:
  // The asset name "Body" selects the counterpart in a language's font folder, for example
  // Fonts/German/Body.asset; the second name is what font() reports.
  std::shared_ptr<engine::FontAsset> body = std::make_shared<engine::FontAsset>("Body", "DejaVuSans");

  // An inactive object with the component, configured, then activated (Awake runs then).
  template <typename T, typename F>
  T* Make(const char* name, F configure) {
    auto* go = engine::GameObject::Create(name);
    // On an active object, AddComponent would wake the component before configure has set its key.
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
  // A text created after the switch gets its font in later frames. The switches below need no
  // extra pumping, because their task covers the texts that already exist.
  Pump(3);
  EXPECT_EQ(caps->text(), "HALLO");
  EXPECT_EQ(caps->font(), "NotoSans");  // the German folder's Body font
  Switch(Language::English);
  EXPECT_EQ(caps->text(), "HELLO");
  EXPECT_EQ(caps->font(), "DejaVuSans");
  Switch(Language::Arabic);
  // Shaped Arabic is already in visual order, so it has to be laid out left to right; automatic
  // direction would turn it round again.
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
  // Before any table is loaded GetText returns the key, but the component shows nothing rather
  // than the key.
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
  // The localizer found the text on its own object; nothing here assigns it.
  EXPECT_EQ(localizer->text.Get(), text);
  EXPECT_EQ(text->text(), "as authored");
  EXPECT_EQ(text->font(), "NotoSans");
}

TEST_F(LocalizedTextsTest, FontsLoadOncePerSwitchAndTheDefaultFontStays) {
  auto* a = Ugui("greeting");
  auto* b = Ugui("caps");
  // Sets no font, so it starts with the default one, which a switch does not replace.
  auto* plain = Make<Quorbit::TX_TextMeshProUGUI>("plain", [](Quorbit::TX_TextMeshProUGUI& t) { t.localizeKey = "score"; });
  Switch(Language::German);
  // Both keyed texts use the Body font, so they share one handle and one reference to the asset.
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
  // This text used its font's own material, so it takes that of the new font and not one looked up
  // by name.
  EXPECT_EQ(own->fontSharedMaterial(), own->fontAsset()->material());
  EXPECT_EQ(own->fontSharedMaterial()->name(), "Body Material");
  // The name stays the same but the object must differ: the material was replaced by the
  // language's own "Outline".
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
  // A font that cannot be loaded leaves the text with the one it had.
  EXPECT_EQ(t->fontAsset(), body);
  Switch(Language::French);
  EXPECT_EQ(t->font(), "DejaVuSerif");
  EXPECT_EQ(t->text(), "Bonjour");
}

TEST_F(LocalizedTextsTest, ATextDestroyedDuringASwitchIsSkipped) {
  auto* a = Ugui("greeting");
  auto* b = Ugui("caps");
  auto task = manager->UpdateLanguageAsync(Language::German);
  // The switch has started and not finished, so it meets a component that is gone; it must pass
  // over it and still reach the second text.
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
  // Completion is never immediate for this handle, so a caller has time to wait for it or attach
  // to it.
  EXPECT_FALSE(resources->Completed());  // a later frame
  auto unknown = Quorbit::LocalizationUtils::LoadAssetAsync<engine::TextAsset>("Nowhere/table.csv");
  Pump(3);
  EXPECT_TRUE(resources->Completed());
  ASSERT_NE(resources->Asset(), nullptr);
  EXPECT_TRUE(unknown->Completed());
  // A failed load completes as well. Completed says only that the handle is done; Asset tells
  // whether there is something to use.
  EXPECT_EQ(unknown->Asset(), nullptr);
}

}  // namespace
}  // namespace loc_test

namespace loc_test {
namespace {

// Canvases turn with the language's direction: mirrored in Arabic before the change is announced,
// back where they were in any other language, and a listener that destroys a canvas on the change
// leaves the next switch sound.
TEST_F(LocalizedTextsTest, CanvasesAreMirroredWhileArabicIsActive) {
  // The mirror's state is shared by the process and the fixture's TearDown does not reset it. The
  // destructor does, also when an assertion ends the test early.
  struct Reset {
    Reset() { engine::LayoutMirror::ResetForTests(); }
    ~Reset() { engine::LayoutMirror::ResetForTests(); }
  } reset;
  auto* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
  auto* label = engine::GameObject::CreateUI("Label", canvas->transform());
  auto* rt = dynamic_cast<engine::RectTransform*>(label->transform());
  // Mirroring changes the sign of x and keeps y: (-100, 20) becomes (100, 20).
  rt->SetAnchoredPosition({-100, 20});
  auto* text = label->AddComponent<engine::Text>();
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto* doomed = engine::GameObject::CreateUI("Doomed")->AddComponent<engine::Canvas>();
  float seen = 0;
  // The callback refers to local variables, while the manager lives on until TearDown; it has to
  // be unsubscribed before the test returns.
  const auto id = manager->OnLanguageChanged.Subscribe([&] {
    seen = rt->anchoredPosition().x;
    if (doomed) {
      engine::DestroyImmediate(doomed->gameObject());
      // Cleared so that the later changes of language do not destroy the object a second time.
      doomed = nullptr;
    }
  });
  Switch(Language::Arabic);
  EXPECT_EQ(seen, 100.0f) << "listeners see the mirrored layout";
  EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleRight);
  // Arabic again must not mirror again, which would take x back to -100.
  Switch(Language::Arabic);
  EXPECT_EQ(rt->anchoredPosition().x, 100.0f);
  Switch(Language::German);
  EXPECT_EQ(rt->anchoredPosition().x, -100.0f);
  EXPECT_EQ(rt->anchoredPosition().y, 20.0f);
  EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleLeft);
  // A layout placed after the switch is turned by the manager on request (views do it as they load).
  Switch(Language::Arabic);
  auto* late = engine::GameObject::CreateUI("Late", canvas->transform());
  dynamic_cast<engine::RectTransform*>(late->transform())->SetAnchoredPosition({-40, 0});
  // The canvas was turned before this child existed, so the child needs its own call: -40 becomes
  // 40.
  manager->MirrorForActiveLanguage(late->transform());
  EXPECT_EQ(dynamic_cast<engine::RectTransform*>(late->transform())->anchoredPosition().x, 40.0f);
  manager->OnLanguageChanged.Unsubscribe(id);
}

}  // namespace
}  // namespace loc_test

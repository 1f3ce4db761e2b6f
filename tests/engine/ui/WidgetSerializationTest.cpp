// Every widget's scene-file members survive a save, a load and a second save unchanged.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SceneSerializer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIComponents.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// One row of the table: `build` fills a fresh widget object, and `expect` is searched for in the
// first save. Both run inside the same test body, so adding a widget to the coverage takes one new
// row and no new test.
struct RoundTripCase {
  // Serves only as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores, as gtest demands. It need not be a class name: the "RaycastTarget" row adds a
  // plain Graphic.
  const char* type;
  // Adds the widget (and whatever it refers to) to `w`, with members away from their defaults.
  std::function<void(GameObject* w)> build;
  // A piece of the saved text that only the non-default members produce.
  const char* expect;
};

// Parents the new object by transform. A child made under the test object is therefore saved by
// path, for example "Canvas/W/Fill", and the expected strings below spell out such paths.
GameObject* Child(GameObject* parent, const char* name) { return GameObject::CreateUI(name, parent->transform()); }

// Each `expect` value has to match the saver's exact text, including the space after a colon. The
// path strings also depend on the root being called "Canvas" and the test object "W".
const RoundTripCase kCases[] = {
    {"Canvas",
     [](GameObject* w) {
       auto* c = w->AddComponent<Canvas>();
       c->SetSortingOrder(7);
       c->SetPlaneDistance(12.5f);
     },
     "\"sortingOrder\": 7"},
    {"CanvasScaler",
     [](GameObject* w) {
       auto* s = w->AddComponent<CanvasScaler>();
       s->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
       // The height is what the row searches for: the bare digits 1920, without a member name.
       s->SetReferenceResolution({1080, 1920});
       s->SetMatchWidthOrHeight(0.5f);
     },
     "1920"},
    {"CanvasGroup",
     [](GameObject* w) {
       auto* g = w->AddComponent<CanvasGroup>();
       g->SetAlpha(0.25f);
       g->SetInteractable(false);
       g->SetBlocksRaycasts(false);
       g->SetIgnoreParentGroups(true);
     },
     "0.25"},
    {"RaycastTarget",
     [](GameObject* w) { w->AddComponent<Graphic>()->SetColor({0, 0, 0, 0}); },
     "#00000000"},
    {"Image",
     [](GameObject* w) {
       // Filled is chosen together with the method, origin, amount and direction, so the fill
       // members are saved on an image that uses them.
       auto* i = w->AddComponent<Image>();
       i->SetSprite("Sprites/UI/Panel.svg");
       i->SetType(Image::Type::Filled);
       i->SetFillMethod(Image::FillMethod::Horizontal);
       i->SetFillOrigin(1);
       i->SetFillAmount(0.3f);
       i->SetFillClockwise(false);
       i->SetPreserveAspect(true);
       i->SetPixelsPerUnitMultiplier(2.0f);
     },
     "Sprites/UI/Panel.svg"},
    {"Text",
     [](GameObject* w) {
       auto* t = w->AddComponent<Text>();
       // Mixes right-to-left letters outside ASCII with angle brackets and a hash sign, so
       // escaping or encoding errors in either direction would change the second save.
       t->SetText("שלום <color=#FF0000>red</color>");
       t->SetFont("NotoSans");
       t->SetFontSize(31);
       t->SetAlignment(TextAnchor::MiddleCenter);
       t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
       t->SetSupportRichText(false);
       t->SetLineSpacing(1.5f);
       t->SetDirection(TextDirection::RightToLeft);
     },
     "NotoSans"},
    {"Button",
     [](GameObject* w) {
       // The target graphic sits on the same object as the button, so the reference has to find a
       // component beside it rather than one on a child.
       auto* img = w->AddComponent<Image>();
       auto* b = w->AddComponent<Button>();
       b->SetTargetGraphic(img);
       b->SetTransition(Selectable::Transition::SpriteSwap);
       SpriteState s;
       s.pressedSprite = "Sprites/UI/Pressed.svg";
       b->SetSpriteState(s);
       b->SetInteractable(false);
     },
     "Sprites/UI/Pressed.svg"},
    {"Toggle",
     [](GameObject* w) {
       auto* group = w->AddComponent<ToggleGroup>();
       // Lets the group have no toggle switched on, which is the state SetIsOn(false) leaves it in
       // below.
       group->SetAllowSwitchOff(true);
       // The graphic lives on a child, so the saved reference is the child's path and has to be
       // resolved again on loading.
       auto* check = Child(w, "Check")->AddComponent<Image>();
       auto* t = w->AddComponent<Toggle>();
       t->SetGraphic(check);
       t->SetGroup(group);
       t->SetIsOn(false);
     },
     "\"graphic\": \"Canvas/W/Check\""},
    {"Slider",
     [](GameObject* w) {
       // The cast is needed because SetFillRect wants a RectTransform. On an object with another
       // kind of transform it would give null, and the expected "Canvas/W/Fill" path would not be
       // saved.
       auto* fill = dynamic_cast<RectTransform*>(Child(w, "Fill")->transform());
       auto* s = w->AddComponent<Slider>();
       s->SetMinValue(-5.0f);
       s->SetMaxValue(5.0f);
       s->SetWholeNumbers(true);
       s->SetDirection(Slider::Direction::TopToBottom);
       // Set after the limits and the whole-number switch, and chosen to satisfy both: 3 is whole
       // and lies between -5 and 5, so neither rule has a reason to alter it.
       s->SetValue(3.0f);
       s->SetFillRect(fill);
     },
     "\"fillRect\": \"Canvas/W/Fill\""},
    {"Scrollbar",
     [](GameObject* w) {
       auto* handle = dynamic_cast<RectTransform*>(Child(w, "Handle")->transform());
       auto* s = w->AddComponent<Scrollbar>();
       s->SetHandleRect(handle);
       s->SetDirection(Scrollbar::Direction::BottomToTop);
       s->SetSize(0.4f);
       s->SetNumberOfSteps(5);
       // Five even stops from 0 to 1 are 0, 0.25, 0.5, 0.75 and 1. The value is itself a stop, so
       // snapping to steps leaves it unchanged.
       s->SetValue(0.75f);
     },
     "\"numberOfSteps\": 5"},
    {"ScrollRect",
     [](GameObject* w) {
       // The content is nested inside the viewport while the scrollbar is a direct child of the
       // widget, so references of different depths are saved: "Canvas/W/View/Content" and
       // "Canvas/W/Bar".
       GameObject* view = Child(w, "View");
       view->AddComponent<RectMask2D>();
       auto* content = dynamic_cast<RectTransform*>(Child(view, "Content")->transform());
       auto* bar = Child(w, "Bar")->AddComponent<Scrollbar>();
       auto* s = w->AddComponent<ScrollRect>();
       s->SetViewport(dynamic_cast<RectTransform*>(view->transform()));
       s->SetContent(content);
       s->SetHorizontal(false);
       s->SetMovementType(ScrollRect::MovementType::Clamped);
       s->SetInertia(false);
       s->SetVerticalScrollbar(bar);
     },
     "\"verticalScrollbar\": \"Canvas/W/Bar\""},
    {"Dropdown",
     [](GameObject* w) {
       auto* caption = Child(w, "Caption")->AddComponent<Text>();
       // Builds the nested list Template/Item/Label, with the toggle on the item and the text one
       // level deeper. The dropdown then refers to both the outermost and the innermost of these
       // objects.
       GameObject* list = Child(w, "Template");
       GameObject* item = Child(list, "Item");
       item->AddComponent<Toggle>();
       auto* label = Child(item, "Label")->AddComponent<Text>();
       auto* d = w->AddComponent<Dropdown>();
       d->SetTemplate(dynamic_cast<RectTransform*>(list->transform()));
       d->SetCaptionText(caption);
       d->SetItemText(label);
       // The options go in before the value, because the value 1 is an index into them and picks
       // "Hard". The expected image path also comes from that second option.
       d->SetOptions({{"Easy", ""}, {"Hard", "Sprites/UI/Skull.svg"}});
       d->SetValue(1);
     },
     "\"image\": \"Sprites/UI/Skull.svg\""},
    {"InputField",
     [](GameObject* w) {
       auto* label = Child(w, "Label")->AddComponent<Text>();
       auto* hint = Child(w, "Hint")->AddComponent<Text>();
       auto* f = w->AddComponent<InputField>();
       f->SetTextComponent(label);
       f->SetPlaceholder(hint);
       f->SetContentType(InputField::ContentType::IntegerNumber);
       f->SetCharacterLimit(6);
       // Five characters, within the limit of six, and a valid integer with its sign, so the
       // content type and limit set just before have no cause to reject or cut it.
       f->SetText("-1234");
       f->SetReadOnly(true);
     },
     "\"text\": \"-1234\""},
    {"LayoutGroups",
     [](GameObject* w) {
       // Covers four layout components in one row, spread over the object and three children.
       // Their members are public fields, so they are assigned directly, and the searched "42"
       // comes from the preferred width.
       auto* h = w->AddComponent<HorizontalLayoutGroup>();
       h->spacing = 4.0f;
       h->padding.left = 3;
       auto* e = Child(w, "Cell")->AddComponent<LayoutElement>();
       e->preferredWidth = 42.0f;
       auto* g = Child(w, "Grid")->AddComponent<GridLayoutGroup>();
       g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
       g->constraintCount = 3;
       Child(w, "Fit")->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
     },
     "42"},
};

// WithParamInterface supplies GetParam() and is what lets the suite be used with TEST_P. The
// `canvas` used by the test comes from UiFixture.
class WidgetSerializationTest : public UiFixture, public ::testing::WithParamInterface<RoundTripCase> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UIComponents::Register();
  }
};

// Saves the built tree, loads that text into new objects and saves those. Comparing whole texts
// means a new saved member is covered without a further assertion, provided its row moves it off
// its default.
TEST_P(WidgetSerializationTest, SaveLoadSaveKeepsEveryMember) {
  const RoundTripCase& c = GetParam();
  GameObject* root = canvas->gameObject();
  GameObject* w = GameObject::CreateUI("W", root->transform());
  c.build(w);
  const std::string first = SceneSerializer::Save("RoundTrip", {root});
  // Without this check, a saver that left the widget's members out would still produce two
  // identical texts and pass. The full text is printed on failure.
  EXPECT_NE(first.find(c.expect), std::string::npos) << first;

  SceneDocument doc = SceneSerializer::LoadText(first, "RoundTrip.scene.json");
  std::vector<const GameObject*> roots;
  // The document keeps ownership of the loaded objects and these are borrowed pointers, so `doc`
  // has to stay alive until the second save is done.
  for (const auto& r : doc.roots) roots.push_back(r.get());
  EXPECT_EQ(SceneSerializer::Save("RoundTrip", roots), first);
}

// The lambda turns the row's type into the readable end of the test name, such as
// "Widgets/WidgetSerializationTest.SaveLoadSaveKeepsEveryMember/Slider".
INSTANTIATE_TEST_SUITE_P(Widgets, WidgetSerializationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.type); });

// A plain TEST without the fixture, so it registers the widget types itself before loading.
TEST(WidgetSerializationErrors, BadDropdownOptionsNameTheMember) {
  UIComponents::Register();
  // The mistakes go one level deeper each time: a string in place of the list, a number in place
  // of an option, and a number in place of an option's text. All of them must be reported under
  // "options".
  const char* bad[] = {
      R"({"name":"S","roots":[{"name":"D","components":[{"type":"Dropdown","options":"Easy"}]}]})",
      R"({"name":"S","roots":[{"name":"D","components":[{"type":"Dropdown","options":[3]}]}]})",
      R"({"name":"S","roots":[{"name":"D","components":[{"type":"Dropdown","options":[{"text":1}]}]}]})",
  };
  for (const char* text : bad) {
    try {
      SceneSerializer::LoadText(text, "Bad.scene.json");
      // Reached only when the load did not throw. The failure is recorded without ending the loop,
      // so the remaining texts are still tried.
      ADD_FAILURE() << "loaded " << text;
    } catch (const SceneLoadException& e) {
      EXPECT_NE(std::string(e.what()).find("options"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine

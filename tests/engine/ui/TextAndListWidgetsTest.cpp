// Drop-downs, input fields and scrollbars driven through the event system and Input.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/app/FrameLoop.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Builds small widget trees on the fixture's canvas, acts as the user and checks text, values and
// recorded events. Drop-down and scrollbar tests call the event system directly through Click and
// Drag, so a result can be read on the next line. Typing goes another way: it is queued in a
// ScriptedInput and takes effect only while Run plays frames through the FrameLoop. Listeners
// append to vectors, which shows how often an event came and in what order. Content type rules are
// checked without a canvas.
class DropdownTest : public UiFixture {
 protected:
  // A 200×40 drop-down at (0, 200); its list hangs below it with 40-unit items, so item i is
  // centred at y = 140 - 40 i.
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* go = Make<Image>("Dropdown", {0, 200}, {200, 40})->gameObject();
    caption = Make<Text>("Caption", {0, 0}, {200, 40}, go->transform());
    // In canvas units the list is centred at 200 - 120 = 80 and spans 0 to 160, so an item 60
    // above its centre sits at 140, the first row the tests click.
    list = Make<Image>("Template", {0, -120}, {200, 160}, go->transform())->gameObject();
    Image* item = Make<Image>("Item", {0, 60}, {200, 40}, list->transform());
    item->gameObject()->AddComponent<Toggle>();
    Text* label = Make<Text>("Label", {0, 0}, {200, 40}, item->transform());
    dropdown = go->AddComponent<Dropdown>();
    dropdown->SetTemplate(Rt(list->GetComponent<Image>()));
    dropdown->SetCaptionText(caption);
    dropdown->SetItemText(label);
    dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
    // The listener is added after the options, so filling the list cannot leave an entry in
    // changes.
    dropdown->onValueChanged().Add([this](int v) { changes.push_back(v); });
    list->SetActive(false);
  }
  std::vector<std::string> ItemLabels() const {
    std::vector<std::string> out;
    for (GameObject* item : dropdown->items()) out.push_back(item->GetComponentInChildren<Text>()->text());
    return out;
  }

  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  GameObject* list = nullptr;
  std::vector<int> changes;
};

TEST_F(DropdownTest, ClickOpensTheListAndPickingAnItemSetsTheValue) {
  EXPECT_EQ(caption->text(), "Easy");
  Click(At(0, 200));
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(list->activeInHierarchy());
  EXPECT_THAT(ItemLabels(), ElementsAre("Easy", "Normal", "Hard"));
  EXPECT_TRUE(dropdown->items()[0]->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(dropdown->items()[2]->GetComponent<Toggle>()->isOn());

  Click(At(0, 140 - 40 * 2));  // "Hard"
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_THAT(changes, ElementsAre(2));
  EXPECT_EQ(caption->text(), "Hard");
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(list->activeSelf());

  // Picking the option already chosen closes the list without an event.
  Click(At(0, 200));
  Click(At(0, 140 - 40 * 2));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_THAT(changes, ElementsAre(2));
}

TEST_F(DropdownTest, ClickOutsideOrOnTheDropdownAgainCloses) {
  Click(At(0, 200));
  ASSERT_TRUE(dropdown->IsExpanded());
  Click(At(400, -400));
  EXPECT_FALSE(dropdown->IsExpanded());

  Click(At(0, 200));
  // The second click lands on the drop-down itself while the list is open: it must close the list
  // and not open it afresh. Closing without a pick leaves the value alone and fires nothing.
  Click(At(0, 200));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(DropdownTest, ValueIsClampedAndOptionsCanBeReplaced) {
  // Three options make 2 the highest index, so 9 becomes 2, and the listener hears the clamped
  // number.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text(), "Normal");
  EXPECT_THAT(changes, ElementsAre(2));

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "");
  dropdown->SetValue(1);  // nothing to choose from
  EXPECT_EQ(dropdown->value(), 0);
  Click(At(0, 200));
  EXPECT_TRUE(dropdown->items().empty());
}

class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    field = Make<Image>("Field", {0, 0}, {300, 40})->gameObject()->AddComponent<InputField>();
    label = Make<Text>("Label", {0, 0}, {300, 40}, field->transform());
    hint = Make<Text>("Hint", {0, 0}, {300, 40}, field->transform());
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->onValueChanged().Add([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit().Add([this](const std::string& t) { ends.push_back(t); });
    loop.SetInputHook(script.Hook());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0f / 60.0f);
  }

  FrameLoop loop;
  ScriptedInput script;
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingBackspaceLimitAndReturn) {
  EXPECT_TRUE(hint->enabled());
  script.Type("ab").NextFrame();  // not focused yet: ignored
  script.Click(At(0, 0));
  // Three characters and one Backspace give four change events, one per edit, though the
  // characters are typed in a single frame.
  script.Type("héy").NextFrame();
  script.TapKey(KeyCode::Backspace);
  Run(8);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "hé");
  EXPECT_EQ(label->text(), "hé");
  EXPECT_FALSE(hint->enabled());
  // The caret counts characters, not bytes: é takes two bytes in UTF-8, so a byte index would be
  // 3.
  EXPECT_EQ(field->caretPosition(), 2);
  EXPECT_THAT(changes, ElementsAre("h", "hé", "héy", "hé"));

  field->SetCharacterLimit(4);
  // The caret moves from 2 to 1, between h and é. With two of four characters in use only 1 and 2
  // fit, and 3, 4 and 5 are dropped.
  script.TapKey(KeyCode::LeftArrow).Type("12345").NextFrame();
  script.TapKey(KeyCode::Return);
  Run(6);
  EXPECT_EQ(field->text(), "h12é");  // typed at the caret, cut at the limit
  EXPECT_FALSE(field->isFocused());
  EXPECT_THAT(ends, ElementsAre("h12é"));

  script.Type("z").NextFrame();  // after Return the field no longer listens
  Run(3);
  EXPECT_EQ(field->text(), "h12é");
}

TEST_F(InputFieldTest, ClickingElsewhereEndsTheEdit) {
  Make<Image>("Other", {0, 300}, {100, 100});
  Click(At(0, 0));
  ASSERT_TRUE(field->isFocused());
  Click(At(0, 300));
  EXPECT_FALSE(field->isFocused());
  EXPECT_THAT(ends, ElementsAre(""));
}

struct ContentCase {
  InputField::ContentType type;
  const char* typed;
  const char* kept;
};

class InputFieldContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(InputFieldContentTest, KeepsOnlyWhatTheContentTypeAllows) {
  auto go = GameObject::CreateDetached("Field", true);
  auto* field = go->AddComponent<InputField>();
  field->SetContentType(GetParam().type);
  field->SetText(GetParam().typed);
  EXPECT_EQ(field->text(), GetParam().kept);
}

// A minus survives only as the first character kept: in 1-2 it is dropped, and in --3x.5 the first
// stays while the second, the x and the point go, leaving -35. A decimal keeps its first point
// only, so -1.2.3 gives -1.23. Alphanumeric drops é along with the space and the underscore.
INSTANTIATE_TEST_SUITE_P(
    Types, InputFieldContentTest,
    ::testing::Values(ContentCase{InputField::ContentType::Standard, "a\tb\nc!", "abc!"},
                      ContentCase{InputField::ContentType::IntegerNumber, "-12", "-12"},
                      ContentCase{InputField::ContentType::IntegerNumber, "1-2", "12"},
                      ContentCase{InputField::ContentType::IntegerNumber, "--3x.5", "-35"},
                      ContentCase{InputField::ContentType::DecimalNumber, "-1.2.3", "-1.23"},
                      ContentCase{InputField::ContentType::Alphanumeric, "a b_C9é", "abC9"}));

TEST(InputFieldRules, NothingGoesInFrontOfAMinus) {
  using T = InputField::ContentType;
  // Arguments are the type, the text so far, the insert position and the new character. Position 0
  // is in front of the minus and would give 4-5; position 1 gives -45, which is allowed.
  EXPECT_FALSE(InputField::IsValidChar(T::IntegerNumber, U"-5", 0, U'4'));
  EXPECT_TRUE(InputField::IsValidChar(T::IntegerNumber, U"-5", 1, U'4'));
  EXPECT_TRUE(InputField::IsValidChar(T::IntegerNumber, U"5", 0, U'-'));
  EXPECT_FALSE(InputField::IsValidChar(T::DecimalNumber, U"5.", 1, U'.'));
}

struct DragCase {
  const char* name;
  Scrollbar::Direction direction;
  float from;  // along the bar, from its centre
  float to;
  float value;
};

// UiFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ScrollbarDragTest : public UiFixture, public ::testing::WithParamInterface<DragCase> {};

// A 400-unit bar with a handle a quarter of it long: 300 units of travel.
TEST_P(ScrollbarDragTest, TheGrabbedPointFollowsThePointer) {
  const DragCase& c = GetParam();
  const bool vertical = c.direction == Scrollbar::Direction::BottomToTop || c.direction == Scrollbar::Direction::TopToBottom;
  Image* barImage = Make<Image>("Bar", {0, 0}, vertical ? Vector2{20, 400} : Vector2{400, 20});
  Image* handle = Make<Image>("Handle", {0, 0}, {0, 0}, barImage->transform());
  auto* rt = Rt(handle);
  // The handle has no size of its own: with a zero size delta its rect is the span between its
  // anchors, which the scrollbar moves. At size 0.25 that span is 100 of the 400 units.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  auto* bar = barImage->gameObject()->AddComponent<Scrollbar>();
  bar->SetDirection(c.direction);
  bar->SetSize(0.25f);
  bar->SetHandleRect(rt);
  std::vector<float> seen;
  bar->onValueChanged().Add([&seen](float v) { seen.push_back(v); });
  auto at = [vertical](float t) { return vertical ? At(0, t) : At(t, 0); };
  Drag(at(c.from), at(c.to));
  EXPECT_NEAR(bar->value(), c.value, 1e-4f);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), c.value, 1e-4f);
}

// The handle's centre travels from -150 to 150. The off-centre grab starts 30 right of that centre
// and still moves 150 of 300 units, so it gives 0.5 like the first case: the distance counts, not
// where on the handle the press fell. TopToBottom starts at 150, and 75 units down make 75 / 300 =
// 0.25.
INSTANTIATE_TEST_SUITE_P(
    Directions, ScrollbarDragTest,
    ::testing::Values(DragCase{"FromHandleCentre", Scrollbar::Direction::LeftToRight, -150, 0, 0.5f},
                      DragCase{"OffCentreGrab", Scrollbar::Direction::LeftToRight, -120, 30, 0.5f},
                      DragCase{"PastTheEnd", Scrollbar::Direction::LeftToRight, -150, 600, 1.0f},
                      DragCase{"RightToLeft", Scrollbar::Direction::RightToLeft, 150, 0, 0.5f},
                      DragCase{"BottomToTop", Scrollbar::Direction::BottomToTop, -150, 150, 1.0f},
                      DragCase{"TopToBottom", Scrollbar::Direction::TopToBottom, 150, 75, 0.25f}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

class ScrollbarTest : public UiFixture {};

TEST_F(ScrollbarTest, PressBesideTheHandlePagesAndStepsSnap) {
  Image* barImage = Make<Image>("Bar", {0, 0}, {400, 20});
  Image* handle = Make<Image>("Handle", {0, 0}, {0, 0}, barImage->transform());
  Rt(handle)->SetAnchorMin({0, 0});
  Rt(handle)->SetAnchorMax({1, 1});
  auto* bar = barImage->gameObject()->AddComponent<Scrollbar>();
  bar->SetSize(0.25f);
  bar->SetHandleRect(Rt(handle));
  EXPECT_FLOAT_EQ(Rt(handle)->anchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(Rt(handle)->anchorMax().x, 0.25f);
  // The handle covers -200 to -100, so the press lands in the free track and pages by one handle
  // size, from 0 to 0.25. The lower anchor is then value × (1 - size) = 0.25 × 0.75 = 0.1875.
  Click(At(150, 0));
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_FLOAT_EQ(Rt(handle)->anchorMin().x, 0.1875f);
  bar->SetValue(0.3f);
  // Setting the steps snaps the value already held: 0.3 lies nearer to 0.5 than to 0.
  bar->SetNumberOfSteps(3);  // 0, 0.5, 1
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->SetValue(0.8f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

TEST_F(ScrollbarTest, ScrollViewAndScrollbarFollowEachOther) {
  auto* scroll = Make<Image>("Scroll", {0, 0}, {200, 200})->gameObject()->AddComponent<ScrollRect>();
  Image* content = Make<Image>("Content", {0, 0}, {200, 1000}, scroll->transform());
  // Pinned by its top edge to the top of the view, the content has y = 0 when unscrolled, and y
  // grows as the view scrolls down.
  Rt(content)->SetPivot({0.5f, 1.0f});
  Rt(content)->SetAnchorMin({0.5f, 1.0f});
  Rt(content)->SetAnchorMax({0.5f, 1.0f});
  Image* barImage = Make<Image>("Bar", {150, 0}, {20, 200});
  Image* handle = Make<Image>("Handle", {0, 0}, {0, 0}, barImage->transform());
  Rt(handle)->SetAnchorMin({0, 0});
  Rt(handle)->SetAnchorMax({1, 1});
  auto* bar = barImage->gameObject()->AddComponent<Scrollbar>();
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  bar->SetHandleRect(Rt(handle));
  scroll->SetContent(Rt(content));
  scroll->SetHorizontal(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  // Attaching the bar sets it up at once: 200 of 1000 units are visible, so the size is 0.2. The
  // content is set beforehand, since its height goes into that.
  scroll->SetVerticalScrollbar(bar);
  EXPECT_FLOAT_EQ(bar->size(), 0.2f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);  // at the top

  // Value 0 is the bottom, where the content has moved up by 1000 - 200 = 800.
  bar->SetValue(0.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_NEAR(Rt(content)->anchoredPosition().y, 800.0f, 1e-3f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine

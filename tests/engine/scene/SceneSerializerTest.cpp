// The scene file format: reading, writing, references and rejection of bad files.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "SceneTestSupport.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/Rotator.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/TextHolder.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// A component with references, registered with explicit reader and writer functions.
class Pointer : public Component {
 public:
  // Both references are stored in the file as object paths such as "Canvas/Panel/Icon". For label,
  // the path names the object that carries the TextHolder.
  Ref<GameObject> target;
  Ref<TextHolder> label;
  Color tint = Color::white();
  std::vector<int> steps;
  std::vector<float> weights;
};

// Called before each test of this fixture, while registrations stay for the life of the process.
// This works because the registry accepts the same name and type again.
void RegisterPointer() {
  ComponentRegistry::Register<Pointer>(
      "Pointer",
      [](Pointer& p, FieldReader& in) {
        // The member names must match those in the writer below, or a saved scene would not read
        // back the same. A member may be absent: the Pointer on World gives just a target.
        in.ReadObject("target", p.target);
        in.ReadComponent("label", p.label);
        in.Read("tint", p.tint);
        in.Read("steps", p.steps);
        in.Read("weights", p.weights);
      },
      [](const Pointer& p, FieldWriter& out) {
        out.WriteObject("target", p.target.Get() ? p.target.Get() : nullptr);
        out.WriteComponent("label", p.label);
        out.Write("tint", p.tint);
        out.Write("steps", p.steps);
        out.Write("weights", p.weights);
      });
}

class SceneSerializerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterPointer();
  }
};

// Mixes the forms the reader has to accept: "rect" and "transform" placement, layers by name and
// by number, a colour with alpha, text outside ASCII and a null reference. The Pointer on Panel
// names Icon, which comes later in the file, so references cannot be resolved in reading order.
const char* kSample = R"({ "name": "Sample", "roots": [
  { "name": "Canvas", "layer": "UI", "tag": "MainCanvas",
    "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0] },
    "children": [
      { "name": "Panel", "layer": "UI",
        "rect": { "anchorMin": [0.25, 0.1], "anchorMax": [0.75, 0.9], "pivot": [0, 1], "pos": [3, -4], "size": [10, 20],
                  "rot": [0, 0, 30], "scale": [2, 2, 1] },
        "components": [ { "type": "Pointer", "target": "Canvas/Panel/Icon", "label": "Canvas/Panel/Icon",
                          "tint": "#FF800080", "steps": [1, 2, 3] } ],
        "children": [ { "name": "Icon", "active": false, "layer": 5,
                        "components": [ { "type": "TextHolder", "text": "★ 1" } ] } ] } ] },
  { "name": "World", "transform": { "pos": [1.5, -2, 0.25], "rot": [0, 0, 90], "scale": [1, 3, 1] },
    "components": [ { "type": "Rotator", "degreesPerSecond": 12.5 }, { "type": "Pointer", "target": null } ] } ] })";

TEST_F(SceneSerializerTest, ReadsObjectsPlacementComponentsAndReferences) {
  auto doc = SceneSerializer::LoadText(kSample, "Sample.scene.json");
  EXPECT_EQ(doc.name, "Sample");
  ASSERT_EQ(doc.roots.size(), 2u);
  // The document owns its roots, which belong to no scene yet. The raw pointers taken from here on
  // are good only while doc lives.
  GameObject* canvas = doc.roots[0].get();
  EXPECT_TRUE(canvas->isDetached());
  EXPECT_EQ(canvas->tag(), "MainCanvas");
  // The type of transform follows from the file: "rect" gives a RectTransform, while World with
  // its "transform" fails the same cast further down.
  auto* panel = dynamic_cast<RectTransform*>(canvas->transform()->Find("Panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anchorMin(), Vector2(0.25f, 0.1f));
  EXPECT_EQ(panel->pivot(), Vector2(0, 1));
  EXPECT_EQ(panel->anchoredPosition(), Vector2(3, -4));
  EXPECT_EQ(panel->sizeDelta(), Vector2(10, 20));
  EXPECT_NEAR(panel->localEulerAngles().z, 30.0f, 1e-3f);
  GameObject* icon = panel->Find("Icon")->gameObject();
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(icon->layer(), 5);
  EXPECT_EQ(icon->GetComponent<TextHolder>()->text(), "★ 1");
  auto* pointer = panel->GetComponent<Pointer>();
  EXPECT_EQ(pointer->target.Get(), icon);
  EXPECT_EQ(pointer->label.Get(), icon->GetComponent<TextHolder>());
  // The digits of "#FF800080" are read in pairs as red, green, blue and alpha: FF is 255 and gives
  // 1, 80 is 128 and gives 128/255, 00 gives 0, and the last 80 is the alpha.
  EXPECT_EQ(pointer->tint, Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
  EXPECT_EQ(pointer->steps, (std::vector<int>{1, 2, 3}));

  GameObject* world = doc.roots[1].get();
  EXPECT_EQ(dynamic_cast<RectTransform*>(world->transform()), nullptr);
  EXPECT_EQ(world->transform()->localPosition(), Vector3(1.5f, -2, 0.25f));
  EXPECT_EQ(world->transform()->localScale(), Vector3(1, 3, 1));
  EXPECT_EQ(world->GetComponent<Rotator>()->degreesPerSecond(), 12.5f);
  // A null in the file is a valid way to say "no target" and reads as an empty reference, unlike a
  // path that leads nowhere, which is an error.
  EXPECT_FALSE(world->GetComponent<Pointer>()->target);
}

TEST_F(SceneSerializerTest, SavedSceneReadsBackTheSame) {
  auto doc = SceneSerializer::LoadText(kSample, "Sample.scene.json");
  // Save takes plain pointers and the documents keep ownership, so doc and again must outlive the
  // lists built from them.
  std::vector<const GameObject*> roots;
  for (auto& r : doc.roots) roots.push_back(r.get());
  std::string saved = SceneSerializer::Save("Sample", roots);
  auto again = SceneSerializer::LoadText(saved, "Saved.scene.json");
  std::vector<const GameObject*> roots2;
  for (auto& r : again.roots) roots2.push_back(r.get());
  // Writing what was read gives the same text: nothing was lost or changed on the way.
  EXPECT_EQ(SceneSerializer::Save("Sample", roots2), saved);
  EXPECT_THAT(saved, HasSubstr("\"target\": \"Canvas/Panel/Icon\""));
  // Layers are written by name where they have one, so the saved text may differ from kSample.
  // That is why the second save is compared with the first and not with the sample.
  EXPECT_THAT(saved, HasSubstr("\"layer\": \"UI\""));
  EXPECT_THAT(saved, HasSubstr("\"degreesPerSecond\": 12.5"));
  EXPECT_THAT(saved, HasSubstr("1.5,"));  // floats written short, not as 1.5000000000001

  auto* pointer = again.roots[0]->transform()->Find("Panel")->gameObject()->GetComponent<Pointer>();
  EXPECT_EQ(pointer->target->name(), "Icon");
}

TEST_F(SceneSerializerTest, LoadedSceneSavesThroughItsHandle) {
  Scene scene = SceneManager::CreateScene("Made");
  // Made is the one scene and therefore active, so Thing becomes its root without being moved
  // there.
  GameObject* go = GameObject::Create("Thing");
  go->AddComponent<TextHolder>()->SetText("x");
  go->SetLayer(8);
  std::string saved = SceneSerializer::Save(scene);
  auto doc = SceneSerializer::LoadText(saved, "Made.scene.json");
  EXPECT_EQ(doc.name, "Made");
  ASSERT_EQ(doc.roots.size(), 1u);
  // Layer 8 is written as "PlayArea" and must be turned back into the same number.
  EXPECT_EQ(doc.roots[0]->layer(), 8);
  EXPECT_THAT(saved, HasSubstr("\"layer\": \"PlayArea\""));
}

struct BadCase {
  const char* name;
  const char* text;
  // A part of the expected message, matched as a substring, so a case may leave out the file name
  // or the object path.
  const char* message;
};

// Builds on the serializer fixture because several cases need the Pointer type to be registered.
// Without it they would fail with an unknown component type instead.
class BadSceneTest : public SceneSerializerTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, IsRejectedWithFileAndObjectInTheMessage) {
  try {
    // The second argument names the source for messages; the text itself comes from the case and
    // no such file is read.
    SceneSerializer::LoadText(GetParam().text, "Bad.scene.json");
    FAIL() << "loaded";
  } catch (const SceneLoadException& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// Messages locate an object by the names on its path, with "#" and an index for one that has no
// usable name: the nameless first child of A is "A/#0". The range cases sit outside their limits:
// layer 32 follows the last valid layer, 31, and 1e39 fits a double but is above the largest
// float, about 3.4e38. A reference can fail in two ways, with no object at the path or with an
// object that lacks the wanted component.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{"MalformedJson", R"({ "roots": [ { "name": "A" } )", "Bad.scene.json: malformed JSON: "},
        BadCase{"NotAnObject", "[1, 2]", "Bad.scene.json: the file must hold a JSON object"},
        BadCase{"NoRoots", R"({ "name": "X" })", "Bad.scene.json: missing member \"roots\""},
        BadCase{"UnknownComponent",
                R"({ "roots": [ { "name": "Canvas", "children": [ { "name": "Panel",
                     "components": [ { "type": "Foo" } ] } ] } ] })",
                "Bad.scene.json: object \"Canvas/Panel\": unknown component type \"Foo\""},
        BadCase{"MissingName", R"({ "roots": [ { "name": "A", "children": [ { "active": true } ] } ] })",
                "Bad.scene.json: object \"A/#0\": missing member \"name\""},
        BadCase{"NameNotString", R"({ "roots": [ { "name": 3 } ] })", "object \"#0\": member \"name\" must be a string"},
        BadCase{"ActiveNotBool", R"({ "roots": [ { "name": "A", "active": "yes" } ] })",
                "object \"A\": member \"active\" must be true or false"},
        BadCase{"UnknownLayer", R"({ "roots": [ { "name": "A", "layer": "Sky" } ] })",
                "object \"A\": unknown layer \"Sky\""},
        BadCase{"LayerOutOfRange", R"({ "roots": [ { "name": "A", "layer": 32 } ] })",
                "object \"A\": member \"layer\" must be a layer name or a number from 0 to 31"},
        BadCase{"PositionWrongType", R"({ "roots": [ { "name": "A", "transform": { "pos": [1, "2"] } } ] })",
                "object \"A\": transform: member \"pos\" must be an array of 2 or 3 numbers"},
        BadCase{"BothPlacements", R"({ "roots": [ { "name": "A", "rect": {}, "transform": {} } ] })",
                "object \"A\": has both \"rect\" and \"transform\""},
        BadCase{"FieldWrongType",
                R"({ "roots": [ { "name": "A", "components": [ { "type": "TextHolder", "text": 5 } ] } ] })",
                "object \"A\": component \"TextHolder\": member \"text\" must be a string"},
        BadCase{"ComponentWithoutType", R"({ "roots": [ { "name": "A", "components": [ { "text": "x" } ] } ] })",
                "object \"A\": component #0: missing member \"type\""},
        BadCase{"DanglingReference",
                R"({ "roots": [ { "name": "A", "components": [ { "type": "Pointer", "target": "A/Nope" } ] } ] })",
                "object \"A\": component \"Pointer\": member \"target\": no object at path \"A/Nope\""},
        BadCase{"ReferenceWithoutComponent",
                R"({ "roots": [ { "name": "A", "components": [ { "type": "Pointer", "label": "A" } ] } ] })",
                "member \"label\": the object at path \"A\" has no engine::TextHolder"},
        BadCase{"FloatListOutOfRange",
                R"({ "roots": [ { "name": "A", "components": [ { "type": "Pointer", "weights": [1, 1e39] } ] } ] })",
                "object \"A\": component \"Pointer\": member \"weights\" is out of range"},
        BadCase{"ChildrenNotArray", R"({ "roots": [ { "name": "A", "children": {} } ] })",
                "object \"A\": member \"children\" must be an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSerializerTest, SaveFileReplacesAtomicallyWithoutFollowingAStaleTemporaryName) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("scene-save-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, since creating the link
  // below fails if its name exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path victim = dir / "victim.txt";
  {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the save starts.
    std::ofstream(victim) << "keep me";
  }
  // A temporary name a careless writer might reuse, planted as a link to another file.
  const fs::path target = dir / "Saved" / "Level.scene.json";
  fs::create_directories(target.parent_path());
  // Opening "Level.scene.json.tmp" for writing would follow this link and overwrite victim.txt,
  // which the check after the save would notice.
  fs::create_symlink(victim, target.string() + ".tmp");

  SceneSerializer::SaveFile(target.string(), R"({ "roots": [] })");
  std::ifstream in(victim);
  // The extra parentheses around the first argument keep the line from being parsed as a function
  // declaration.
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep me");
  // The saved text has no "name", so the scene takes it from the file name without ".scene.json".
  EXPECT_EQ(SceneSerializer::LoadFile(target.string()).name, "Level");

  // Missing folders are made; a place that cannot hold the file is an error, not a partial file.
  SceneSerializer::SaveFile((dir / "new" / "deeper" / "A.scene.json").string(), R"({ "roots": [] })");
  EXPECT_TRUE(fs::is_regular_file(dir / "new" / "deeper" / "A.scene.json"));
  // victim.txt is a regular file, so it cannot serve as the folder for the new one.
  EXPECT_THROW(SceneSerializer::SaveFile((victim / "A.scene.json").string(), "{}"), std::runtime_error);
  fs::remove_all(dir);
}

TEST_F(SceneSerializerTest, DeeplyNestedFileIsRefused) {
  std::string text = R"({ "roots": [ )";
  const int depth = SceneSerializer::kMaxDepth + 5;
  // Each step opens an object and its children array, and the next loop closes both. The last line
  // closes the roots array and the document. Keep the brackets balanced: malformed JSON throws the
  // same exception type, so the test would pass without reaching the depth limit.
  for (int i = 0; i < depth; ++i) text += R"({ "name": "n", "children": [ )";
  for (int i = 0; i < depth; ++i) text += "] }";
  text += "] }";
  EXPECT_THROW(SceneSerializer::LoadText(text, "Deep.scene.json"), SceneLoadException);
}

TEST_F(SceneSerializerTest, UnknownMembersAreIgnoredWithAWarning) {
  // Must exist before the load, as the warnings are logged while the text is read.
  ScopedLogCapture capture;
  auto doc = SceneSerializer::LoadText(R"({ "roots": [ { "name": "A", "childs": [],
      "components": [ { "type": "Rotator", "speed": 3 } ] } ] })",
                                       "Warn.scene.json");
  EXPECT_EQ(doc.name, "Warn");
  // A misspelt member does not stop the load. The warning names the object, and for a component
  // field the component too, so the slip can be found.
  EXPECT_TRUE(capture.sink().Contains(LogType::Warning, "object \"A\": unknown member \"childs\" ignored"));
  EXPECT_TRUE(capture.sink().Contains(LogType::Warning, "component \"Rotator\": unknown member \"speed\" ignored"));
}

TEST_F(SceneSerializerTest, TemplateFileGivesOneDetachedRootToInstantiate) {
  auto tmpl = SceneSerializer::LoadTemplate(QUORBIT_FIXTURES_DIR "/scenes/Dot.template.json");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->isDetached());
  // A detached object does not count as active in a hierarchy, whatever its own flag says. The
  // copy made below does.
  EXPECT_FALSE(tmpl->activeInHierarchy());
  GameObject* dot = Instantiate(tmpl.get());
  EXPECT_TRUE(dot->activeInHierarchy());
  EXPECT_EQ(dot->GetComponent<Rotator>()->degreesPerSecond(), 45.0f);
  // The child's own inactive flag is carried over from the file through the template to the copy.
  EXPECT_FALSE(dot->transform()->GetChild(0)->gameObject()->activeSelf());

  // A template must have exactly one root, since the loader hands back a single object.
  EXPECT_THROW(SceneSerializer::LoadTemplateText(R"({ "roots": [ { "name": "A" }, { "name": "B" } ] })", "Two.json"),
               SceneLoadException);
  try {
    SceneSerializer::LoadTemplate(QUORBIT_FIXTURES_DIR "/scenes/NoSuch.template.json");
    FAIL();
  } catch (const SceneLoadException& e) {
    EXPECT_THAT(e.what(), HasSubstr("NoSuch.template.json: cannot open"));
  }
}

TEST_F(SceneSerializerTest, RegistryIsClosedAndConsistent) {
  EXPECT_NE(ComponentRegistry::Find("Rotator"), nullptr);
  // Components can be looked up by C++ type as well as by the name used in files.
  EXPECT_NE(ComponentRegistry::Find(std::type_index(typeid(TextHolder))), nullptr);
  EXPECT_EQ(ComponentRegistry::Find("Nope"), nullptr);
  EXPECT_NO_THROW(RegisterPointer());  // the same registration again
  // Name and type are tied one to one: a registered type cannot take a second name, and a name in
  // use cannot pass to another type. Otherwise a saved "type" could read back as something else.
  EXPECT_THROW(ComponentRegistry::Register<Pointer>("OtherName"), std::logic_error);
  EXPECT_THROW(ComponentRegistry::Register<TextHolder>("Pointer"), std::logic_error);
}

}  // namespace
}  // namespace engine::testing

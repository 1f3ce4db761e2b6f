// Object references in scene files: repeated names, names that look like an index, names with
// "/", and files written before sibling indices existed.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "SceneTestSupport.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/SceneSerializer.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// Holds any number of references, saved as "t0", "t1", ...
class Links : public Component {
 public:
  // The position in this vector is the number in the saved key, so the order of the targets
  // decides which one is "t0".
  std::vector<Ref<GameObject>> targets;
};

void RegisterLinks() {
  ComponentRegistry::Register<Links>(
      "Links",
      [](Links& l, FieldReader& in) {
        // Counts keys up to the first gap: with t0, t1 and t3 in the file, n is 2 and t3 is not
        // read.
        std::size_t n = 0;
        while (in.Has("t" + std::to_string(n))) ++n;
        // Sized first: each read keeps a reference to its slot until the file is resolved.
        l.targets.resize(n);
        for (std::size_t i = 0; i < n; ++i) in.ReadObject("t" + std::to_string(i), l.targets[i]);
      },
      [](const Links& l, FieldWriter& out) {
        // Numbered from zero without gaps, as the reader stops at the first key it does not find.
        for (std::size_t i = 0; i < l.targets.size(); ++i) out.WriteObject("t" + std::to_string(i), l.targets[i].Get());
      });
}

// Where an object sits, by sibling index from its root: {root index, child index, ...}.
std::vector<int> AddressOf(const GameObject* go, const std::vector<const GameObject*>& roots) {
  // Climbs from the object to its root, putting each sibling index in front, then puts the root's
  // place in the list before them. Names play no part, so two objects with the same name still get
  // different addresses. If the root is not in the list, the address simply lacks its first
  // number.
  std::vector<int> out;
  const Transform* t = go->transform();
  for (; t->parent(); t = t->parent()) out.insert(out.begin(), t->GetSiblingIndex());
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i] == t->gameObject()) out.insert(out.begin(), static_cast<int>(i));
  return out;
}

class ObjectPathTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Saving and loading both find the component through the registry, so it has to be known
    // before either is called.
    RegisterLinks();
  }

 public:
  // The fixture owns the detached root; the returned pointer stays good while the vector grows,
  // since only the unique_ptrs move. The order of calls is the root index used in addresses and in
  // the saved file. Public, like Child, because the case lambdas call it from outside the class.
  GameObject* Root(const std::string& name) {
    owned.push_back(GameObject::CreateDetached(name));
    return owned.back().get();
  }
  // The child belongs to its parent's tree, so the caller must not delete it. The order of calls
  // gives the sibling index.
  static GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent->transform());
  }
  std::vector<const GameObject*> Roots() const {
    std::vector<const GameObject*> out;
    for (auto& r : owned) out.push_back(r.get());
    return out;
  }

  std::vector<std::unique_ptr<GameObject>> owned;
};

// The build function must make at least one root, because the Links component is put on the first.
// The objects it returns become t0, t1 and so on, in that order, which is what the expected text
// refers to.
struct RoundTripCase {
  const char* name;
  // Builds the trees and returns the objects to refer to.
  std::function<std::vector<GameObject*>(ObjectPathTest&)> build;
  // A written reference the text must hold, if any.
  const char* written;
  // GoogleTest finds this function when it prints a parameter, and shows the name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class ReferenceRoundTripTest : public ObjectPathTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ReferenceRoundTripTest, SavedReferenceReadsBackToTheSameObject) {
  std::vector<GameObject*> targets = GetParam().build(*this);
  auto* links = owned.front()->AddComponent<Links>();
  for (GameObject* t : targets) links->targets.emplace_back(t);
  // The addresses are taken from the built trees, to be compared with those in the loaded
  // document, where the objects are different ones but must sit in the same places.
  std::vector<std::vector<int>> want;
  for (GameObject* t : targets) want.push_back(AddressOf(t, Roots()));

  const std::string saved = SceneSerializer::Save("Refs", Roots());
  if (GetParam().written) {
    EXPECT_THAT(saved, HasSubstr(GetParam().written));
  }
  SceneDocument doc = SceneSerializer::LoadText(saved, "Refs.scene.json");
  std::vector<const GameObject*> loadedRoots;
  for (auto& r : doc.roots) loadedRoots.push_back(r.get());
  auto* loaded = doc.roots.front()->GetComponent<Links>();
  // These checks have to stop the test, not just record a failure, because the loop below goes
  // through the pointer and indexes both vectors.
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->targets.size(), targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    ASSERT_TRUE(loaded->targets[i]) << "reference " << i;
    // Comparing names alone would accept the wrong one of two equal siblings, so the address is
    // compared as well.
    EXPECT_EQ(AddressOf(loaded->targets[i].Get(), loadedRoots), want[i]) << "reference " << i;
    EXPECT_EQ(loaded->targets[i]->name(), targets[i]->name()) << "reference " << i;
  }
  // Saving what was loaded must give the same text byte for byte, so a file does not change by
  // being opened and saved.
  EXPECT_EQ(SceneSerializer::Save("Refs", loadedRoots), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceRoundTripTest,
    ::testing::Values(
        RoundTripCase{"UniqueNamesStayPlain",
                      [](ObjectPathTest& f) {
                        // No name is repeated among siblings, so the path is written without any
                        // index.
                        GameObject* panel = ObjectPathTest::Child(f.Root("Canvas"), "Panel");
                        return std::vector<GameObject*>{ObjectPathTest::Child(panel, "Icon"), panel};
                      },
                      "\"t0\": \"Canvas/Panel/Icon\""},
        RoundTripCase{"SecondOfTwoSiblings",
                      [](ObjectPathTest& f) {
                        GameObject* list = f.Root("List");
                        GameObject* first = ObjectPathTest::Child(list, "Item");
                        GameObject* second = ObjectPathTest::Child(list, "Item");
                        // The second item is listed first to make it t0. Indices count from zero
                        // among siblings of the same name, so the second "Item" is "Item#1".
                        return std::vector<GameObject*>{second, first};
                      },
                      "\"t0\": \"List/Item#1\""},
        RoundTripCase{"LiteralNameThatLooksLikeAnIndex",
                      [](ObjectPathTest& f) {
                        GameObject* list = f.Root("List");
                        ObjectPathTest::Child(list, "Item");
                        GameObject* second = ObjectPathTest::Child(list, "Item");
                        // This object is really called "Item#1", the text that would otherwise
                        // mean the second "Item". The literal name wins, so t1 is written plainly
                        // and t0 must be written in some other way. The second literal shares its
                        // name with the first and needs telling apart too.
                        GameObject* literal = ObjectPathTest::Child(list, "Item#1");
                        GameObject* literal2 = ObjectPathTest::Child(list, "Item#1");
                        return std::vector<GameObject*>{second, literal, literal2};
                      },
                      "\"t1\": \"List/Item#1\""},
        RoundTripCase{"PaddedIndexPastLiteralNames",
                      [](ObjectPathTest& f) {
                        GameObject* list = f.Root("List");
                        // Both "Item#1" and "Item#01" are taken as real names here, so index 1 of
                        // "Item" is padded once more to "Item#001", which no sibling is called and
                        // which still reads as 1.
                        ObjectPathTest::Child(list, "Item#01");
                        ObjectPathTest::Child(list, "Item#1");
                        ObjectPathTest::Child(list, "Item");
                        GameObject* second = ObjectPathTest::Child(list, "Item");
                        return std::vector<GameObject*>{second};
                      },
                      "\"t0\": \"List/Item#001\""},
        RoundTripCase{"RepeatedNamesAtEveryLevel",
                      [](ObjectPathTest& f) {
                        f.Root("Row");
                        GameObject* row = f.Root("Row");
                        ObjectPathTest::Child(row, "Cell");
                        ObjectPathTest::Child(row, "Other");
                        // An index counts only siblings of the same name: "Other" lies between the
                        // two cells, yet this one is "Cell#1". Its sibling index is 2, so the
                        // address of the last dot is {1, 2, 2} while its path is
                        // "Row#1/Cell#1/Dot#2".
                        GameObject* cell = ObjectPathTest::Child(row, "Cell");
                        ObjectPathTest::Child(cell, "Dot");
                        ObjectPathTest::Child(cell, "Dot");
                        GameObject* dot = ObjectPathTest::Child(cell, "Dot");
                        return std::vector<GameObject*>{dot, row, cell};
                      },
                      "\"t0\": \"Row#1/Cell#1/Dot#2\""},
        RoundTripCase{"HashesEmptyAndOddNames",
                      [](ObjectPathTest& f) {
                        GameObject* root = f.Root("#");
                        // Empty segments of a path are skipped on load, so even the first of two
                        // empty names cannot be written as a bare empty segment; it would lead
                        // back to the root.
                        GameObject* firstEmpty = ObjectPathTest::Child(root, "");
                        GameObject* empty = ObjectPathTest::Child(root, "");
                        ObjectPathTest::Child(root, "#1");
                        GameObject* hash = ObjectPathTest::Child(root, "#1");
                        GameObject* spaced = ObjectPathTest::Child(root, " a # 2 ");
                        return std::vector<GameObject*>{empty, hash, spaced, root, firstEmpty};
                      },
                      nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the round trip, these cases start from file text, so they fix how a reference is read
// whatever the writer would produce today.
struct OldFileCase {
  const char* name;
  const char* roots;  // the "roots" array of a file
  const char* reference;
  std::vector<int> address;  // where the reference must land
  friend void PrintTo(const OldFileCase& c, std::ostream* os) { *os << c.name; }
};

class OldFileReferenceTest : public ObjectPathTest, public ::testing::WithParamInterface<OldFileCase> {};

TEST_P(OldFileReferenceTest, ResolvesAsBefore) {
  // Holder, which carries the reference, is put before the roots of the case. It takes root index
  // 0, so the expected addresses start at 1: {1, 0} is the first child of the first root of the
  // case.
  const std::string text = std::string(R"({ "roots": [ { "name": "Holder", "components": [ { "type": "Links", "t0": ")") +
                           GetParam().reference + R"(" } ] }, )" + GetParam().roots + " ] }";
  SceneDocument doc = SceneSerializer::LoadText(text, "Old.scene.json");
  std::vector<const GameObject*> roots;
  for (auto& r : doc.roots) roots.push_back(r.get());
  auto* links = doc.roots.front()->GetComponent<Links>();
  ASSERT_EQ(links->targets.size(), 1u);
  // An unresolved reference must end the test here, before the next line goes through it.
  ASSERT_TRUE(links->targets[0]);
  EXPECT_EQ(AddressOf(links->targets[0].Get(), roots), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OldFileReferenceTest,
    ::testing::Values(
        OldFileCase{"PlainPathTakesTheFirstOfARepeatedName",
                    R"({ "name": "Panel", "children": [ { "name": "Icon" }, { "name": "Icon" } ] })", "Panel/Icon",
                    {1, 0}},
        OldFileCase{"LiteralNameWinsOverAnIndex",
                    R"({ "name": "Panel", "children": [ { "name": "Item" }, { "name": "Item" }, { "name": "Item#1" } ] })",
                    "Panel/Item#1", {1, 2}},
        OldFileCase{"RootNameTriesEachRootOfThatName",
                    R"({ "name": "A" }, { "name": "A", "children": [ { "name": "X" } ] })", "A/X", {2, 0}},
        OldFileCase{"EmptySegmentsAreSkipped", R"({ "name": "A", "children": [ { "name": "B" } ] })", "A//B/",
                    {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPathTest, IndexBeyondTheSiblingsIsADanglingReference) {
  // Two items have the indices 0 and 1, so "#2" is one too far. The load must fail as a whole
  // instead of leaving the reference empty, with a message that leads from the file down to the
  // member.
  const char* text = R"({ "roots": [ { "name": "L", "children": [ { "name": "Item" }, { "name": "Item" } ],
      "components": [ { "type": "Links", "t0": "L/Item#2" } ] } ] })";
  try {
    SceneSerializer::LoadText(text, "Dangling.scene.json");
    // FAIL returns from the test and throws nothing, so it cannot be mistaken for the exception
    // expected below.
    FAIL() << "loaded";
  } catch (const SceneLoadException& e) {
    EXPECT_THAT(e.what(), HasSubstr("Dangling.scene.json: object \"L\": component \"Links\": member \"t0\": "
                                    "no object at path \"L/Item#2\""));
  }
}

TEST_F(ObjectPathTest, NameWithASlashIsRefusedOnLoadAndOnSave) {
  // A slash separates path segments, so a name holding one could not be referred to. On load the
  // message places the object by its index, "Canvas/#1" for the second child, and quotes the name
  // separately.
  const char* text = R"({ "roots": [ { "name": "Canvas", "children": [ { "name": "Panel" }, { "name": "1/2" } ] } ] })";
  try {
    SceneSerializer::LoadText(text, "Slash.scene.json");
    FAIL() << "loaded";
  } catch (const SceneLoadException& e) {
    EXPECT_THAT(e.what(), HasSubstr("Slash.scene.json: object \"Canvas/#1\": name \"1/2\" must not contain \"/\""));
  }

  GameObject* canvas = Root("Canvas");
  // The bad name sits two levels below the root, so the save has to check the whole tree and not
  // just the roots. Here the error is a std::invalid_argument, as there is no file to blame.
  Child(Child(canvas, "Panel"), "a/b");
  try {
    SceneSerializer::Save("Slash", Roots());
    FAIL() << "saved";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("object \"Canvas/Panel/a/b\""));
    EXPECT_THAT(e.what(), HasSubstr("must not contain \"/\""));
  }
}

}  // namespace
}  // namespace engine::testing

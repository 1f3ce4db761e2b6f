/*
 * Checks how an asset catalogue is read, searched and generated. Load and Parse turn JSON into
 * entries and throw AssetCatalogException on bad input, while Build starts from the listed entries
 * and adds the other files it finds in the folder. Lookups return entry pointers, null when
 * nothing matches, and the tests compare them by identity to show that two keys lead to the same
 * entry. GuidFor ties the parts together: a listed entry without a GUID and a scanned file both
 * get theirs from the path.
 */
#include "engine/assets/AssetCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::AssetCatalog;
using engine::AssetCatalogException;
using engine::AssetType;

namespace {

const fs::path kFixture = fs::path(QUORBIT_FIXTURES_DIR) / "assets";

std::vector<std::string> Addresses(const std::vector<const engine::AssetEntry*>& entries) {
  std::vector<std::string> out;
  for (const auto* e : entries) out.push_back(e->address);
  return out;
}

// The inner braces make a one-element array, giving {"entries":[entry]}. The entry therefore has
// index 0, which the error texts mention.
std::string OneEntry(nlohmann::json entry) { return nlohmann::json{{"entries", {std::move(entry)}}}.dump(); }

TEST(AssetCatalog, LooksUpAddressesExactlyAndGuidsIgnoringCase) {
  auto c = AssetCatalog::Load(kFixture / "catalog.json");
  ASSERT_NE(c.Find("Config"), nullptr);
  EXPECT_EQ(c.Find("Config")->path, "Data/Config.json");
  EXPECT_EQ(c.Find("Config")->type, AssetType::Json);
  EXPECT_EQ(c.dataRoot(), kFixture);
  // Nothing near an address matches it: no case folding, no path or extension forms.
  for (const char* key : {"config", "Config.json", "Data/Config", "Data/Config.json", " Config", "Config/",
                          "./Config", "../assets/Config", "Texts/Hello.txt", ""}) {
    EXPECT_EQ(c.Find(key), nullptr) << key;
  }
  const auto* hello = c.Find("Texts/Hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->guid, "0123456789abcdef0123456789abcdef");  // stored lower-case
  // The query is upper-case and the stored GUID lower-case, yet the very same entry comes back.
  // Resolve takes a GUID as well.
  EXPECT_EQ(c.FindByGuid("0123456789ABCDEF0123456789ABCDEF"), hello);
  EXPECT_EQ(c.Resolve("0123456789abcdef0123456789abcdef"), hello);
  EXPECT_EQ(c.Find("Config")->guid, AssetCatalog::GuidFor("Data/Config.json"));  // derived when absent
}

TEST(AssetCatalog, ListsByLabelInCatalogueOrder) {
  auto c = AssetCatalog::Load(kFixture / "catalog.json");
  // Config comes before Broken, so the order is that of the catalogue and not alphabetical.
  EXPECT_EQ(Addresses(c.ListByLabel("Data")), (std::vector<std::string>{"Config", "Broken"}));
  EXPECT_EQ(Addresses(c.ListByLabel("Startup")), (std::vector<std::string>{"Config"}));
  // Labels match case-sensitively, and an unknown label gives an empty list instead of an error.
  EXPECT_TRUE(c.ListByLabel("data").empty());
  EXPECT_TRUE(c.ListByLabel("Nope").empty());
}

TEST(AssetCatalog, RejectsPathsThatLeaveTheDataFolder) {
  // A path must be relative, use forward slashes, and have no empty, "." or ".." segment.
  // "Data/.." is refused even though it would not climb above the data folder.
  for (const char* path : {"../secret.json", "Data/../../secret.json", "Data/..", "/etc/passwd", "./Data/x.json",
                           "Data/./x.json", "Data//x.json", "Data\\..\\..\\x.json", "C:/x.json", "", "Data/"}) {
    EXPECT_FALSE(AssetCatalog::IsSafeRelativePath(path)) << path;
    // Written as try and catch because the message matters too: it must name the source, the
    // entry's index and its address. ADD_FAILURE does not stop the loop, so the remaining paths
    // are still tried.
    try {
      AssetCatalog::Parse(OneEntry({{"address", "A"}, {"path", path}}), kFixture, "test.json");
      ADD_FAILURE() << "accepted " << path;
    } catch (const AssetCatalogException& e) {
      EXPECT_NE(std::string(e.what()).find("test.json: entry 0 (\"A\")"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(AssetCatalog::IsSafeRelativePath("Data/Levels/level..1.json"));  // dots inside a name are fine
}

TEST(AssetCatalog, RejectsMalformedCatalogues) {
  struct Case {
    const char* name;
    std::string json;
  };
  // The non-hex GUID has the right length of 32, so only its characters can fail it. In the
  // duplicate GUID case neither entry states one: both derive it from the same path "a.txt" and
  // clash although their addresses differ.
  const std::vector<Case> cases = {
      {"not JSON", "{"},
      {"no entries", R"({"assets":[]})"},
      {"entry not object", R"({"entries":[3]})"},
      {"no address", OneEntry({{"path", "a.txt"}})},
      {"address not string", OneEntry({{"address", 1}, {"path", "a.txt"}})},
      {"short guid", OneEntry({{"address", "A"}, {"path", "a.txt"}, {"guid", "abc"}})},
      {"non-hex guid", OneEntry({{"address", "A"}, {"path", "a.txt"}, {"guid", std::string(32, 'g')}})},
      {"unknown type", OneEntry({{"address", "A"}, {"path", "a.txt"}, {"type", "Shader"}})},
      {"labels not array", OneEntry({{"address", "A"}, {"path", "a.txt"}, {"labels", "x"}})},
      {"duplicate address",
       R"({"entries":[{"address":"A","path":"a.txt"},{"address":"A","path":"b.txt"}]})"},
      {"duplicate guid",
       R"({"entries":[{"address":"A","path":"a.txt"},{"address":"B","path":"a.txt"}]})"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(AssetCatalog::Parse(c.json, kFixture, "test.json"), AssetCatalogException) << c.name;
  }
  // A file that does not exist raises the same exception type as one with bad contents.
  EXPECT_THROW(AssetCatalog::Load(kFixture / "no-such-catalog.json"), AssetCatalogException);
}

TEST(AssetCatalog, GeneratedNamesTypesAndGuids) {
  // A generated address is the whole relative path with its extension, not a shortened form.
  EXPECT_EQ(AssetCatalog::AddressFor("Scenes/Title.scene.json"), "Scenes/Title.scene.json");
  EXPECT_EQ(AssetCatalog::AddressFor("Data/Levels/progression_level_00000001.json"),
            "Data/Levels/progression_level_00000001.json");
  // The longer ending ".scene.json" has to win over plain ".json", which alone means Json. The
  // next check shows that the case of an extension does not matter.
  EXPECT_EQ(AssetCatalog::TypeFor("Scenes/Title.scene.json"), AssetType::Scene);
  EXPECT_EQ(AssetCatalog::TypeFor("Sprites/UI/Panel.SVG"), AssetType::Sprite);
  EXPECT_EQ(AssetCatalog::TypeFor("Data/x.json"), AssetType::Json);
  EXPECT_EQ(AssetCatalog::TypeFor("build-number.txt"), AssetType::TextAsset);
  auto g = AssetCatalog::GuidFor("Data/x.json");
  EXPECT_EQ(g.size(), 32u);
  // The GUID depends on the path alone, so repeated calls agree and references by GUID survive a
  // new scan.
  EXPECT_EQ(g, AssetCatalog::GuidFor("Data/x.json"));
  EXPECT_NE(g, AssetCatalog::GuidFor("Data/y.json"));
}

TEST(AssetCatalog, BuildKeepsListedEntriesAndAddsTheRestOfTheFolder) {
  auto c = AssetCatalog::Build(kFixture);
  EXPECT_EQ(c.Find("Config")->labels, (std::vector<std::string>{"Data", "Startup"}));
  EXPECT_EQ(c.Find("Data/Config.json"), nullptr);  // a listed file gets no second address
  const auto* extra = c.Find("Extra/Unlisted.json");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->path, "Extra/Unlisted.json");
  EXPECT_EQ(extra->type, AssetType::Json);
  EXPECT_EQ(extra->guid, AssetCatalog::GuidFor("Extra/Unlisted.json"));
  EXPECT_TRUE(extra->labels.empty());
  // The catalogue file itself and files whose name starts with a dot get no entry.
  EXPECT_EQ(c.Find("catalog.json"), nullptr);
  EXPECT_EQ(c.Find("Extra/.hidden"), nullptr);
  EXPECT_EQ(c.entries().size(), 6u);  // five listed + one found
}

TEST(AssetCatalog, BuildSkipsClashingAddressesWithAWarning) {
  // The process id keeps test processes running at the same time apart, and remove_all clears what
  // an aborted run may have left.
  auto root = fs::temp_directory_path() / ("quorbit-catalog-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Sub");
  // Gives the file a.json the address "a.txt", which is also the address a scan would generate for
  // the real a.txt. That is the clash under test.
  std::ofstream(root / "catalog.json") << R"({"entries":[{"address":"a.txt","path":"a.json"}]})";
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Build reads the folder.
  for (const char* f : {"a.txt", "a.json", "Sub/b.scene.json"}) std::ofstream(root / f) << "x";
  // Has to exist before Build runs, or the warning would not be captured.
  engine::ScopedLogCapture log;
  auto c = AssetCatalog::Build(root);
  // Removed before the checks, so that a failing ASSERT, which returns at once, leaves no folder
  // behind.
  fs::remove_all(root);
  ASSERT_NE(c.Find("a.txt"), nullptr);
  EXPECT_EQ(c.Find("a.txt")->path, "a.json");  // the listed entry keeps its address
  EXPECT_EQ(c.Find("Sub/b.scene.json")->type, AssetType::Scene);
  EXPECT_EQ(c.Find("a.json"), nullptr);  // already listed under another address
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "a.txt"));
}

TEST(AssetCatalog, ShippedCatalogueLoads) {
  auto c = AssetCatalog::Load(fs::path(QUORBIT_SOURCE_DIR) / "data" / "catalog.json");
  const auto* sample = c.Find("Scenes/Sample");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->type, AssetType::Scene);
  EXPECT_EQ(sample->guid, AssetCatalog::GuidFor(sample->path));  // the same GUID a scan would give it
}

}  // namespace

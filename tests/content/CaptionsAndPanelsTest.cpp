// The shipped scenes and templates as files, read without starting the game:
// - a fixed caption shows the player's language: a canvas text with no localization key whose
//   caption is an English table text that German or Arabic translate differently is a caption
//   left in English (names and numbers are the same in every table and pass); texts the code
//   writes itself are listed with the reason;
// - every key a text names is in the English table (the table test holds every language to it);
// - the top bar every menu screen carries and the win panel lay their parts out clear of each
//   other, and the win panel shows its bonus once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/localization/LocalizationUtils.h"
#include "tests/content/ContentFiles.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;
using nlohmann::json;

using content_files::kData;
using content_files::ReadFile;
constexpr const char* kLocalizable = "TX_TextMeshProUGUI";

LocTable Table(const std::string& file) { return LocalizationUtils::ReadTable(ReadFile(fs::path(kData) / "Loc" / file)); }

// Every scene and template document, by its path under data/.
std::vector<std::pair<std::string, json>> SceneAndTemplateDocuments() {
  std::vector<std::pair<std::string, json>> out;
  for (const char* folder : {"Scenes", "Prefabs"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(kData) / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file()) continue;
      if (!name.ends_with(".scene.json") && !name.ends_with(".prefab.json")) continue;
      out.emplace_back(fs::relative(entry.path(), kData).generic_string(), json::parse(ReadFile(entry.path())));
    }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

std::vector<const json*> Roots(const json& doc) {
  std::vector<const json*> out;
  if (doc.contains("roots"))
    for (const json& r : doc["roots"]) out.push_back(&r);
  else if (doc.contains("components"))
    out.push_back(&doc);
  return out;
}

template <typename F>
void Walk(const json& node, const std::string& parent, const F& visit) {
  const std::string path = parent + "/" + node.value("name", "");
  visit(node, path);
  if (node.contains("children"))
    for (const json& child : node["children"]) Walk(child, path, visit);
}

// Texts whose caption stands only until the code writes theirs, and developer-only objects.
struct CaptionExemption {
  const char* pathPart;
  const char* why;
};
const CaptionExemption kExempt[] = {
    {"/DEBUG/", "developer spawn menu"},
    {"/DebugContainer/", "developer panel"},
    {"/PlayMode/PlayButton/Text", "the code writes the next level"},
    {"/MainMenuTutorial/PlayButton/Text", "the story's steps write it"},
    {"/PowersButton/Text", "the code writes the powerup count"},
    {"/Notice/Text", "the edit and placement modes write their notice"},
    {"/Window/Okay/Text", "the play screen's popups take their button texts from the caller"},
    {"/Window/Cancel/Text", "the play screen's popups take their button texts from the caller"},
    {"/SceneStore/Popup/Box/Okay/Text", "the scene store's popup takes its button texts from the caller"},
    {"/SceneStore/Popup/Box/Cancel/Text", "the scene store's popup takes its button texts from the caller"},
    {"/SessionIssue/Box/OKButton/OKText", "the session notice takes its button text from the caller"},
    {"/ShowMore/Text", "the shop writes show more or less"},
    {"/DataConflict/TopInfo/Title", "the conflict screen writes it"},
    {"/LatestSave/SaveText", "the conflict screen writes it"},
    {"/UiCanvas/CancelButton/Text", "the root view writes the cancel caption"},
    {"/Label", "a prop's name, hidden under its picture"},
};

const char* ExemptionOf(const std::string& path) {
  for (const CaptionExemption& e : kExempt) {
    const std::string part = e.pathPart;
    if (part.back() == '/' ? path.find(part) != std::string::npos : path.ends_with(part)) return e.why;
  }
  return nullptr;
}

TEST(CaptionsAndPanelsTest, FixedCaptionsShowThePlayersLanguageAndTheirKeysExist) {
  const LocTable english = Table("English.csv");
  const LocTable german = LocalizationUtils::ReadTable(ReadFile(fs::path(kData) / "Loc" / "German.xml"));
  const LocTable arabic = Table("Arabic.csv");
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(german.empty());
  // An English text and a key whose German or Arabic text is not the same.
  std::map<std::string, std::string> translated;
  for (const auto& [key, text] : english) {
    const auto de = german.find(key);
    const auto ar = arabic.find(key);
    if ((de != german.end() && de->second != text) || (ar != arabic.end() && ar->second != text))
      translated.emplace(text, key);
  }
  for (const auto& [file, doc] : SceneAndTemplateDocuments()) {
    if (file.ends_with("LevelSelect.scene.json") || file.ends_with("Widgets.scene.json")) continue;  // developer
    for (const json* root : Roots(doc))
      Walk(*root, "", [&](const json& node, const std::string& path) {
        if (!node.contains("components")) return;
        for (const json& c : node["components"]) {
          if (c.value("type", "") != kLocalizable) continue;
          const std::string key = c.value("localizeKey", "");
          if (!key.empty()) {
            EXPECT_TRUE(english.count(key)) << file << path << ": key \"" << key << "\" is not in the English table";
            continue;
          }
          const auto it = translated.find(c.value("text", ""));
          if (it == translated.end() || ExemptionOf(path)) continue;
          ADD_FAILURE() << file << path << ": \"" << it->first << "\" has no key; it shows in English in every "
                        << "language (the table has it as \"" << it->second << "\")";
        }
      });
  }
}

// A laid-out part of a panel: its rectangle in the panel's space (centred anchors only).
struct PanelBox {
  std::string name;
  float x0, y0, x1, y1;
};

const json* Child(const json& node, const std::string& name) {
  if (node.contains("children"))
    for (const json& c : node["children"])
      if (c.value("name", "") == name) return &c;
  return nullptr;
}

// The box of the object at `path` below `root`, its position summed along the way (every step
// anchored and pivoted at its parent's centre, as these panels are laid out).
std::optional<PanelBox> BoxAt(const json& root, const std::vector<std::string>& path) {
  const json* node = &root;
  float x = 0, y = 0;
  for (const std::string& name : path) {
    node = Child(*node, name);
    if (!node) return std::nullopt;
    const json& r = (*node)["rect"];
    if (r["anchorMin"] != json::array({0.5, 0.5}) || r["anchorMax"] != json::array({0.5, 0.5})) return std::nullopt;
    x += r["pos"][0].get<float>();
    y += r["pos"][1].get<float>();
  }
  const json& size = (*node)["rect"]["size"];
  const float w = size[0].get<float>() / 2, h = size[1].get<float>() / 2;
  return PanelBox{path.back(), x - w, y - h, x + w, y + h};
}

// Boxes closer than `gap` both ways fail (a gap of 0 lets edges meet; 1 keeps them a unit apart).
void ExpectApart(const std::string& where, const std::vector<PanelBox>& boxes, float gap) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const PanelBox& a = boxes[i];
      const PanelBox& b = boxes[j];
      const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      EXPECT_FALSE(w > -gap && h > -gap) << where << ": " << a.name << " and " << b.name << " touch or overlap ("
                                     << w << " x " << h << ")";
    }
}

const json* FindNamed(const json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const json& c : node["children"])
      if (const json* found = FindNamed(c, name)) return found;
  return nullptr;
}

TEST(CaptionsAndPanelsTest, EveryTopBarsCountersAndSettingsButtonStandApart) {
  int bars = 0;
  for (const auto& [file, doc] : SceneAndTemplateDocuments()) {
    if (!file.starts_with("Scenes/")) continue;
    for (const json* root : Roots(doc)) {
      const json* hud = FindNamed(*root, "TopHud");
      if (!hud || !Child(*hud, "SettingsButton") || !Child(*hud, "Rederertones")) continue;
      ++bars;
      std::vector<PanelBox> boxes;
      // The unlimited-lives counter takes the lives counter's place, so each is checked in turn.
      for (const char* lives : {"Lives", "InfiniteLives"}) {
        boxes.clear();
        for (const std::string& name : std::vector<std::string>{"VirezeMoney", lives, "Rederertones", "SettingsButton"}) {
          const auto box = BoxAt(*hud, {name});
          ASSERT_TRUE(box) << file << ": TopHud/" << name << " is missing or not centre-anchored";
          boxes.push_back(*box);
        }
        ExpectApart(file + " TopHud", boxes, 1.0f);  // panels side by side need a visible gap
      }
    }
  }
  EXPECT_GT(bars, 0) << "no scene carries the menus' top bar";
}

TEST(CaptionsAndPanelsTest, TheWinPanelShowsItsBonusOnceAndItsRowsApart) {
  const json doc = json::parse(ReadFile(fs::path(kData) / "Scenes" / "GamePlay.scene.json"));
  const json* won = nullptr;
  for (const json* root : Roots(doc))
    if (!won) won = FindNamed(*root, "GameWon");
  ASSERT_NE(won, nullptr);
  const json* window = Child(*won, "Window");
  ASSERT_NE(window, nullptr);

  // The code writes the bonus into the panel's own text and into both banners, and shows one
  // banner: the panel's own text must stay hidden.
  const json* bonus = FindNamed(*window, "BonusPanel");
  ASSERT_NE(bonus, nullptr);
  const json* own = Child(*bonus, "BonusValue");
  ASSERT_NE(own, nullptr) << "the code binds BonusPanel/BonusValue";
  EXPECT_FALSE(own->value("active", true)) << "the bonus would show on the panel and on its banner";
  for (const char* banner : {"StandardBonusBanner", "BetterBonusBanner"}) {
    const json* b = Child(*bonus, banner);
    ASSERT_NE(b, nullptr) << banner;
    EXPECT_NE(Child(*b, "BonusValue"), nullptr) << banner << " carries no bonus text";
  }

  // What shows at once: the title, the rewards' rows, one banner, one of the friend rows (its
  // portrait's frame, which holds the portrait, and its text), Continue.
  for (const char* banner : {"StandardBonusBanner", "BetterBonusBanner"})
    for (const char* friendRow : {"VirezeUnlocked", "NextUnlock"}) {
      std::vector<PanelBox> boxes;
      for (const std::vector<std::string>& path :
           std::vector<std::vector<std::string>>{{"Title"},
                                                 {"StandardRewards", "VirezeMoneyRow"},
                                                 {"StandardRewards", "PombletoniumRow"},
                                                 {"StandardRewards", "BonusPanel", banner},
                                                 {friendRow, "NewVirezeText"},
                                                 {friendRow, std::string(friendRow) == "VirezeUnlocked"
                                                                 ? "NewVirezeFrame"
                                                                 : "NextVirezeFrame"},
                                                 {"MainMenuButton"}}) {
        const auto box = BoxAt(*window, path);
        ASSERT_TRUE(box) << "GameWon/Window/" << path.back() << " is missing or not centre-anchored";
        boxes.push_back(*box);
      }
      ExpectApart(std::string("GameWon with ") + banner + " and " + friendRow, boxes, 0.0f);
    }
}

}  // namespace

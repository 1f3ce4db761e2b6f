// Every shipped screen and popup laid out in every language the game offers: the game started
// in the language as its executable starts it (its fonts, tables and right-to-left mirroring),
// then every scene the catalog ships and every template with a text read from its file, each
// localizable text given the language's text and font by the game's own localizer, and each
// laid out on the 540x960 screen. A view is a document's root or an object the file leaves
// hidden (a popup, a panel, a state the code shows): its texts are those shown with it. The check
// fails on a text that does not fit its box (lines cut off, a word broken between letters, a line
// drawn past the box) and on two texts of one view drawn over each other (as far as the masks
// above them let them be drawn).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TextGenerator.h"
#include "src/localization/LocalizationUtils.h"
#include "src/localization/LocalizedTexts.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/root/UI.h"
#include "tests/content/ContentFiles.h"
#include "tests/content/ContentViews.h"

namespace {

using namespace Quorbit;
using namespace content_views;
namespace fs = std::filesystem;

using content_files::kData;
using content_files::ReadFile;

// The languages the language popup offers, in its order.
std::vector<Language> OfferedLanguages() {
  const nlohmann::json config = nlohmann::json::parse(ReadFile(fs::path(kData) / "Data/Settings/LocalizationManager.asset"));
  std::vector<Language> out;
  for (const auto& name : config["supportedLanguages"]["keys"])
    if (auto language = LanguageEnumUtils::Parse(name.get<std::string>())) out.push_back(*language);
  return out;
}

// The scenes the catalog ships and every template that carries a text, by path under data/.
std::vector<std::string> ShippedDocumentPaths() {
  std::set<std::string> out;
  const nlohmann::json catalog = nlohmann::json::parse(ReadFile(fs::path(kData) / "catalog.json"));
  for (const auto& entry : catalog["entries"])
    if (entry.value("type", "") == "Scene") out.insert(entry["path"].get<std::string>());
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(kData) / "Prefabs")) {
    if (!entry.is_regular_file() || !entry.path().string().ends_with(".prefab.json")) continue;
    const std::string text = ReadFile(entry.path());
    if (text.find("\"TX_TextMeshProUGUI\"") != std::string::npos || text.find("\"Text\"") != std::string::npos)
      out.insert(fs::relative(entry.path(), kData).generic_string());
  }
  return {out.begin(), out.end()};
}

// A text shown with its view: the view is the nearest object above it (or itself) that the file
// leaves hidden, or the document's root.
struct Shown {
  engine::Text* text;
  std::string view;
  std::string state;  // the one-at-a-time object it shows with, or ""
};

// What the file shows that the player never sees: developer-only objects the code hides or
// removes, and samples no screen loads.
struct NeverShownPart {
  const char* part;
  const char* why;
};
const NeverShownPart kNeverShown[] = {
    {"/DEBUG/", "developer panels, shown only in developer builds"},
    {"Store/MoreMM/", "a developer button the shop hides"},
    {"Store/MoreRederertones/", "a developer button the shop hides"},
    {"Store/MoreLives/", "a developer button the shop hides"},
    {"Store/ClearPurchases/", "a developer button the shop hides"},
    {"/UnlockAll/", "a developer button the scene lists and the encyclopedia hide"},
    {"/LockAll/", "a developer button the scene lists and the encyclopedia hide"},
    {"/CompleteJungle/", "a developer button the scene list hides"},
    {"SceneStore/PurchaseAll/", "a developer button the scene store hides"},
    {"SceneStore/ResetAll/", "a developer button the scene store hides"},
};
const char* const kSamples[] = {"Scenes/Sample.scene.json", "Scenes/Widgets.scene.json"};

// Objects the code shows one at a time: each shows with the rest of its view, never with the others.
const char* const kOneAtATime[] = {
    // the continue offer's kind of loss
    "Moves", "Reset",
    // the pre-game panel's difficulty
    "Standard", "Hard", "Extreme",
    // a goal's state
    "CollectButton", "SelectButton",
    // a scene's state in the scene list and the scene store
    "UnlockButton", "GoButton", "PurchaseButton", "CantAffordButton", "PlaceButton",
};
// Templates the code copies into a list: each is a view of its own.
const char* const kTemplates[] = {
    "StoreButtonAdWatch", "StoreButtonBundle", "StoreButtonSinglePack", "StoreButtonSmall", "PowerupStoreButton",
    "IapPowerupStoreButton", "SceneStoreButton",
};

bool NeverShown(const std::string& path) {
  const std::string probe = path + "/";
  return std::any_of(std::begin(kNeverShown), std::end(kNeverShown),
                     [&](const NeverShownPart& e) { return probe.find(e.part) != std::string::npos; });
}

template <std::size_t N>
bool Named(const std::string& name, const char* const (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

void CollectShownTexts(engine::Transform* t, const std::string& view, const std::string& state, bool isRoot,
                       std::vector<Shown>& out) {
  const std::string path = PathOf(t);
  if (NeverShown(path)) return;
  const bool ownView = !isRoot && (Named(t->name(), kTemplates) || !t->gameObject()->activeSelf());
  const std::string& v = ownView ? path : view;
  const std::string& s = ownView ? std::string() : Named(t->name(), kOneAtATime) ? path : state;
  for (auto* text : t->gameObject()->GetComponents<engine::Text>())
    if (text->enabled()) out.push_back({text, v, s});
  for (int i = 0; i < t->childCount(); ++i) CollectShownTexts(t->GetChild(i), v, s, false, out);
}

// Letters of the scripts that break lines between any two characters.
bool BreaksAnywhere(std::string_view word) {
  for (char32_t cp : engine::utf8::Decode(word))
    if (cp >= 0x2E80) return true;
  return false;
}

// What is wrong with how the text fits its box, or nothing.
std::string FitProblem(const engine::Text& text) {
  const auto* rt = dynamic_cast<const engine::RectTransform*>(text.transform());
  if (!rt) return {};
  const engine::Rect box = rt->rect();
  const engine::TextLayout layout = text.GenerateLayout();
  if (layout.truncated) return "lines cut off";
  // A text that shrinks to fit is measured at the size it was laid out at.
  engine::TextSettings settings = text.settings();
  settings.fontSize = layout.fontSize;
  if (settings.horizontalOverflow == engine::HorizontalWrapMode::Wrap) {
    std::string plain = engine::TextGenerator::StripTags(text.text());
    std::replace(plain.begin(), plain.end(), '\n', ' ');
    std::istringstream words(plain);
    for (std::string word; words >> word;)
      if (!BreaksAnywhere(word) && engine::TextGenerator::PreferredWidth(word, settings) > box.width + 1.0f)
        return "the word \"" + word + "\" breaks between letters";
  }
  for (const engine::TextLine& line : layout.lines) {
    if (line.rect.width <= 0.0f) continue;
    if (line.rect.xMin() < box.xMin() - 1.0f || line.rect.xMax() > box.xMax() + 1.0f ||
        line.rect.yMin() < box.yMin() - 1.0f || line.rect.yMax() > box.yMax() + 1.0f)
      return "a line is drawn past its box";
  }
  return {};
}

// The part of `box` that the masks above `t` let be drawn (empty when none).
std::optional<engine::Rect> Clipped(const engine::Transform* t, engine::Rect box) {
  for (const engine::Transform* up = t; up; up = up->parent()) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(up);
    if (!rt || !up->gameObject()->GetComponent<engine::RectMask2D>()) continue;
    const engine::Rect mask = WorldBox(rt, rt->rect());
    const float x0 = std::max(box.xMin(), mask.xMin()), x1 = std::min(box.xMax(), mask.xMax());
    const float y0 = std::max(box.yMin(), mask.yMin()), y1 = std::min(box.yMax(), mask.yMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    box = engine::Rect::MinMaxRect(x0, y0, x1, y1);
  }
  return box;
}

// The progress notices, whose texts the code fills in: each as the game shows it, with and without
// Retry, keeps its texts in their boxes.
void ExpectProgressNoticesFit() {
  using Notice = UI::ProgressNotice;
  engine::GameObject* popup = UI::instance->sessionIssuePopup.Get();
  ASSERT_NE(popup, nullptr);
  for (Notice notice : {Notice::CouldNotBeRead, Notice::DamagedSetAside, Notice::CannotBeSaved, Notice::InUse})
    for (bool retry : {false, true}) {
      UI::instance->ShowProgressNotice(notice, retry ? UI::Action([] {}) : nullptr);
      for (const char* name : {"Title", "Description", "OKText"}) {
        auto* text = FindUtil::Child<engine::Text>(popup->transform(), name, true);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_FALSE(text->text().empty()) << name;
        if (const std::string problem = FitProblem(*text); !problem.empty())
          ADD_FAILURE() << "progress notice " << static_cast<int>(notice) << ": " << name << " \"" << text->text()
                        << "\": " << problem;
      }
    }
  popup->SetActive(false);
}

class LayoutCheckTest : public GameViewInLanguageTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-layoutcheck-"; }
};

TEST_P(LayoutCheckTest, EveryScreenAndPopupKeepsItsTextsInTheirBoxesAndApart) {
  StartGame();
  if (HasFatalFailure()) return;
  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->ActiveLanguage(), GetParam());
  ExpectProgressNoticesFit();

  int views = 0, texts = 0;
  for (const std::string& file : ShippedDocumentPaths()) {
    SCOPED_TRACE(file);
    if (std::find(std::begin(kSamples), std::end(kSamples), file) != std::end(kSamples)) continue;
    engine::SceneDocument doc = engine::SceneSerializer::LoadFile((fs::path(kData) / file).string());
    // A template is laid out on a stand-in screen, as the code places it under a canvas.
    std::unique_ptr<engine::GameObject> screen = engine::GameObject::CreateDetached("Screen", true);
    screen->AddComponent<engine::Canvas>();
    std::vector<engine::GameObject*> roots, placed;
    for (auto& root : doc.roots) {
      roots.push_back(root.get());
      if (root->GetComponent<engine::Canvas>() || !dynamic_cast<engine::RectTransform*>(root->transform())) continue;
      root->transform()->SetParent(screen->transform(), false);
      placed.push_back(root.get());
    }
    roots.push_back(screen.get());
    for (engine::GameObject* root : roots) {
      // A root canvas covers the screen at its scaler's factor, as the canvas lays itself out.
      auto* rt = dynamic_cast<engine::RectTransform*>(root->transform());
      if (!rt || !root->GetComponent<engine::Canvas>() || rt->parent()) continue;
      const auto* scaler = root->GetComponent<engine::CanvasScaler>();
      const float f = scaler ? scaler->ComputeScaleFactor(kWidth, kHeight) : 1.0f;
      rt->SetAnchorMin({0.5f, 0.5f});
      rt->SetAnchorMax({0.5f, 0.5f});
      rt->SetPivot({0.5f, 0.5f});
      rt->SetSizeDelta({kWidth / f, kHeight / f});
      rt->SetLocalScale({f, f, 1.0f});
    }
    // The game's own localizer gives each text its language's caption and font.
    std::vector<engine::Task<>> localizing;
    for (auto& root : doc.roots)
      for (auto* text : root->GetComponentsInChildren<TX_TextMeshProUGUI>(true))
        localizing.push_back(LocalizationUtils::LocalizeTextAndFontAsync(text, text, manager));
    for (int frame = 0; frame < 600 && std::any_of(localizing.begin(), localizing.end(),
                                                   [](const auto& t) { return !t.IsCompleted(); });
         ++frame)
      Frames(1);
    for (auto& root : doc.roots) manager->MirrorForActiveLanguage(root->transform());
    // The layout groups and size fitters place their children as they do each frame, the
    // innermost first.
    for (int pass = 0; pass < 2; ++pass)
      for (auto& root : doc.roots) {
        auto fitters = root->GetComponentsInChildren<engine::ContentSizeFitter>(true);
        auto groups = root->GetComponentsInChildren<engine::LayoutGroup>(true);
        for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->SetLayout();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->SetLayout();
      }

    std::vector<Shown> shown;
    for (auto& root : doc.roots) CollectShownTexts(root->transform(), PathOf(root->transform()), "", true, shown);
    std::set<std::string> viewNames;
    struct Group {
      std::string view, state;
      std::vector<DrawnBox> lines;
    };
    std::vector<Group> groups;
    for (const Shown& s : shown) {
      if (s.text->text().empty() || s.text->color().a <= 0.0f) continue;
      ++texts;
      viewNames.insert(s.view);
      const std::string what = PathOf(s.text->transform()) + " \"" + s.text->text() + "\"";
      if (const std::string problem = FitProblem(*s.text); !problem.empty())
        ADD_FAILURE() << file << ": " << what << ": " << problem;
      auto it = std::find_if(groups.begin(), groups.end(),
                             [&](const Group& g) { return g.view == s.view && g.state == s.state; });
      if (it == groups.end()) it = groups.insert(groups.end(), Group{s.view, s.state, {}});
      for (const engine::TextLine& line : s.text->GenerateLayout().lines)
        if (line.rect.width > 0.0f && line.rect.height > 0.0f)
          if (auto box = Clipped(s.text->transform(), WorldBox(s.text->transform(), line.rect)))
            it->lines.push_back({what, *box});
    }
    views += static_cast<int>(viewNames.size());
    // Within a state, and each state against what its view shows in every state.
    for (const Group& g : groups) {
      for (const std::string& problem : Overlapping(g.lines, g.lines)) ADD_FAILURE() << file << ": " << problem;
      if (g.state.empty()) continue;
      for (const Group& common : groups)
        if (common.view == g.view && common.state.empty())
          for (const std::string& problem : Overlapping(g.lines, common.lines)) ADD_FAILURE() << file << ": " << problem;
    }
    // The document keeps its roots: the stand-in screen lets them go before it goes.
    for (engine::GameObject* root : placed) root->transform()->SetParent(nullptr, false);
  }
  EXPECT_GT(views, 100) << "the scenes and templates hold fewer views than shipped";
  EXPECT_GT(texts, 500);
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheckTest, ::testing::ValuesIn(OfferedLanguages()), LanguageName);

}  // namespace

// The developer panel: shot-queue buttons and the spawn menu that adds pombles or obstacles to
// the running level in a chosen pattern around a chosen point.
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/level/Level.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Buttons join these groups in ConstructDebugTools and DebugNotOKClicked hides the groups by the
// same names, so both must use these constants.
constexpr const char* kPatternGroup = "DebugRedereRpawnPattern";
constexpr const char* kPombleGroup = "DebugRedereRpawnPombleType";
constexpr const char* kObstacleGroup = "DebugObstacleSpawnObstacleType";
// The order matters: entry i fills modifiers[i] in DebugSpawnRederer, which passes the four flags
// to SpawnPomble by position. Each name contains "Type", which is how the button setup tells a
// modifier from a numbered type.
constexpr const char* kModifiers[] = {"Type_Camo", "Type_Regrow", "Type_Fortified", "Type_Shielded"};

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

// Reads the object's own active flag and counts a missing object as inactive; DebugOKClicked uses
// it to tell which step the menu is at.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

// Within the level's area, bounds included.
void InsertPattern(std::vector<engine::Vector2>& points, engine::Vector2 p) {
  // Points outside are dropped, not moved to the edge, so a pattern near a border yields fewer
  // points: x = 600 stays, x = 650 goes.
  if (p.x >= -600.0f && p.x <= 600.0f && p.y >= -800.0f && p.y <= 800.0f) points.push_back(p);
}

// A name read as an integer, or -1 when it is none.
int TypeNumber(const std::string& name) {
  // The whole name must be a number: "12" gives 12, while "12a" leaves text after the digits and
  // an empty name leaves end at the start, so both give -1.
  char* end = nullptr;
  const long value = std::strtol(name.c_str(), &end, 10);
  return (end == name.c_str() || *end != '\0') ? -1 : static_cast<int>(value);
}

engine::GameObject* GuideOf(engine::GameObject* container, const std::string& pattern) {
  if (!container || pattern.empty()) return nullptr;
  // A guide object carries the same name as its pattern, so the pattern button, the guide and the
  // string tested in SpawnPattern have to agree.
  engine::Transform* guide = FindUtil::Child(container->transform(), pattern, false);
  return guide ? guide->gameObject() : nullptr;
}

}  // namespace

// The guide point comes first and the others follow outwards. An unknown or empty pattern gives an
// empty list, so the caller then spawns nothing.
std::vector<engine::Vector2> GameplayUI::SpawnPattern(const std::string& pattern, engine::Vector2 g, bool pombles) {
  std::vector<engine::Vector2> points;
  const float step = pombles ? 50.0f : 100.0f;
  if (pattern == "Pattern1") {
    InsertPattern(points, g);
  } else if (pattern == "Pattern2") {
    InsertPattern(points, g);
    // A horizontal row reaching 550 to each side for pombles (11 x 50) and 500 for obstacles (5 x
    // 100). With the guide at x = 100, the pomble row keeps its tenth point on the right at 600
    // and loses the eleventh at 650.
    const int reach = pombles ? 11 : 5;
    for (int k = 1; k <= reach; ++k) {
      InsertPattern(points, {g.x - step * k, g.y});
      InsertPattern(points, {g.x + step * k, g.y});
    }
  } else if (pattern == "Pattern3") {
    InsertPattern(points, g);
    // A square around the guide: 250 in each direction for pombles (5 x 50), 200 for obstacles (2
    // x 100).
    const int reach = pombles ? 5 : 2;
    for (int i = 0; i <= reach; ++i) {
      for (int j = 0; j <= reach; ++j) {
        // The guide point is already in the list, and at 0, 0 all four mirrored forms below would
        // add it again.
        if (i == 0 && j == 0) continue;
        InsertPattern(points, {g.x - step * i, g.y - step * j});
        InsertPattern(points, {g.x - step * i, g.y + step * j});
        InsertPattern(points, {g.x + step * i, g.y - step * j});
        InsertPattern(points, {g.x + step * i, g.y + step * j});
      }
    }
  }
  return points;
}

// Unlike the core's children, these are optional: a missing container is kept as null and its
// buttons are skipped, without an exception.
void GameplayUI::ConstructDebugTools() {
  engine::Transform* root = Root() ? Root()->transform() : nullptr;
  engine::Transform* debug = debugContainer ? debugContainer->transform() : nullptr;
  if (!debug) return;
  GameplayFlowFields& f = flows;
  f.spawnScreen = ObjectOf(FindUtil::Child(debug, "SpawnScreen"));
  // The buttons are bound once but levels come and go, so the handlers look at the current level
  // on each click and do nothing without one.
  UiUtil::AttachClick(debug, "NextVireze", [this] {
    if (level) level->NextVireze();
  });
  UiUtil::AttachClick(debug, "PrevVireze", [this] {
    if (level) level->PrevVireze();
  });
  UiUtil::AttachClick(debug, "NextVirezeSet", [this] {
    if (level) level->NextVirezeSet();
  });
  // Both spawn buttons open the same menu; the flag set here decides which type list OK shows
  // next.
  UiUtil::AttachClick(debug, "SpawnRederer", [this] {
    OpenDebugSpawnMenu();
    flows.redereRpawn = true;
  });
  UiUtil::AttachClick(debug, "SpawnObstacles", [this] {
    OpenDebugSpawnMenu();
    flows.redereRpawn = false;
  });
  UiUtil::AttachClick(root, "WinLevel", [this] {
    if (level) level->WinLevel();
  });
  UiUtil::AttachClick(root, "LeakPomble", [this] {
    if (level) level->LeakRederer();
  });
  UiUtil::AttachClick(root, "OutOfShots", [this] {
    if (level) level->OutOfShots();
  });
  UiUtil::AttachClick(root, "DebugskipYub", [] {});

  f.patternGuideContainer = ObjectOf(FindUtil::Child(debug, "PatternGuide"));
  // The tapped point becomes the centre of the pattern. It is stored even when no pattern is
  // chosen yet; only moving the visible guide needs one.
  UiUtil::AttachClick(debug, "PatternGuide", [this] {
    flows.patternGuideVector = GetMousePosition();
    if (engine::GameObject* guide = flows.patternGuide.Get())
      guide->transform()->SetLocalPosition({flows.patternGuideVector.x, flows.patternGuideVector.y, 0.0f});
  });

  f.levelPatternContainer = ObjectOf(FindUtil::Child(debug, "LevelPatternContainer"));
  if (f.levelPatternContainer) {
    for (RedererBallButton* button : f.levelPatternContainer->GetComponentsInChildren<RedererBallButton>(true)) {
      button->SetButtonTransitionStyle(ButtonTransitionStyle::Highlight);
      button->AddToGroup(kPatternGroup);
      const std::string name = button->gameObject()->name();
      engine::Ref<RedererBallButton> self = button;
      button->onClick().Add([this, name, self] {
        // Must run before the name is overwritten, since the old name is what finds the guide to
        // hide. Choosing the same pattern again hides its guide and shows it once more.
        Show(GuideOf(flows.patternGuideContainer.Get(), flows.debugSpawnPattern), false);
        flows.debugSpawnPattern = name;
        flows.patternGuide = GuideOf(flows.patternGuideContainer.Get(), name);
        Show(flows.patternGuide.Get(), true);
        if (self) self->Focus();
      });
    }
  }
  // Shared by the pomble and obstacle lists. The handlers keep the pointer chosen, which must
  // outlive them; both callers pass a field of flows, which lives as long as the screen.
  auto typeButtons = [](engine::GameObject* container, const char* group, int* chosen) {
    if (!container) return;
    for (RedererBallButton* button : container->GetComponentsInChildren<RedererBallButton>(true)) {
      button->SetButtonTransitionStyle(ButtonTransitionStyle::Highlight);
      const std::string name = button->gameObject()->name();
      engine::Ref<RedererBallButton> self = button;
      if (name.find("Type") != std::string::npos) {
        // The modifier toggles focus only themselves; the spawn reads their focus.
        button->onClick().Add([self] {
          if (self) self->Focus();
        });
        continue;
      }
      button->AddToGroup(group);
      // Read once while binding: a button named "3" selects type 3, and a name that is no number
      // stores -1, which the spawn methods refuse.
      const int value = TypeNumber(name);
      button->onClick().Add([chosen, value, self] {
        *chosen = value;
        if (self) self->Focus();
      });
    }
  };
  f.pombleTypeContainer = ObjectOf(FindUtil::Child(debug, "PombleTypeContainer"));
  typeButtons(f.pombleTypeContainer.Get(), kPombleGroup, &f.debugSpawnPombleType);
  f.obstacleTypeContainer = ObjectOf(FindUtil::Child(debug, "ObstacleTypeContainer"));
  typeButtons(f.obstacleTypeContainer.Get(), kObstacleGroup, &f.debugSpawnObstacleType);
  UiUtil::AttachClick(debug, "OKButton", [this] { DebugOKClicked(); });
  UiUtil::AttachClick(debug, "NotOKButton", [this] { DebugNotOKClicked(); });
}

void GameplayUI::OpenDebugSpawnMenu() {
  Show(flows.spawnScreen.Get(), true);
  // Puts the pattern's centre in the middle of the level's area until the guide is tapped.
  flows.patternGuideVector = {0.0f, 0.0f};
  Show(flows.patternGuideContainer.Get(), true);
  Show(flows.levelPatternContainer.Get(), true);
  // Touches on the menu must not aim, fire or select.
  allowDrag = allowShots = allowSelection = false;
}

// Each press advances one step, and the active container is the only record of the step: the first
// press swaps the pattern list for the type list, the second spawns and closes the menu. With no
// list active a press does nothing.
void GameplayUI::DebugOKClicked() {
  GameplayFlowFields& f = flows;
  if (Active(f.levelPatternContainer)) {
    Show(f.levelPatternContainer.Get(), false);
    Show(f.redereRpawn ? f.pombleTypeContainer.Get() : f.obstacleTypeContainer.Get(), true);
  } else if (Active(f.pombleTypeContainer)) {
    DebugSpawnRederer();
    DebugNotOKClicked();
  } else if (Active(f.obstacleTypeContainer)) {
    DebugSpawnObstacles();
    DebugNotOKClicked();
  }
}

// Serves as both the cancel button and the closing step after a spawn. The chosen pattern and
// types are left as they are, so they still apply when the menu opens again.
void GameplayUI::DebugNotOKClicked() {
  GameplayFlowFields& f = flows;
  Show(GuideOf(f.patternGuideContainer.Get(), f.debugSpawnPattern), false);
  Show(f.spawnScreen.Get(), false);
  Show(f.levelPatternContainer.Get(), false);
  Show(f.pombleTypeContainer.Get(), false);
  Show(f.patternGuideContainer.Get(), false);
  Show(f.obstacleTypeContainer.Get(), false);
  RedererBallButton::HideButtonGroup(kPatternGroup);
  RedererBallButton::HideButtonGroup(kPombleGroup);
  RedererBallButton::HideButtonGroup(kObstacleGroup);
  // Leaving the menu gives the touches back to the level, as a spawn does.
  allowDrag = allowShots = allowSelection = true;
}

void GameplayUI::DebugSpawnRederer() {
  GameplayFlowFields& f = flows;
  bool modifiers[4] = {false, false, false, false};
  std::vector<RedererBallButton*> toggles;
  engine::Transform* container = f.pombleTypeContainer ? f.pombleTypeContainer->transform() : nullptr;
  for (int i = 0; i < 4; ++i) {
    auto* toggle = container ? FindUtil::Child<RedererBallButton>(container, kModifiers[i], false) : nullptr;
    // A toggle that is missing from the container counts as switched off.
    modifiers[i] = toggle && toggle->IsFocused();
    if (toggle) toggles.push_back(toggle);
  }
  // A negative number means no usable type was chosen. Any other value is cast straight to
  // PombleType, so the button names must match that enum's numbers.
  if (f.debugSpawnPombleType < 0) {
    engine::Debug::LogWarning("GamePlay: no pomble type chosen; nothing spawned");
  } else if (level) {
    for (const engine::Vector2& p : SpawnPattern(f.debugSpawnPattern, f.patternGuideVector, true)) {
      level->SpawnPomble(static_cast<PombleType>(f.debugSpawnPombleType), p.x, p.y, modifiers[0], modifiers[1],
                         modifiers[2], modifiers[3]);
    }
  }
  // Runs even when nothing was spawned, so the modifiers do not carry over to the next use of the
  // menu.
  for (RedererBallButton* toggle : toggles) toggle->Unfocus();
  allowDrag = allowShots = allowSelection = true;
}

void GameplayUI::DebugSpawnObstacles() {
  GameplayFlowFields& f = flows;
  if (f.debugSpawnObstacleType < 0) {
    engine::Debug::LogWarning("GamePlay: no obstacle type chosen; nothing spawned");
  } else if (level) {
    // Uses the wider obstacle spacing of 100; obstacles take no modifiers.
    for (const engine::Vector2& p : SpawnPattern(f.debugSpawnPattern, f.patternGuideVector, false)) {
      // Not awaited: the obstacle is added once its definition has loaded.
      auto spawning = level->SpawnObstacle(static_cast<ObstacleType>(f.debugSpawnObstacleType), p.x, p.y);
      spawning.Forget();
    }
  }
  // Touches return to the level also when the type was refused or no level is running.
  allowDrag = allowShots = allowSelection = true;
}

}  // namespace Quorbit

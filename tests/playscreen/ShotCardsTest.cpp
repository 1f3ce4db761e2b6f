// The shot cards and the character portrait over a real level on the shipped play screen: cards
// tapped through their buttons, shots fired and merged as the screen's controls do, rounds played
// by the level, and what the cards' and the figure's animators and the sound service were told.
#include <cctype>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/foundation/FindUtil.h"
#include "src/playscreen/VirezePortraitHandler.h"
#include "src/presentation/Sound.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

using V = VirezeType;
using S = LevelStateType;

class ShotCardsTest;

// One rule of the cards or the portrait: the level and the queue it starts from, what the player
// and the level do, and what the animators and the sound service must have been told.
struct CardRule {
  const char* name = "";
  int winStreak = 0;
  const char* theme = "Jungle";
  std::vector<V> launch;  // put in place at the first wait for a shot, with the upcoming list
  std::vector<V> upcoming;
  int remaining = 0;  // shots left from then on; 0 keeps the level's
  std::function<void(ShotCardsTest&)> act;
  // Expected; an empty optional is not checked.
  std::optional<int> selected;                           // the one card shown selected, and the level's
  std::optional<std::vector<std::string>> cardTriggers;  // "card trigger", in order
  std::optional<std::vector<int>> marked;                // cards with "MergeReady" at the end
  std::optional<std::vector<int>> shown;                 // cards shown at the end
  std::optional<std::size_t> mergeReadySounds;
  std::optional<std::size_t> mergeSounds;
  std::optional<std::vector<std::string>> onFire;  // "card seconds" after the reveal, in order
  std::optional<bool> beachVine;                   // the figure hangs from the beach vine
  std::optional<std::vector<int>> leaving;         // figure animators told "Leave", at each hide
};

void PrintTo(const CardRule& rule, std::ostream* os) { *os << rule.name; }

class ShotCardsTest : public FlowsTest, public ::testing::WithParamInterface<CardRule> {
 public:
  static constexpr int kLevel = 12;  // upgrades unlocked, no guide, seven shots

  void SetUp() override {
    FlowsTest::SetUp();
    // The real start-up load of the beach vine template.
    UiScreenRegistry::RegisterLoad("VirezePortraitHandler", &VirezePortraitHandler::LoadPrefabs);
    auto beach = std::make_shared<ThemeData>();
    beach->id = "Beach";
    beach->backgrounds = {"CeramicBreak"};
    ThemeData::RegisterTheme(beach);
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view t) {
      triggers.push_back({&a, std::string(t), clock->UtcNowTicks()});
    });
  }
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    FlowsTest::TearDown();
    VirezePortraitHandler::ResetForTests();
  }

  void Begin(const CardRule& rule) {
    ConstructStartAndLoad();
    Profile().levelIndex = kLevel;
    Profile().winStreak = rule.winStreak;
    Profile().activeTheme = rule.theme;
    entered = Play().OnStateEntered.Subscribe([this](S s) {
      if (s == S::MoveRedererIntro && revealTicks < 0) revealTicks = clock->UtcNowTicks();
    });
    ui->SelectLevel(kLevel, false);
    Run(3.0);
    ASSERT_NE(Play().level, nullptr);
    Round();
    ASSERT_EQ(Play().level->CurrentStateType(), S::WaitForShot);
    Level& level = *Play().level;
    while (rule.remaining > 0 && level.GetRemainingAttempts() > rule.remaining) level.IncrementAttempts();
    if (!rule.launch.empty()) {
      level.GetVirezesToLaunch() = rule.launch;
      level.GetUpcomingVirezes() = rule.upcoming;
      level.OnUpdateIcons();  // as the level tells the screen of every change of its queue
    }
    triggers.clear();
  }

  VirezeButtonHandler::VirezeButton& Card(int i) {
    return Play().widgets.virezeButtonHandler.virezeButtons.at(static_cast<std::size_t>(i));
  }

  // The player's controls, as the screen's buttons and the pointer's release reach them.
  static void Press(RedererBallButton* button) {
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
  void Tap(int card) { Press(Card(card).button.Get()); }
  void Fire() { Play().FireVireze(); }
  void Merge() {
    Drive(1.0 / 60.0);  // the frame that shows the merge button
    ASSERT_TRUE(Shown(Play().mergeShot)) << "the merge button shows while a pair is offered";
    Press(Play().mergeShot->GetComponent<RedererBallButton>());
  }
  void UseInstaMegas() {
    Profile().powerUpsCount[PowerUpType::InstaMegas] = 1;
    Play().ActivatePowerUp(PowerUpType::InstaMegas);
    Drive(0.2);
  }
  void Round() { DriveUntil(S::WaitForShot); }
  void Wait(double seconds) { Drive(seconds); }
  void WaitFor(S state) { DriveUntil(state); }
  GameplayUI& Screen() { return Play(); }
  // The round's score earns the next hero.
  void DueHero() { Play().level->heroScoreRequirement = -1.0f; }
  // What the retry buttons do.
  void Restart() {
    ui->LoadLevel(kLevel, nullptr);
    Run(3.0);
    Round();
  }
  // The figure, its face and its vine: how many of them have a "Leave" waiting.
  void CountLeaving() {
    int n = 0;
    auto& portrait = Play().portraitHandler;
    for (const auto* w : {&portrait.animator, &portrait.faceAnimator, &portrait.vineAnimator})
      if (w->has_value() && (*w)->animator && (*w)->animator->IsTriggerSet("Leave")) ++n;
    leaving.push_back(n);
  }

  // Observations.
  int CardOf(const engine::Animator* a) {
    for (int i = 0; i < VirezeButtonHandler::kCards; ++i) {
      const auto& c = Card(i);
      if (a == c.mergeAnimator.Get() || a == c.onFireAnimator.Get() || a == c.selectAnimator.Get()) return i;
    }
    return -1;
  }
  std::vector<std::string> CardTriggers(bool onFire) {
    std::vector<std::string> out;
    for (const Recorded& r : triggers) {
      const int card = CardOf(r.animator);
      if (card < 0 || (r.trigger == "OnFire") != onFire) continue;
      std::string entry = std::to_string(card) + " ";
      if (onFire) {
        // Tenths of a second after the reveal, as the frame that saw the mark.
        const std::int64_t tenths = (r.ticks - revealTicks) / 1'000'000;
        entry += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
      } else {
        entry += r.trigger;
      }
      out.push_back(entry);
    }
    return out;
  }
  std::vector<int> Cards(const std::function<bool(VirezeButtonHandler::VirezeButton&)>& has) {
    std::vector<int> out;
    for (int i = 0; i < VirezeButtonHandler::kCards; ++i)
      if (has(Card(i))) out.push_back(i);
    return out;
  }
  static bool Flag(const engine::Ref<engine::Animator>& a, const char* name) { return a && a->GetBool(name); }
  // Whether the figure hangs from the beach vine: the template sits first in the vine's holder
  // with the jungle vine's controller, and the jungle vine is gone.
  bool HangsFromBeachVine() {
    engine::GameObject* figure = Play().portraitHandler.vireze.Get();
    if (!figure || figure->transform()->childCount() != 1) {
      ADD_FAILURE() << "one vine under the figure";
      return false;
    }
    engine::Transform* vine = figure->transform()->GetChild(0);
    engine::Transform* holder = FindUtil::Child(vine, "VineContainer", false);
    const bool jungle = FindUtil::Child(vine, "JungleVine", false) != nullptr;
    if (!holder || holder->childCount() == 0) return false;
    engine::GameObject* first = holder->GetChild(0)->gameObject();
    if (!first->name().starts_with("BeachVine")) {
      EXPECT_TRUE(jungle) << "a vine that was not replaced keeps its jungle vine";
      return false;
    }
    EXPECT_FALSE(jungle);
    // The shipped jungle vine plays the vine's own controller.
    auto* beach = first->GetComponent<engine::Animator>();
    auto* own = vine->gameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(beach && own && beach->runtimeAnimatorController() &&
                beach->runtimeAnimatorController() == own->runtimeAnimatorController())
        << "the beach vine plays the jungle vine's controller";
    return true;
  }

  struct Recorded {
    const engine::Animator* animator;
    std::string trigger;
    std::int64_t ticks;
  };
  std::vector<Recorded> triggers;
  std::vector<int> leaving;
  std::int64_t revealTicks = -1;
  engine::EventToken entered;
};

TEST_P(ShotCardsTest, Rule) {
  const CardRule& rule = GetParam();
  Begin(rule);
  if (HasFatalFailure()) return;
  Quorbit::ScopedSoundRecorder sounds;
  rule.act(*this);
  if (HasFatalFailure()) return;
  if (rule.selected) {
    EXPECT_EQ(Cards([](auto& c) { return Flag(c.selectAnimator, "Selected"); }), std::vector<int>{*rule.selected})
        << "cards shown selected";
    ASSERT_NE(Play().level, nullptr);
    EXPECT_EQ(Play().level->GetSelectedVirezeIndex(), *rule.selected) << "the level's selection";
  }
  if (rule.cardTriggers) {
    EXPECT_EQ(CardTriggers(false), *rule.cardTriggers);
  }
  if (rule.marked) {
    EXPECT_EQ(Cards([](auto& c) { return Flag(c.mergeAnimator, "MergeReady"); }), *rule.marked);
  }
  if (rule.shown) {
    EXPECT_EQ(Cards([this](auto& c) { return Shown(c.obj); }), *rule.shown);
  }
  if (rule.mergeReadySounds) {
    EXPECT_EQ(sounds.Count(Sound::Fx::MergeReady), *rule.mergeReadySounds);
  }
  if (rule.mergeSounds) {
    EXPECT_EQ(sounds.Count(Sound::Fx::MergeHeroes), *rule.mergeSounds);
  }
  if (rule.onFire) {
    EXPECT_EQ(CardTriggers(true), *rule.onFire);
  }
  if (rule.beachVine) {
    EXPECT_EQ(HangsFromBeachVine(), *rule.beachVine);
  }
  if (rule.leaving) {
    EXPECT_EQ(leaving, *rule.leaving);
  }
}

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;
const V D = V::DartVireze, I = V::IceVireze, G = V::GlueGunner, B = V::BoomerangVireze, K = V::KurvoVireze;
const V Hero = V::Arbelo, Mega = V::MegaIceVireze;

std::vector<CardRule> Rules() {
  std::vector<CardRule> rules;
  auto add = [&rules](const char* name, std::function<void(ShotCardsTest&)> act) -> CardRule& {
    CardRule& r = rules.emplace_back();
    r.name = name;
    r.launch = {D, I, G};
    r.upcoming = {K, B};
    r.act = std::move(act);
    return r;
  };
  const Strings nextFrom0{"0 Next", "1 Next", "2 Next", "3 Next", "4 Next"};

  // The selection after a round.
  add("selection untouched returns to card 0", [](ShotCardsTest& t) {
    t.Tap(1);
    t.Fire();
    t.Round();
  }).selected = 0;
  rules.back().cardTriggers = Strings{"1 Next", "2 Next", "3 Next", "4 Next"};
  rules.back().mergeReadySounds = 0;
  add("card 1 picked while card 2 flies stays", [](ShotCardsTest& t) {
    t.Tap(2);
    t.Fire();
    t.Tap(1);
    t.Round();
  }).selected = 1;
  rules.back().cardTriggers = Strings{"2 Next", "3 Next", "4 Next"};
  add("card 2 picked while card 0 flies moves to card 1", [](ShotCardsTest& t) {
    t.Fire();
    t.Tap(2);
    t.Round();
  }).selected = 1;
  rules.back().cardTriggers = nextFrom0;
  add("hero round, card 0 picked while card 2 flies moves to card 1", [](ShotCardsTest& t) {
    t.Tap(2);
    t.Fire();
    t.Tap(0);
    t.DueHero();
    t.Round();
  }).selected = 1;
  rules.back().cardTriggers = Strings{"0 HeroNext", "1 Back"};
  add("hero round, the fired card still picked returns to card 0", [](ShotCardsTest& t) {
    t.Tap(1);
    t.Fire();
    t.DueHero();
    t.Round();
  }).selected = 0;
  rules.back().cardTriggers = Strings{"0 HeroNext"};
  add("hero round, card 2 picked while card 1 flies stays", [](ShotCardsTest& t) {
    t.Tap(1);
    t.Fire();
    t.Tap(2);
    t.DueHero();
    t.Round();
  }).selected = 2;
  rules.back().cardTriggers = Strings{"0 HeroNext"};

  // Merge marks and their sound.
  add("a pair with the fired card loses its marks", [](ShotCardsTest& t) { t.Fire(); }).marked = Ints{};
  rules.back().launch = {D, D, I};
  rules.back().mergeReadySounds = 0;
  add("a pair beside the fired card is marked, the sound once a card", [](ShotCardsTest& t) { t.Fire(); })
      .marked = Ints{1, 2};
  rules.back().launch = {D, D, D};
  rules.back().mergeReadySounds = 2;
  add("a merge behind the offered pair leaves that pair marked", [](ShotCardsTest& t) { t.Merge(); }).marked =
      Ints{1, 2};
  rules.back().launch = {B, D, D, B};
  rules.back().remaining = 3;
  rules.back().cardTriggers = Strings{"0 Merge", "3 MergeExit", "4 Next"};
  rules.back().shown = Ints{0, 1, 2};
  rules.back().mergeReadySounds = 4;  // two checks, two cards each
  rules.back().mergeSounds = 1;
  rules.back().selected = 0;
  add("a merge that leaves no pair plays no ready sound", [](ShotCardsTest& t) { t.Merge(); }).marked = Ints{};
  rules.back().launch = {D, D, I};
  rules.back().cardTriggers = Strings{"0 Merge", "1 MergeExit", "2 Next", "3 Next", "4 Next"};
  rules.back().mergeReadySounds = 0;
  rules.back().mergeSounds = 1;

  // On-fire marks of a win streak follow the clock from the reveal.
  add("a streak of three marks two cards at 6 s and 6.5 s", [](ShotCardsTest& t) { t.Wait(8.0); }).onFire =
      Strings{"1 6.0", "0 6.5"};
  rules.back().launch.clear();
  rules.back().winStreak = 3;
  add("a restart before the marks are due cancels them", [](ShotCardsTest& t) {
    t.Wait(1.0);
    t.Restart();
    t.Wait(8.0);
  }).onFire = Strings{};
  rules.back().launch.clear();
  rules.back().winStreak = 3;

  // InstaMegas animates the cards it upgrades among the next three shots within reach.
  add("InstaMegas animates the plain cards", [](ShotCardsTest& t) { t.UseInstaMegas(); }).cardTriggers =
      Strings{"0 InstaMega", "2 InstaMega"};
  rules.back().launch = {D, Hero, I};
  add("InstaMegas leaves upgraded cards and those out of reach", [](ShotCardsTest& t) { t.UseInstaMegas(); })
      .cardTriggers = Strings{"0 InstaMega"};
  rules.back().launch = {D, Mega, I};
  rules.back().remaining = 2;

  // The portrait.
  add("the beach theme hangs the figure from the beach vine", [](ShotCardsTest&) {}).beachVine = true;
  rules.back().theme = "Beach";
  add("another theme keeps the shipped vine", [](ShotCardsTest&) {}).beachVine = false;
  add("the figure leaves once, not again when the level goes", [](ShotCardsTest& t) {
    auto token = t.Screen().OnStateEntered.Subscribe([&t](S s) {
      if (s == S::MoveRedererUp) t.CountLeaving();
    });
    t.Fire();
    t.WaitFor(S::UpdateShowTower);
    t.Screen().UnloadLevel();
    t.CountLeaving();
  }).leaving = Ints{3, 0};
  return rules;
}

INSTANTIATE_TEST_SUITE_P(Cards, ShotCardsTest, ::testing::ValuesIn(Rules()),
                         [](const ::testing::TestParamInfo<CardRule>& info) {
                           std::string n;
                           bool upper = true;
                           for (char c : std::string(info.param.name)) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               upper = true;
                               continue;
                             }
                             n += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                             upper = false;
                           }
                           return n;
                         });

}  // namespace
}  // namespace playscreen_test

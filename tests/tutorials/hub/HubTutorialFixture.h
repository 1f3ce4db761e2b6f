#pragma once
// The real hub over its shipped scene inside the root view with the hub tutorials registered, a
// fake clock, manual frames and recording analytics. One transcript gathers what a sequence does
// in order: its reports, the overlay's triggers, the characters' poses, every tap (with the text
// and the mask it was made under), every action the test takes through the hub's controls or the
// raisers its popups call, and the flags marked (saved or not in the frame they appeared).
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/menus/HubTutorialHost.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tutorials/common/TutorialFrames.h"
#include "src/tutorials/hub/HubTutorials.h"
#include "tests/menus/HubFixture.h"

namespace hub_tutorial_test {

using namespace Quorbit;
using Lines = std::vector<std::string>;

class TranscriptSink final : public IAnalyticsSink {
 public:
  explicit TranscriptSink(Lines& out) : out_(out) {}
  void Send(const AnalyticsEventData& event) override {
    if (event.name == "TutorialStepStarted")
      out_.push_back("report " + event.Get("tutorial_category") + ": " + event.Get("tutorial_section"));
  }

 private:
  Lines& out_;
};

inline const char* FlagName(TutorialType t) {
  switch (t) {
    case TutorialType::FirstTowerIntro: return "FirstTowerIntro";
    case TutorialType::ShopIntro: return "ShopIntro";
    case TutorialType::ShopOutro: return "ShopOutro";
    case TutorialType::PombletoniumGain: return "PombletoniumGain";
    case TutorialType::Pombletonium: return "Pombletonium";
    case TutorialType::LargeSceneItemIntro: return "LargeSceneItemIntro";
    case TutorialType::LargeSceneItem: return "LargeSceneItem";
    case TutorialType::DangerClose: return "DangerClose";
    case TutorialType::EndOfHandHold: return "EndOfHandHold";
    default: return "other";
  }
}

class HubTutorialTest : public root_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    AnalyticsManager::SetSink(std::make_shared<TranscriptSink>(transcript));
    Tutorials::ResetFramesForTests();
    RegisterHubTutorials();
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      if (!ui || !ui->mainMenu || recorderOff) return;
      if (&a == Hub().tutorialAnimator.Get()) {
        Log("trigger " + std::string(trigger));
        return;
      }
      engine::Transform* holder = a.gameObject()->transform()->parent();
      if (holder && holder->gameObject()->name() == "VirezeContainer" && holder->parent()) {
        const std::string side = holder->parent()->gameObject()->name() == "VirezeLeft" ? "left" : "right";
        Log("pose " + side + " " + std::string(trigger));
      }
    });
  }
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    HubTutorialHost::ResetForTests();
    HubTest::TearDown();
  }

  // Loaded with every hub flag seen except `pending`.
  void LoadWith(std::initializer_list<TutorialType> pending) {
    Load(true);
    for (TutorialType t : root_test::kHubTutorials)
      if (std::find(pending.begin(), pending.end(), t) == pending.end()) Profile().SetTutorialAsSeen(t);
    Watch();
  }
  // Starts watching the flags and saves from here.
  void Watch() {
    seen_ = static_cast<std::uint32_t>(Profile().SeenTutorials());
    saves_ = ui->player->SaveCount();
  }

  void Log(std::string line) { transcript.push_back(std::move(line)); }
  std::int32_t Mask() { return Hub().GetClickOption(); }
  std::string MaskText() { return "mask " + std::to_string(Mask()); }
  std::string Speech() {
    return Hub().tutorialSpeechBubble ? Hub().tutorialSpeechBubble->text() : std::string();
  }
  bool TapArmed() {
    return Hub().tutorialInteractor && Hub().tutorialInteractor->activeSelf() && Hub().OnClickedTutorial;
  }

  // One frame, then the flags that appeared in it.
  void Frame() {
    Frames(1.0 / 60.0);
    NoteMarks();
  }
  void NoteMarks() {
    const auto now = static_cast<std::uint32_t>(Profile().SeenTutorials());
    const std::int32_t saves = ui->player->SaveCount();
    for (TutorialType t : root_test::kHubTutorials) {
      const auto bit = static_cast<std::uint32_t>(t);
      if ((now & bit) && !(seen_ & bit)) Log(std::string("mark ") + FlagName(t) + (saves > saves_ ? " saved" : " unsaved"));
    }
    seen_ = now;
    saves_ = saves;
  }
  // Taps the overlay once its target is armed.
  bool TapWhenArmed(double seconds = 5.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !TapArmed(); ++i) Frame();
    if (!TapArmed()) return false;
    Log("tap [" + Speech() + "] " + MaskText());
    Tap(Hub().tutorialInteractor->GetComponent<RedererBallButton>());
    NoteMarks();
    return true;
  }
  // Frames until `done`; each frame taps an armed overlay, else runs `act` (which may log).
  bool Drive(const std::function<bool()>& done, const std::function<void()>& act = nullptr, double seconds = 30.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (TapArmed()) {
        Log("tap [" + Speech() + "] " + MaskText());
        Tap(Hub().tutorialInteractor->GetComponent<RedererBallButton>());
        NoteMarks();
      } else if (act) {
        act();
        NoteMarks();
      }
      Frame();
    }
    return done();
  }
  bool Logged(const std::string& line) const {
    return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
  }
  std::string LastReport() const {
    for (auto it = transcript.rbegin(); it != transcript.rend(); ++it)
      if (it->starts_with("report ")) return it->substr(it->find(": ") + 2);
    return {};
  }

  // --- the player's actions through the hub's own controls (each logged with the mask) ---
  void PressPlay() {
    Log("press play " + MaskText());
    Tap(Play().playButton.Get());
  }
  void PressPreGamePlay() {
    Log("press pre-game play " + MaskText());
    PreGame().PlayLevel();
  }
  void PressSceneStore() {
    Log("press scene store " + MaskText());
    Hub().OnSceneStoreClicked();
  }
  void PressThemes() {
    Log("press themes " + MaskText());
    Hub().OnThemesClicked();
  }
  void PressCanister() {
    Log("press canister " + MaskText());
    Tap(Play().pombletoniumPopupButton.Get());
    // The canister popup tells the hub it is up (the placeholder part here does not).
    if (Play().showingPombletoniumPopup) Hub().OpenedPombletonium();
  }

  // The player of the guide: answers the wait the hub is in through its control, once per wait
  // (a wait counts as new once the sequence logged something since the last answer).
  void Answer() {
    MainMenu& hub = Hub();
    // Claims are the one wait that may take several answers in a row (tiers before the last).
    if (transcript.size() == answeredAt_ && !(hub.OnClaimedReward && !claims.empty())) return;
    if (hub.OnOpenedPreGame) {
      PressPlay();
    } else if (hub.OnOpenedPombletonium) {
      PressCanister();
    } else if (hub.OnUpdatedRederertones) {
      Log("collect " + MaskText());
      hub.UpdatedRederertones();
    } else if (hub.OnPlacedProp) {
      Log("place " + MaskText());
      hub.PlacedProp();
      hub.ShowPlayMode();  // as the placement's confirm does
    } else if (hub.OnClaimedReward) {
      const bool last = !claims.empty() && claims.front();
      if (!claims.empty()) claims.erase(claims.begin());
      Log(std::string(last ? "claim last tier " : "claim tier ") + MaskText());
      if (hub.CanClick(UIClickOptions::ClaimReward, true)) hub.ClaimedReward(last);
    } else if (hub.OnClaimedChest) {
      Log("claim chest " + MaskText());
      if (hub.CanClick(UIClickOptions::ClaimReward, true)) hub.ClaimedChest();
    } else if (hub.OnClickedLeaveScreen) {
      if (Mask() & ToMask(UIClickOptions::SceneStore))
        PressSceneStore();
      else if (Mask() & ToMask(UIClickOptions::Themes))
        PressThemes();
      else if (PreGame().IsShown())
        PressPreGamePlay();
      else
        return;
    } else {
      return;
    }
    answeredAt_ = transcript.size();
  }
  // Guided frames until the sequence reported `section` (or, with none, until `done`).
  bool PlayUntilReport(const std::string& section, double seconds = 30.0) {
    return Drive([&] { return LastReport() == section; }, [this] { Answer(); }, seconds);
  }
  bool PlayUntilLogged(const std::string& line, double seconds = 30.0) {
    return Drive([&] { return Logged(line); }, [this] { Answer(); }, seconds);
  }

  Lines transcript;
  bool recorderOff = false;
  // The claims the player makes, in order: true for the one that collects the last tier.
  std::vector<bool> claims;

 private:
  std::uint32_t seen_ = 0;
  std::int32_t saves_ = 0;
  std::size_t answeredAt_ = 0;
};

inline std::string Joined(const Lines& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

}  // namespace hub_tutorial_test

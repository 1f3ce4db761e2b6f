#pragma once
// The hub's scripted tutorials: the eight guided sequences for a new player, the scene outros and
// the one-bubble tip, on the hub's overlay and click mask. Registered with the hub through
// HubTutorialHost by RegisterHubTutorials.
#include <string>
#include <vector>

#include "src/menus/HubTutorialHost.h"

namespace Quorbit {

class HubTutorials final : public IHubTutorials {
 public:
  void RunShopIntroTutorial(MainMenu& hub, engine::CancellationToken token) override;
  void RunShopOutroTutorial(MainMenu& hub, engine::CancellationToken token) override;
  void RunBoomerangIntro(MainMenu& hub, engine::CancellationToken token) override;
  void RunGotoLevelTutorial(MainMenu& hub, engine::CancellationToken token) override;
  void RunPombletoniumTutorial(MainMenu& hub, engine::CancellationToken token) override;
  void RunGotoStoreTutorial(MainMenu& hub, engine::CancellationToken token) override;
  void RunLargeSceneItemTutorial(MainMenu& hub, engine::CancellationToken token) override;
  void RunEndOfHandHoldTutorial(MainMenu& hub, engine::CancellationToken token) override;

  void ShowSceneOutro(MainMenu& hub, engine::CancellationToken token) override;
  void RunVirezeTownHallOutro(MainMenu& hub, engine::CancellationToken token) override;
  void RunCommonOutro(MainMenu& hub, std::string leftVirezeKey, std::string rightVirezeKey,
                      std::vector<std::string> leftAnimKeys, std::vector<std::string> rightAnimKeys,
                      std::vector<std::string> animKeys, std::string locsKey, engine::CancellationToken token) override;
  void ShowHelperTutorial(MainMenu& hub, std::string message, std::string vireze,
                          engine::CancellationToken token) override;

  engine::Task<bool> WaitForClick(MainMenu& hub, engine::CancellationToken token) override;
  engine::Task<bool> WaitForLeave(MainMenu& hub, engine::CancellationToken token) override;
  engine::Task<bool> WaitForRewardsClaimed(MainMenu& hub, engine::CancellationToken token) override;
  engine::Task<bool> WaitForChestClaimed(MainMenu& hub, engine::CancellationToken token) override;
};

// A scene's row of the common outro: its two characters, their poses per bubble ("" leaves that
// character as it is), and the text key that is also the analytics category.
struct CommonOutroRow {
  const char* scene;
  const char* left;
  const char* right;
  const char* leftPoses[3];
  const char* rightPoses[3];
  const char* locsKey;
};
inline constexpr CommonOutroRow kCommonOutros[] = {
    {"ParkPath", "DodezIdodid", "Mayor", {"Neutral", "", ""}, {"Neutral", "InstructiveWave", "InstructivePoint"}, "ParkPathExit"},
    {"VillageMarket", "Zezer", "Mayor", {"Neutral", "", ""}, {"Neutral", "InstructivePoint", "InstructiveWave"}, "VillageMarketExit"},
    {"BananaFarm", "Dod", "Mayor", {"Neutral", "", ""}, {"Neutral", "Neutral", "InstructiveWave"}, "BananaFarmExit"},
    {"OnTheBeach", "DodezIdodid", "Mayor", {"Neutral", "", ""}, {"Neutral", "InstructiveWave", "Neutral"}, "OnTheBeachExit"},
    {"SurfsUp", "Mayor", "Zezer", {"Neutral", "", "InstructivePoint"}, {"Neutral", "InstructivePoint", "Neutral"}, "SurfsUpExit"},
    {"Shipwrecked", "Dod", "Mayor", {"Neutral", "", ""}, {"Neutral", "Neutral", "InstructivePoint"}, "ShipwreckedExit"},
    {"Vuvarovavo", "Zelbo", "Mayor", {"Excited", "Neutral", ""}, {"Neutral", "InstructivePoint", "InstructiveWave"}, "VuvarovavoExit"},
};

// Registers the tutorials with the hub (the app and the tests that play the guide).
void RegisterHubTutorials();

}  // namespace Quorbit

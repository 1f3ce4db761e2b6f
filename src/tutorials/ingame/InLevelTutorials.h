#pragma once
// The play screen's in-level tutorials: the first level's guide, the feature sequences, the
// first-trigger hints, the tap wait and the two rescues. Registered with the play screen through
// InLevelTutorialHost by RegisterInLevelTutorials.
#include <string>

#include "src/playscreen/InLevelTutorialHost.h"

namespace engine {
class Image;
}

namespace Quorbit {

class InLevelTutorials final : public IInLevelTutorials {
 public:
  void RunIntroTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void RunPombletoniumTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void RunDangerCloseTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void RunYubTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void RunMergeTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void RunLayersTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void CheckAndRunFirstTimeTutorial(GameplayUI& ui, engine::CancellationToken token) override;
  void RunFirstTimeTutorial(GameplayUI& ui, const std::string& tutorialKey, engine::CancellationToken token) override;
  engine::Task<bool> WaitForClick(GameplayUI& ui, engine::CancellationToken token) override;
  void CheckOutOfLives(GameplayUI& ui, engine::CancellationToken token) override;
  void CheckLeak(GameplayUI& ui, engine::CancellationToken token) override;

  // The hint's picture for a feature word (the hint key without "FirstTrigger").
  static void SetPombleImage(engine::Image* pombleImage, const std::string& key);
};

// The hints in the order they are offered: key (also the text key and the profile's record) and
// the word the level lists for it.
struct FirstTimeHint {
  const char* key;
  const char* word;
};
inline constexpr FirstTimeHint kFirstTimeHints[] = {
    {"FirstTriggerMoving", "Moving"},     {"FirstTriggerBlack", "Black"},       {"FirstTriggerObstacles", "Obstacle"},
    {"FirstTriggerWhite", "White"},       {"FirstTriggerRegrow", "Regrow"},     {"FirstTriggerPurple", "Purple"},
    {"FirstTriggerShields", "Shielded"},  {"FirstTriggerLead", "Lead"},         {"FirstTriggerZebra", "Zebra"},
    {"FirstTriggerCamo", "Camo"},         {"FirstTriggerRainbow", "Rainbow"},   {"FirstTriggerFortified", "Fortified"},
    {"FirstTriggerCeramic", "Ceramic"},   {"FirstTriggerDoze", "Doze"},
};

// Registers the tutorials with the play screen (the app and the tests that play guided levels).
void RegisterInLevelTutorials();

}  // namespace Quorbit

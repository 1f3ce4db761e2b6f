#pragma once
// A titled row of reward icons: the milestone and end popups' reward lists and the team-event
// screen's milestone and rank rows. Scene fields (paths in the same file): "myPanel" (the
// highlighted background), "standardPanel" (the normal one), "title" (a Text); each optional.
// The row's EventRewardItem components are collected by Init.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class FieldReader;
class FieldWriter;
class GameObject;
class ObjectRemap;
class Text;
}  // namespace engine

namespace Quorbit {

class EventRewardItem;
struct RewardData;

class EventRewardEntry : public engine::Behaviour {
 public:
  // Collects the items on this object and below, in hierarchy order, that are active within the
  // row at this moment (the row itself may sit in a hidden popup). Calling it again starts over.
  void Init();
  // Title when given (none keeps the scene's text); the panels by the highlight; item k shows
  // reward k or is hidden; rewards past the last item are not shown.
  void SetRewards(const std::string* title, const std::vector<RewardData>& rewards, bool highlight);

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
  void RemapReferences(const engine::ObjectRemap& map) override;

  std::vector<engine::Ref<EventRewardItem>> rewardItems;
  engine::Ref<engine::GameObject> myPanel;
  engine::Ref<engine::GameObject> standardPanel;
  engine::Ref<engine::Text> title;
};

// Registers EventRewardEntry and EventRewardItem for scene files (with the shell's view components:
// the hub's scene holds them, so every screen test that loads it knows them).
void RegisterEventRewardComponents();

}  // namespace Quorbit

/*
 * Fills one reward row: a title, one of two background panels and a list of item widgets. Init
 * collects the widgets from the row's hierarchy, and SetRewards then pairs them with rewards by
 * position. The panels and title come from scene fields, while the widget list is not written out
 * and has to be gathered by Init.
 */
#include "src/shell/hud/EventRewardEntry.h"

#include <functional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/shell/hud/EventRewardItem.h"
#include "src/model/RewardData.h"

namespace Quorbit {

void EventRewardEntry::Init() {
  // Clearing first lets Init run again without listing widgets twice. A repeat after SetRewards
  // has switched off surplus widgets leaves those below the row out, because the walk skips
  // inactive children.
  rewardItems.clear();
  engine::GameObject* row = gameObject();
  if (!row) return;
  // Pre-order, skipping objects switched off inside the row; the row's own state and its
  // ancestors' do not count (rows are bound while their popup is hidden).
  std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
    for (EventRewardItem* item : go->GetComponents<EventRewardItem>()) rewardItems.emplace_back(item);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
      engine::GameObject* child = t->GetChild(i)->gameObject();
      if (child->activeSelf()) walk(child);
    }
  };
  walk(row);
}

void EventRewardEntry::SetRewards(const std::string* titleText, const std::vector<RewardData>& rewards,
                                  bool highlight) {
  // A null title keeps the current text, whereas an empty string replaces it.
  if (titleText)
    if (engine::Text* text = title.Get()) text->SetText(*titleText);
  if (engine::GameObject* panel = myPanel.Get()) panel->SetActive(highlight);
  if (engine::GameObject* panel = standardPanel.Get()) panel->SetActive(!highlight);
  // Widget order from Init decides which reward goes where. With three widgets and two rewards the
  // third is switched off; with four rewards the fourth is not shown.
  for (std::size_t k = 0; k < rewardItems.size(); ++k) {
    EventRewardItem* item = rewardItems[k].Get();
    // A widget that no longer exists still uses up its index, so its reward is skipped and the
    // later ones keep their places.
    if (!item) continue;
    if (k < rewards.size())
      item->SetRewardDetails(rewards[k]);
    else if (engine::GameObject* go = item->gameObject())
      go->SetActive(false);
  }
}

void EventRewardEntry::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadObject("myPanel", myPanel);
  in.ReadObject("standardPanel", standardPanel);
  in.ReadComponent("title", title);
}

void EventRewardEntry::WriteFields(engine::FieldWriter& out) const {
  engine::Behaviour::WriteFields(out);
  out.WriteObject("myPanel", myPanel.Get());
  out.WriteObject("standardPanel", standardPanel.Get());
  out.WriteComponent("title", title);
}

void EventRewardEntry::RemapReferences(const engine::ObjectRemap& map) {
  // The gathered widgets are remapped along with the scene fields, so a list filled before the
  // remap is carried over too.
  for (auto& item : rewardItems) map.Remap(item);
  map.Remap(myPanel);
  map.Remap(standardPanel);
  map.Remap(title);
}

void RegisterEventRewardComponents() {
  engine::ComponentRegistry::Register<EventRewardEntry>("EventRewardEntry");
  engine::ComponentRegistry::Register<EventRewardItem>("EventRewardItem");
}

}  // namespace Quorbit

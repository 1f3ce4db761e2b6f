/*
 * Fills one reward icon from a RewardData and saves, loads and remaps its three scene references.
 * Each reference is tested before use, so an item without a count, icon or marker still shows the
 * rest.
 */
#include "src/shell/hud/EventRewardItem.h"

#include <string>

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/model/RewardData.h"

namespace Quorbit {

void EventRewardItem::SetRewardDetails(const RewardData& reward) {
  if (engine::GameObject* go = gameObject()) go->SetActive(true);
  // Plain to_string, so no digit grouping: 1500 shows as "1500".
  if (engine::Text* text = count.Get()) text->SetText(std::to_string(reward.rewardAmount));
  if (engine::Image* image = icon.Get())
    ResourceLoader::LoadSpriteAsync(RewardPackage::GetRewardSpriteKey(reward.rewardType), image, false);
  // Matches "PowerUp" anywhere in the type, case-sensitively. The marker is also switched off for
  // other types, so an item filled a second time does not keep the marker of its previous reward.
  if (engine::GameObject* marker = pombleObj.Get())
    marker->SetActive(reward.rewardType.find("PowerUp") != std::string::npos);
}

void EventRewardItem::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadComponent("count", count);
  in.ReadComponent("icon", icon);
  in.ReadObject("pombleObj", pombleObj);
}

void EventRewardItem::WriteFields(engine::FieldWriter& out) const {
  engine::Behaviour::WriteFields(out);
  out.WriteComponent("count", count);
  out.WriteComponent("icon", icon);
  out.WriteObject("pombleObj", pombleObj.Get());
}

void EventRewardItem::RemapReferences(const engine::ObjectRemap& map) {
  map.Remap(count);
  map.Remap(icon);
  map.Remap(pombleObj);
}

}  // namespace Quorbit

#pragma once
// One reward icon of a reward row: the amount, the reward type's small icon and, for powerup
// rewards, the powerup marker. Scene fields (paths to objects in the same file): "count" (a Text),
// "icon" (an Image), "pombleObj" (an object); each may be absent.
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class FieldReader;
class FieldWriter;
class GameObject;
class Image;
class ObjectRemap;
class Text;
}  // namespace engine

namespace Quorbit {

struct RewardData;

class EventRewardItem : public engine::Behaviour {
 public:
  // Shows the item with the amount in plain digits, the type's icon (with a fade) and the marker
  // exactly when the type names a powerup.
  void SetRewardDetails(const RewardData& reward);

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
  void RemapReferences(const engine::ObjectRemap& map) override;

  engine::Ref<engine::Text> count;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> pombleObj;
};

}  // namespace Quorbit

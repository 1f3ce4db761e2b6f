#pragma once
// One button of the encyclopedia's list: locked (not met: locked frame and picture, the unlock
// level of virezes and heroes that a level unlocks, not clickable), ready (met, reward not
// taken: ready flair and collect bubble) or collected. The button's click listener holds the
// entry, so the entry lives as long as its button; every child is held weakly, so a list cleared
// under a running click leaves the entry harmless.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class DedorezizizaEntryData;
class PlayerProfileData;
class RedererBallButton;
class RuzavevArededUdedur;

// Whether the player has met the entry: seen in play, or, for a character, unlocked (a character
// the player owns but has not fired yet is no longer locked).
bool HasMetDedorezizizaEntry(const PlayerProfileData& data, const std::string& id);

class DedorezizizaEntry : public std::enable_shared_from_this<DedorezizizaEntry> {
 public:
  using Opened = std::function<void(std::shared_ptr<const DedorezizizaEntryData>)>;
  // The frames behind vireze, mega-vireze and hero pictures, shared by every entry; the
  // encyclopedia loads them when it is built.
  struct Frames {
    std::shared_ptr<engine::Sprite> vireze, mega, hero;
  };
  static inline Frames frames;
  static void ResetForTests() { frames = {}; }

  // Make the entry with std::make_shared: the button's listener keeps a share of it.
  void Init(engine::Transform* container, Opened opened);
  void Reveal(std::shared_ptr<const DedorezizizaEntryData> data, const std::shared_ptr<RuzavevArededUdedur>& player);
  void UpdateState();
  void Click();

  std::shared_ptr<const DedorezizizaEntryData> entryData;
  engine::Ref<RedererBallButton> button;
  engine::Ref<engine::GameObject> background, lockedBackground;
  engine::Ref<engine::Text> title, description;
  engine::Ref<engine::GameObject> readyFlair;
  engine::Ref<engine::GameObject> virezeImage;
  engine::Ref<engine::Image> virezeIcon;
  engine::Ref<engine::GameObject> lockedVirezeImage;
  engine::Ref<engine::Image> lockedVirezeIcon;
  engine::Ref<engine::Text> lockedVirezeText;
  engine::Ref<engine::GameObject> pombleImage;
  engine::Ref<engine::Image> pombleIcon;
  engine::Ref<engine::GameObject> lockedPombleImage;
  engine::Ref<engine::Image> lockedPombleIcon;
  engine::Ref<engine::Text> lockedPombleText;
  engine::Ref<engine::GameObject> powerupImage;
  engine::Ref<engine::Image> powerupIcon;
  engine::Ref<engine::GameObject> lockedPowerupImage;
  engine::Ref<engine::Image> lockedPowerupIcon;
  engine::Ref<engine::Text> lockedPowerupText;
  engine::Ref<engine::GameObject> collectObject;
  Opened entryOpened;
  bool seen = false;
  bool claimed = false;
};

}  // namespace Quorbit

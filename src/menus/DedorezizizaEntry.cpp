/*
 * Binds the child objects of one list button to weak references and repaints them from two flags,
 * seen and claimed. Init has to run first, because it finds the children and hooks up the click;
 * Reveal then takes an entry, derives both flags from the player's data and calls UpdateState,
 * which turns them into visibility, texts and icons. A click on a seen entry hands its data to the
 * callback given to Init, then sets claimed and repaints. The small helpers skip a reference that
 * is empty, so a layout may leave children out.
 */
#include "src/menus/DedorezizizaEntry.h"

#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/DedorezizizaEntryData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

namespace {

using Type = DedorezizizaEntryType;

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) GameObjectExtensions::SetActiveIfNotAlready(o, on);
}

// Switches the whole object the text sits on, not just its text component.
void Show(const engine::Ref<engine::Text>& text, bool on) {
  if (engine::Text* t = text.Get()) GameObjectExtensions::SetActiveIfNotAlready(t->gameObject(), on);
}

void SetIcon(const engine::Ref<engine::Image>& image, const std::string& address) {
  if (engine::Image* i = image.Get()) i->SetSprite(address);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  // An unchanged text is not set again, so repeated UpdateState calls leave it alone.
  if (engine::Text* t = text.Get(); t && t->text() != value) t->SetText(std::move(value));
}

std::string Localized(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  // Without a manager the key itself is displayed, for example "Dedoreziziza.Red.Title" for the id
  // "Red".
  return manager ? manager->GetText(key) : key;
}

// The picture object, its "Icon" image and (when asked) its "LevelLock" text, under `name`.
void BindPicture(engine::Transform* container, const char* name, engine::Ref<engine::GameObject>& object,
                 engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>* lock) {
  engine::Transform* at = container ? FindUtil::Child(container, name) : nullptr;
  // When the child is not found, all requested references are overwritten with null, so none keeps
  // pointing into an earlier container.
  object = ObjectOf(at);
  icon = at ? FindUtil::Child<engine::Image>(at, "Icon") : nullptr;
  if (lock) *lock = at ? FindUtil::Child<engine::Text>(at, "LevelLock") : nullptr;
}

// The three types that share one pair of pictures, virezeImage and lockedVirezeImage; Rederer and
// Powerups each have a pair of their own.
bool IsCharacter(Type t) { return t == Type::Virezes || t == Type::MegaVirezes || t == Type::Heroes; }

}  // namespace

void DedorezizizaEntry::Init(engine::Transform* container, Opened opened) {
  entryOpened = std::move(opened);
  // With no container the callback is still stored but every reference stays empty, so a later
  // UpdateState finds nothing to change.
  if (!container) return;
  // Call Init once per entry: each call adds another listener, and two listeners would run Click
  // twice for one press.
  button = container->gameObject()->GetComponent<RedererBallButton>();
  if (RedererBallButton* b = button.Get()) {
    // The listener owns the entry; the entry only refers back weakly.
    b->onClick().Add([self = shared_from_this()] { self->Click(); });
  }
  background = FindUtil::Child(container->gameObject(), "Bg");
  lockedBackground = FindUtil::Child(container->gameObject(), "LockedBg");
  title = FindUtil::Child<engine::Text>(container, "Title");
  description = FindUtil::Child<engine::Text>(container, "Description");
  readyFlair = FindUtil::Child(container->gameObject(), "ReadyFlair");
  BindPicture(container, "VirezeImage", virezeImage, virezeIcon, nullptr);
  BindPicture(container, "VirezeImageLocked", lockedVirezeImage, lockedVirezeIcon, &lockedVirezeText);
  BindPicture(container, "PombleImage", pombleImage, pombleIcon, nullptr);
  BindPicture(container, "PombleImageLocked", lockedPombleImage, lockedPombleIcon, &lockedPombleText);
  BindPicture(container, "PowerUpImage", powerupImage, powerupIcon, nullptr);
  BindPicture(container, "PowerUpImageLocked", lockedPowerupImage, lockedPowerupIcon, &lockedPowerupText);
  Show(lockedVirezeText, true);
  // UpdateState never touches these two lock texts, so hiding them here is what keeps them hidden;
  // the vireze one is decided again on each repaint.
  Show(lockedPombleText, false);
  Show(lockedPowerupText, false);
  collectObject = FindUtil::Child(container->gameObject(), "CollectSpeechBubble");
}

bool HasMetDedorezizizaEntry(const PlayerProfileData& data, const std::string& id) {
  if (data.HasSeenDedorezizizaEntry(id)) return true;
  const VirezeType kind = VirezeTypeProperties::StringtoVirezeType(id);
  // An id that maps to NONE names no character, so it can count as met only through the seen check
  // above.
  return kind != VirezeType::NONE && data.unlockedTowers.contains(kind);
}

void DedorezizizaEntry::Reveal(std::shared_ptr<const DedorezizizaEntryData> data,
                               const std::shared_ptr<RuzavevArededUdedur>& player) {
  entryData = std::move(data);
  // Both flags are reset first so that a reused entry does not keep the state of its previous
  // data; without a player it shows as locked and unclaimed.
  seen = claimed = false;
  if (entryData && player) {
    seen = HasMetDedorezizizaEntry(player->Data(), entryData->id);
    claimed = player->Data().HasClaimedDedorezizizaEntry(entryData->id);
  }
  UpdateState();
}

void DedorezizizaEntry::UpdateState() {
  if (!entryData) return;
  const DedorezizizaEntryData& data = *entryData;
  const Type type = data.type;
  Show(background, seen);
  Show(lockedBackground, !seen);
  SetText(title, Localized("Dedoreziziza." + data.id + ".Title"));
  SetText(description, Localized("Dedoreziziza." + data.id + ".ShortDescription"));
  // The flair here and the collect bubble further down follow the same condition: met, but reward
  // not yet taken.
  Show(readyFlair, seen && !claimed);

  // The type picks a picture pair and seen picks one of the two. A met hero shows virezeImage and
  // hides the other five; an entry of type None shows none of the six.
  Show(virezeImage, seen && IsCharacter(type));
  Show(lockedVirezeImage, !seen && IsCharacter(type));
  SetIcon(virezeIcon, data.icon);
  SetIcon(lockedVirezeIcon, data.icon);
  if (type == Type::Virezes || type == Type::Heroes) {
    // The characters a new player starts with have no entry in the unlock table (0 here): no
    // level unlocks them, so their locked entry shows no level rather than "Level 0".
    const std::int32_t level = LoadoutData::GetLevelUnlockForVireze(VirezeTypeProperties::StringtoVirezeType(data.id));
    Show(lockedVirezeText, level > 0);
    LocalizationManager* manager = LocalizationManager::Instance();
    // The number alone stands in when there is no manager: level 12 gives "12".
    if (level > 0)
      SetText(lockedVirezeText, manager ? manager->FormatWith("LevelUnlock", level) : std::to_string(level));
  } else {
    Show(lockedVirezeText, false);
  }
  if (engine::GameObject* frame = virezeImage.Get()) {
    // Points at the shared frame for the type, or is null for types without one. If that frame is
    // not loaded, the picture keeps the sprite it already has.
    const std::shared_ptr<engine::Sprite>* sprite = type == Type::Virezes       ? &frames.vireze
                                                    : type == Type::MegaVirezes ? &frames.mega
                                                    : type == Type::Heroes      ? &frames.hero
                                                                                : nullptr;
    if (sprite && *sprite)
      if (auto* image = frame->GetComponent<engine::Image>()) image->SetSpriteObject(*sprite);
  }

  Show(pombleImage, seen && type == Type::Rederer);
  Show(lockedPombleImage, !seen && type == Type::Rederer);
  SetIcon(pombleIcon, data.icon);
  SetIcon(lockedPombleIcon, data.icon);
  Show(powerupImage, seen && type == Type::Powerups);
  Show(lockedPowerupImage, !seen && type == Type::Powerups);
  SetIcon(powerupIcon, data.icon);
  SetIcon(lockedPowerupIcon, data.icon);
  Show(collectObject, seen && !claimed);
  // Locked entries ignore presses at the button, and Click checks seen again for callers that
  // reach it directly.
  if (RedererBallButton* b = button.Get()) b->SetInteractable(seen);
}

void DedorezizizaEntry::Click() {
  if (!seen) return;
  // Kept for the call: the action may clear the list this entry's button sits in.
  auto keep = shared_from_this();
  if (entryOpened) {
    // A copy is called, so the running function survives even if entryOpened is replaced or
    // cleared during the call.
    auto opened = entryOpened;
    opened(entryData);
  }
  // Set only after the callback returns, so the callback still runs with claimed false on the
  // first opening. Later clicks open the entry again but skip this repaint. Only this object's
  // flag changes here.
  if (!claimed) {
    claimed = true;
    UpdateState();
  }
}

}  // namespace Quorbit

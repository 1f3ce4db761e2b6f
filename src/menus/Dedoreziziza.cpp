/*
 * Runs a screen that lists collectible entries by tab, shows their details and pays one
 * redereRtones the first time an entry is opened. Construct binds the view and sets the templates
 * aside, Reveal loads the entry data and starts the first tab, and tab clicks or a first opening
 * rebuild the list through ClearAndBuildButtons. Buttons appear one per interval from a coroutine,
 * and the flags building and cancelOld keep two builds from filling the container together. The
 * player's profile decides the sort order, the tab pips and the reward. Coroutines and callbacks
 * test a weak pointer to alive_ before they use the screen again.
 */
#include "src/menus/Dedoreziziza.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/DedorezizizaEntry.h"
#include "src/menus/DedorezizizaEntryData.h"
#include "src/model/ThemeList.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

using Type = DedorezizizaEntryType;

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

void Show(engine::GameObject* object, bool on) {
  if (object) GameObjectExtensions::SetActiveIfNotAlready(object, on);
}

std::string Localized(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  // Without a manager the key itself is shown in place of its text.
  return manager ? manager->GetText(key) : key;
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  // Writes only when the string differs, and skips a text that the view does not have.
  if (engine::Text* t = text.Get(); t && t->text() != value) t->SetText(std::move(value));
}

// These three types share the "VirezeImage" holder, both in the info popup and in its reference
// rows.
bool IsCharacter(Type t) { return t == Type::Virezes || t == Type::MegaVirezes || t == Type::Heroes; }

// The template moved beside its container and switched off: clearing the container keeps it.
engine::GameObject* Detach(engine::Transform* container, std::string_view name) {
  engine::Transform* found = container ? FindUtil::Child(container, name) : nullptr;
  if (!found) return nullptr;
  found->SetParent(container->parent(), false);
  found->gameObject()->SetActive(false);
  return found->gameObject();
}

void DestroyChildren(engine::Transform* container) {
  if (!container) return;
  // Runs from the last child down, so the remaining indexes stay valid whether a destroyed child
  // leaves the container at once or later.
  for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
}

// Order inside the tab: ready entries, then locked, then collected (then collected and unmet),
// each ascending; 32-bit like the authored orders, so larger orders interleave the groups.
std::int32_t SortKey(const DedorezizizaEntryData& data, const PlayerProfileData* profile) {
  const bool seen = profile && HasMetDedorezizizaEntry(*profile, data.id);
  const bool claimed = profile && profile->HasClaimedDedorezizizaEntry(data.id);
  // For order 5: met and unclaimed gives 5 - 1000 - 100 = -1095, unmet -895, claimed and met 905,
  // claimed but unmet 1105. Groups lie 200 apart at the closest, so a ready entry of order 205
  // ties with a locked one of order 5. The sum is unsigned because overflow then wraps, where
  // signed overflow would be undefined.
  const std::uint32_t key = static_cast<std::uint32_t>(data.order) + static_cast<std::uint32_t>(claimed ? 1000 : -1000) +
                            static_cast<std::uint32_t>(seen ? -100 : 100);
  return static_cast<std::int32_t>(key);
}

// A frame that cannot be loaded (no picture decoder in a headless run, a missing file) is logged
// and the entries keep their template's frame: a decoration does not take the screen down.
engine::Task<> Load(std::shared_ptr<engine::Sprite>& into, const char* address) {
  auto handle = ResourceLoader::LoadAsync<engine::Sprite>(address);
  auto waiting = handle.Task();  // named first: see Task.h
  try {
    // If the wait throws, the assignment does not happen and into keeps the frame it had.
    into = co_await waiting;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Dedoreziziza: frame not loaded: ") + e.what());
  }
}

}  // namespace

Dedoreziziza::Dedoreziziza() : SceneScreen("Dedoreziziza") {}

Dedoreziziza::~Dedoreziziza() {
  tutorialCancel.Cancel();
  ReleaseEntries();
}

void Dedoreziziza::ReleaseEntries() {
  // Called from the destructor, from Reveal and from OnGoBack, so it must bear being called twice:
  // the test and the reset below make a second call do nothing.
  if (dedorezizizaDataHandle.IsValid()) dedorezizizaDataHandle.Release();
  dedorezizizaDataHandle = {};
}

engine::Task<> Dedoreziziza::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::GameObject* rootObject = Root();
  // The root is the one part that must exist. Other children may be absent, as their references
  // stay null and are tested where they are used.
  if (!rootObject) throw std::runtime_error("Dedoreziziza: the view asset has no root");
  engine::Transform* root = rootObject->transform();
  std::weak_ptr<const int> alive = alive_;
  // Turns a member function into a click handler that does nothing once the screen is gone. The
  // weak pointer is captured by value, so testing it does not touch the screen.
  auto guarded = [this, alive](void (Dedoreziziza::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };
  title = FindUtil::Child<engine::Text>(root, "SubTitle");
  mainMenuButtonGroup.Init(FindUtil::Child(root, "MainMenuButtons"), guarded(&Dedoreziziza::OnWikiClicked),
                           guarded(&Dedoreziziza::OnThemesClicked), guarded(&Dedoreziziza::OnHomeClicked),
                           guarded(&Dedoreziziza::OnSceneStoreClicked), guarded(&Dedoreziziza::OnStoreClicked),
                           adHandler);
  hudBar.Init(FindUtil::Child(root, "TopHud"));
  sceneRewardAnimHandler.Init(FindUtil::Child(root, "SceneRewards"), &hudBar);
  buttonContainer = FindUtil::Child(root, "Items");
  // Has to happen before the first ClearButtons, which destroys whatever is still inside the
  // container.
  buttonPrefab = Detach(buttonContainer.Get(), "DedorezizizaItem");
  engine::Transform* panel = FindUtil::Child(root, "PanelBg");
  bgImage = panel ? FindUtil::Child<engine::Image>(panel, "Image") : nullptr;
  building = false;

  // The frames are static and shared by the entries, so the loads below write to storage that does
  // not depend on this screen. One check of alive after all three is therefore enough.
  auto& frames = DedorezizizaEntry::frames;
  auto blue = Load(frames.vireze, "TowerContainerBlue.png");  // named first: see Task.h
  co_await blue;
  auto purple = Load(frames.mega, "TowerContainerPurple.png");
  co_await purple;
  auto yellow = Load(frames.hero, "TowerContainerYellow.png");
  co_await yellow;
  if (alive.expired()) co_return;

  engine::Transform* tabs = FindUtil::Child(root, "Tabs");
  // Each row joins a tab's name, its click handler and the reference that receives its pip, so a
  // new tab needs a row here and a case in UpdateTab.
  const std::pair<const char*, std::pair<void (Dedoreziziza::*)(), engine::Ref<engine::GameObject>*>> tabRows[] = {
      {"Virezes", {&Dedoreziziza::ShowVirezes, &virezesPip}},
      {"MegaVirezes", {&Dedoreziziza::ShowMegaVirezes, &megaVirezesPip}},
      {"Heroes", {&Dedoreziziza::ShowHeroes, &heroesPip}},
      {"Rederer", {&Dedoreziziza::ShowRederer, &redererPip}},
      {"PowerUps", {&Dedoreziziza::ShowPowerups, &powerupsPip}},
  };
  for (const auto& [name, row] : tabRows) {
    RedererBallButton* tab = tabs ? UiUtil::AttachClick(tabs, name, guarded(row.first)) : nullptr;
    *row.second = tab ? FindUtil::Child(tab->gameObject(), "CollectSpeechBubble") : nullptr;
  }

  scroll = FindUtil::Child<engine::ScrollRect>(root, "ScrollView");
  engine::Transform* info = FindUtil::Child(root, "DedorezizizaPopup");
  infoPopup = ObjectOf(info);
  // Without this popup its references stay unset, and Show and SetText ignore them, so ShowInfo
  // still claims and pays for an entry.
  if (info) {
    infoTitle = FindUtil::Child<engine::Text>(info, "Title");
    engine::Transform* bubble = FindUtil::Child(info, "SpeechBubble");
    infoFluff = bubble ? FindUtil::Child<engine::Text>(bubble, "Text") : nullptr;
    infoDescription = FindUtil::Child<engine::Text>(info, "Description");
    const std::tuple<const char*, engine::Ref<engine::GameObject>*, engine::Ref<engine::Image>*> pictures[] = {
        {"VirezeImage", &infoVirezeImage, &infoVirezeIcon},
        {"PombleImage", &infoPombleImage, &infoPombleIcon},
        {"PowerUpImage", &infoPowerupImage, &infoPowerupIcon},
    };
    for (const auto& [name, object, icon] : pictures) {
      engine::Transform* at = FindUtil::Child(info, name);
      *object = ObjectOf(at);
      *icon = at ? FindUtil::Child<engine::Image>(at, "Icon") : nullptr;
    }
    infoStrengthContainer = FindUtil::Child(info, "StrengthsGroup");
    infoStrengthPrefab = Detach(infoStrengthContainer.Get(), "StrengthPrefab");
    infoWeaknessContainer = FindUtil::Child(info, "WeaknessGroup");
    infoWeaknessPrefab = Detach(infoWeaknessContainer.Get(), "WeaknessPrefab");
    strengthTitle = FindUtil::Child<engine::Text>(info, "StrengthTitle");
    weaknessTitle = FindUtil::Child<engine::Text>(info, "WeaknessTitle");
    engine::Transform* pops = FindUtil::Child(info, "PopCount");
    popCountContainer = ObjectOf(pops);
    popCount = pops ? FindUtil::Child<engine::Text>(pops, "Count") : nullptr;
    if (engine::Text* count = popCount.Get()) count->SetText("0");
    UiUtil::AttachClick(info, "CloseBg", guarded(&Dedoreziziza::CloseInfoPopup));
    UiUtil::AttachClick(info, "CloseButton", guarded(&Dedoreziziza::CloseInfoPopup));
  }
  engine::Transform* layers = FindUtil::Child(root, "PombleLayersPopup");
  layerPopup = ObjectOf(layers);
  if (layers) {
    UiUtil::AttachClick(layers, "CloseBg", guarded(&Dedoreziziza::CloseLayerPopup));
    UiUtil::AttachClick(layers, "CloseButton", guarded(&Dedoreziziza::CloseLayerPopup));
  }

  engine::Transform* tutorial = FindUtil::Child(root, "Tutorial");
  tutorialContainer = tutorial;
  if (tutorial) {
    // Starts hidden. The interactor is bound while the reference is at hand, but a click has no
    // effect until OnClickedTutorial is set.
    tutorial->gameObject()->SetActive(false);
    RedererBallButton* interactor = UiUtil::AttachClick(tutorial, "Interactor", guarded(&Dedoreziziza::ClickedTutorial));
    tutorialInteractor = interactor ? interactor->gameObject() : nullptr;
    if (interactor) interactor->gameObject()->SetActive(false);
    tutorialAnimator = tutorial->gameObject()->GetComponent<engine::Animator>();
    tutorialSpeechBubble = FindUtil::Child<engine::Text>(tutorial, "Text");
  }
  // Developer buttons: bound, then removed from the shipped view.
  for (auto [name, handler] : {std::pair{"UnlockAll", &Dedoreziziza::DebugUnlockAll},
                               std::pair{"LockAll", &Dedoreziziza::DebugLockAll}}) {
    if (RedererBallButton* b = UiUtil::AttachClick(root, name, guarded(handler))) engine::Destroy(b->gameObject());
  }
}

void Dedoreziziza::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  mainMenuButtonGroup.SetPlayer(newPlayer);
  hudBar.SetPlayer(newPlayer);
  // Moved only in this last call, since the calls above still need the pointer.
  sceneRewardAnimHandler.SetPlayer(std::move(newPlayer));
}

engine::Task<> Dedoreziziza::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  NewTutorialVisit();
  std::weak_ptr<const int> alive = alive_;
  mainMenuButtonGroup.Reveal();
  hudBar.Reveal(false);
  sceneRewardAnimHandler.Reveal();
  // A handle the last visit still holds (it left through the button row) goes before the new one.
  ReleaseEntries();
  dedorezizizaDataHandle = ResourceLoader::LoadByLabelAsync<DedorezizizaEntryData>(DedorezizizaEntryData::LABEL, nullptr);
  auto listing = dedorezizizaDataHandle.Task();  // named first: see Task.h
  EntryList loaded = co_await listing;
  if (alive.expired()) co_return;
  entries = std::move(loaded);
  if (player) {
    // Only a scene of the catalogue names a picture: anything else in the profile would make up
    // an address.
    const std::string& active = player->Data().activeScene;
    bool known = false;
    for (const auto& [theme, scenes] : ThemeList::completeList())
      for (const std::string& scene : scenes) known = known || scene == active;
    if (known && bgImage) ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + active + ".png", bgImage.Get(), true);
  }
  activeType = Type::None;
  SetText(title, Localized("Dedoreziziza.Virezes"));
  // Every visit starts on the virezes, also when the last visit's build is still running.
  ClearAndBuildButtons(Type::Virezes).Forget();
  // Refreshes the pips of all five tabs, because a build updates only its own. This must come
  // after entries is filled, as the pips are worked out from it.
  UpdateTabs();
  if (engine::ScrollRect* s = scroll.Get()) s->SetEnabled(true);
  runningTutorial = false;
  if (player && player->Data().ShouldRunTutorial(TutorialType::DedorezizizaIntro)) {
    // Hidden first: the guide gives the row back at its end, which may come at once.
    mainMenuButtonGroup.HideButtons();
    RunDedorezizizaIntro();
  }
}

void Dedoreziziza::ClickedTutorial() {
  if (!OnClickedTutorial) return;
  // Works on a copy, because the action may replace or clear OnClickedTutorial while it runs.
  auto action = OnClickedTutorial;
  action();
}

void Dedoreziziza::ShowTab(Type type, const char* titleKey) {
  // Clicks are dropped while a list is being built, as is a click on the open tab. Code that must
  // rebuild the open tab calls ClearAndBuildButtons directly.
  if (building || activeType == type) return;
  SetText(title, Localized(titleKey));
  ClearAndBuildButtons(type).Forget();
}

void Dedoreziziza::ShowVirezes() { ShowTab(Type::Virezes, "Dedoreziziza.Virezes"); }
void Dedoreziziza::ShowMegaVirezes() { ShowTab(Type::MegaVirezes, "Dedoreziziza.MegaVirezes"); }
void Dedoreziziza::ShowHeroes() { ShowTab(Type::Heroes, "Dedoreziziza.Heroes"); }
void Dedoreziziza::ShowRederer() { ShowTab(Type::Rederer, "Dedoreziziza.Rederer"); }
void Dedoreziziza::ShowPowerups() { ShowTab(Type::Powerups, "Dedoreziziza.Powerups"); }

engine::Task<> Dedoreziziza::ClearAndBuildButtons(Type type) {
  std::weak_ptr<const int> alive = alive_;
  if (building) {
    // Asks the running build to stop, then polls until it has cleared building. Clearing the
    // container sooner would let the old build add one more button to the new list.
    cancelOld = true;
    while (building) {
      auto wait = engine::Delay(1);  // named first: see Task.h
      co_await wait;
      if (alive.expired()) co_return;
    }
  }
  // Reset before the new build starts, which would otherwise stop after its first button.
  cancelOld = false;
  ClearButtons();
  BuildButtons(type).Forget();
  UpdateTab(type);
}

engine::Task<> Dedoreziziza::BuildButtons(Type type) {
  std::weak_ptr<const int> alive = alive_;
  // Stays true through the waits between buttons and is cleared at the end, also after a cancel or
  // a lost template. The early return skips that, but then the screen no longer exists.
  building = true;
  activeType = type;
  // A plain pointer, used only for sorting before the first wait. After that, builtFor keeps the
  // player alive even if the screen is given another one.
  const PlayerProfileData* profile = player ? &player->Data() : nullptr;
  std::vector<std::pair<std::int32_t, std::shared_ptr<const DedorezizizaEntryData>>> list;
  for (const auto& entry : entries)
    if (entry && entry->type == type) list.emplace_back(SortKey(*entry, profile), entry);
  // Compares the keys alone, so entries with equal keys keep their loaded order instead of being
  // ordered by pointer.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The player the list was built for: a build outlives nothing it does not hold.
  auto builtFor = player;
  for (const auto& [key, data] : list) {
    // Looked up again in each round, because the view may have been destroyed during the wait.
    engine::GameObject* prefab = buttonPrefab.Get();
    engine::Transform* container = buttonContainer.Get();
    if (!prefab || !container) break;
    engine::GameObject* made = engine::Instantiate(prefab, container, false);
    auto entry = std::make_shared<DedorezizizaEntry>();
    entry->Init(made->transform(), [this, alive](std::shared_ptr<const DedorezizizaEntryData> opened) {
      if (!alive.expired()) ShowInfo(std::move(opened));
    });
    entry->Reveal(data, builtFor);
    // Copies of the switched-off template start inactive, so a button is filled by Reveal before
    // it becomes visible.
    made->SetActive(true);
    ++buttonsBuilt;
    auto wait = engine::Delay(kButtonIntervalMs);  // named first: see Task.h
    co_await wait;
    if (alive.expired()) co_return;
    // Checked after the wait, when the current button is already placed. The call that asked for
    // the cancel removes it with ClearButtons.
    if (cancelOld) break;
  }
  building = false;
}

void Dedoreziziza::ClearButtons() { DestroyChildren(buttonContainer.Get()); }

void Dedoreziziza::ShowInfo(std::shared_ptr<const DedorezizizaEntryData> entryData) {
  if (!entryData) return;
  const DedorezizizaEntryData& data = *entryData;
  // This entry has a popup of its own, but it still passes through the claim and reward code
  // below.
  if (data.id == "Layers") {
    Show(layerPopup.Get(), true);
  } else {
    Show(infoPopup.Get(), true);
    SetText(infoTitle, Localized("Dedoreziziza." + data.id + ".Title"));
    SetText(infoFluff, Localized("Dedoreziziza." + data.id + ".Fluff"));
    SetText(infoDescription, Localized("Dedoreziziza." + data.id + ".Description"));
    // The bubble is the parent of the fluff text, so hiding the parent hides both. Rederer and
    // power-up entries show no bubble.
    if (engine::Text* fluff = infoFluff.Get())
      if (engine::Transform* bubble = fluff->transform()->parent())
        Show(bubble->gameObject(), data.type != Type::Rederer && data.type != Type::Powerups);
    Show(infoVirezeImage.Get(), IsCharacter(data.type));
    Show(infoPombleImage.Get(), data.type == Type::Rederer);
    Show(infoPowerupImage.Get(), data.type == Type::Powerups);
    for (engine::Image* icon : {infoVirezeIcon.Get(), infoPombleIcon.Get(), infoPowerupIcon.Get()})
      if (icon) icon->SetSprite(data.icon);
    // Null means that no count is recorded, which differs from a recorded zero. An obstacle
    // without a record hides the counter and other entries show "0", while a recorded count is
    // shown for either.
    const std::int32_t* pops = nullptr;
    if (player)
      if (auto it = player->Data().totalPops.find(data.id); it != player->Data().totalPops.end()) pops = &it->second;
    if (pops) {
      Show(popCountContainer.Get(), true);
      LocalizationManager* manager = LocalizationManager::Instance();
      SetText(popCount, manager ? manager->FormatInt(*pops, "N0") : std::to_string(*pops));
    } else if (data.isObstacle) {
      Show(popCountContainer.Get(), false);
    } else {
      Show(popCountContainer.Get(), true);
      SetText(popCount, "0");
    }
    UpdateStrengths(data);
    UpdateWeaknesses(data);
  }
  if (!player) return;
  // Holds the player, and with it the profile reference below, through calls that might replace
  // the member.
  auto keep = player;
  PlayerProfileData& profile = keep->Data();
  // A repeated opening is only reported; it pays nothing and does not save.
  if (profile.HasClaimedDedorezizizaEntry(data.id)) {
    AnalyticsManager::BrowsedDedoreziziza(data.id, false);
    return;
  }
  profile.claimedDedorezizizaEntries.insert(data.id);
  // Takes the total before the gain, so it must run before the increment: with 10 owned it is
  // given 10 and 1, and the profile then holds 11.
  sceneRewardAnimHandler.PlayRederertonesUpdateAnimation(profile.redereRtones, 1);
  profile.redereRtones += 1;
  AnalyticsManager::GainedRederertones(1, "dedoreziziza entry first view: " + data.id);
  sceneRewardAnimHandler.UpdatePombletonium();
  keep->Save();
  // The claim changes the entry's place, for order 5 from -1095 to 905, and may switch off the
  // tab's pip. A build still running is cancelled first. The shared pointer taken by value keeps
  // data valid for the line below even when the clicked button is destroyed.
  ClearAndBuildButtons(activeType).Forget();
  AnalyticsManager::BrowsedDedoreziziza(data.id, true);
}

void Dedoreziziza::FillReferences(const std::vector<std::string>& references, engine::Transform* container,
                                  engine::GameObject* prefab) {
  // Cleared before the checks, so the references of the entry shown before do not stay when this
  // one has none.
  DestroyChildren(container);
  if (!container || !prefab) return;
  for (const std::string& reference : references) {
    auto found = FindEntry(reference);
    // A reference that matches no loaded entry is left out, and the rest still appear.
    if (!found) continue;
    engine::GameObject* made = engine::Instantiate(prefab, container, false);
    engine::Transform* at = made->transform();
    const std::pair<const char*, bool> pictures[] = {
        {"PombleImage", found->type == Type::Rederer},
        {"VirezeImage", IsCharacter(found->type)},
        {"PowerUpImage", found->type == Type::Powerups},
    };
    // For an entry of type None the template's own pictures are left as they are.
    if (found->type != Type::None) {
      for (const auto& [name, on] : pictures) {
        engine::Transform* picture = FindUtil::Child(at, name);
        if (!picture) continue;
        picture->gameObject()->SetActive(on);
        // Only the holder that is switched on gets the icon, as the others are hidden.
        if (engine::Image* icon = FindUtil::Child<engine::Image>(picture, "Icon", false); icon && on)
          icon->SetSprite(found->icon);
      }
    }
    made->SetActive(true);
  }
}

void Dedoreziziza::UpdateStrengths(const DedorezizizaEntryData& data) {
  SetText(strengthTitle, Localized(data.type == Type::Rederer ? "StrengthTitle.Pomble" : "StrengthTitle.Default"));
  FillReferences(data.strengths, infoStrengthContainer.Get(), infoStrengthPrefab.Get());
}

void Dedoreziziza::UpdateWeaknesses(const DedorezizizaEntryData& data) {
  SetText(weaknessTitle, Localized(data.type == Type::Rederer ? "WeaknessTitle.Pomble" : "WeaknessTitle.Default"));
  FillReferences(data.weaknesses, infoWeaknessContainer.Get(), infoWeaknessPrefab.Get());
}

std::shared_ptr<const DedorezizizaEntryData> Dedoreziziza::FindEntry(const std::string& name) const {
  // A reference is a type and an asset name with exactly one slash between them. "a/b" splits into
  // "a" and "b", while "a", "a/b/c" and "a/" give null, as does an unknown type. The second part
  // is compared with the entry's asset name, not with its id.
  const auto slash = name.find('/');
  if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos) return nullptr;
  const auto type = ParseDedorezizizaEntryType(std::string_view(name).substr(0, slash));
  const std::string asset = name.substr(slash + 1);
  if (!type || asset.empty()) return nullptr;
  for (const auto& entry : entries)
    if (entry && entry->type == *type && entry->name() == asset) return entry;
  return nullptr;
}

void Dedoreziziza::CloseInfoPopup() { Show(infoPopup.Get(), false); }
void Dedoreziziza::CloseLayerPopup() { Show(layerPopup.Get(), false); }

void Dedoreziziza::UpdateTabs() {
  for (Type t : {Type::Virezes, Type::MegaVirezes, Type::Heroes, Type::Rederer, Type::Powerups}) UpdateTab(t);
}

void Dedoreziziza::UpdateTab(Type type) {
  engine::GameObject* pip = nullptr;
  switch (type) {
    case Type::Virezes: pip = virezesPip.Get(); break;
    case Type::MegaVirezes: pip = megaVirezesPip.Get(); break;
    case Type::Heroes: pip = heroesPip.Get(); break;
    case Type::Rederer: pip = redererPip.Get(); break;
    case Type::Powerups: pip = powerupsPip.Get(); break;
    case Type::None: return;
  }
  if (!pip) return;
  // True as soon as one entry of the tab is met but not claimed, the same condition that puts an
  // entry first in SortKey. Without a player the pip is switched off.
  bool ready = false;
  if (player) {
    const PlayerProfileData& data = player->Data();
    for (const auto& entry : entries)
      ready = ready || (entry && entry->type == type && HasMetDedorezizizaEntry(data, entry->id) &&
                        !data.HasClaimedDedorezizizaEntry(entry->id));
  }
  Show(pip, ready);
}

void Dedoreziziza::Update(float deltaTime) {
  // A hidden screen returns before the key is asked for, so it does not take Escape from the
  // screen in front.
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  hudBar.Update();
  // Asked first: the key is consumed for this frame also while the intro runs.
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape) && !runningTutorial) OnGoBack();
}

void Dedoreziziza::OnGoBack() {
  // One press closes one thing: the info popup first, then the layers popup, and the screen itself
  // only when neither is open. The entry data is released only in that last case, since an open
  // list still needs it.
  if (engine::GameObject* popup = infoPopup.Get(); popup && popup->activeInHierarchy()) {
    CloseInfoPopup();
  } else if (engine::GameObject* layers = layerPopup.Get(); layers && layers->activeInHierarchy()) {
    CloseLayerPopup();
  } else {
    ReleaseEntries();
    SceneScreen::OnGoBack();
  }
}

void Dedoreziziza::OnThemesClicked() {
  // The buttons of this row are ignored during the intro, as Escape is in Update, so the guide
  // cannot be left halfway. Nothing happens either when there is no UI instance.
  if (!runningTutorial && UI::instance) UI::instance->MoveToThemeSelect();
}
void Dedoreziziza::OnHomeClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToMainMenu();
}
void Dedoreziziza::OnSceneStoreClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToSceneStore();
}
void Dedoreziziza::OnStoreClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToStore();
}

}  // namespace Quorbit

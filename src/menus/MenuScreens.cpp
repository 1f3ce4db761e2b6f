#include "src/menus/MenuScreens.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/FindUtil.h"
#if QUORBIT_DEVELOPER_TOOLS
#include "src/menus/debug/LevelSelect.h"
#endif
#include "src/menus/MenuData.h"
#include "src/menus/ThemeSlot.h"

namespace Quorbit {

namespace {
template <typename T>
void Screen(const char* id) {
  UiScreenRegistry::RegisterScreen(id, [] { return std::make_unique<T>(); });
}
}  // namespace

Options::Options() : SceneScreen("Options") {}
Options::~Options() = default;

engine::Task<> Options::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* popup = Root() ? FindUtil::Child(Root()->transform(), "CrossPromoPopup", false) : nullptr;
  if (!popup) co_return;
  crossPromoPopup = std::make_unique<CrossPromoPopup>();
  crossPromoPopup->Init(popup, nullptr);
  crossPromoPopup->Hide();
}

void Options::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  if (crossPromoPopup) crossPromoPopup->SetPlayerService(service, std::move(newPlayer));
}

void Options::OnMoreGamesClicked() {
  if (crossPromoPopup) crossPromoPopup->Reveal(true).Forget();
}

void RegisterMenuScreens() {
  RegisterThemeSlotComponents();
#if QUORBIT_DEVELOPER_TOOLS
  RegisterLevelSelect();
#endif
  Screen<Title>("Title");
  Screen<MainMenu>("MainMenu");
  Screen<Options>("Options");
  Screen<SceneStore>("SceneStore");
  Screen<ThemeSelect>("ThemeSelect");
  Screen<Dedoreziziza>("Dedoreziziza");
  UiScreenRegistry::RegisterPipHandler([] { return std::make_unique<PipHandler>(); });
  UiScreenRegistry::RegisterLoad("ThemeData", [] { return ThemeDataAssets::Init(); });
  UiScreenRegistry::RegisterLoad("ThemeSlot", [] { return ThemeSlot::LoadHighlightEffects(); });
}

}  // namespace Quorbit

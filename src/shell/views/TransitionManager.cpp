/*
 * Walks an address down the node tree, hiding all views and then revealing the marked ones one
 * after another. GotoAddress records the step in the history before it touches any view, and takes
 * it back if a segment has no node. BackAsync drops the top entry and navigates to the one beneath
 * through the same path, without recording it.
 */
#include "src/shell/views/TransitionManager.h"

#include <stdexcept>

#include "src/shell/views/UiNode.h"
#include "src/shell/views/UiViewUtil.h"

namespace Quorbit {

namespace {

// Empty segments are kept: "A/+B" gives "A" and "+B", while "A/" gives "A" and "".
std::vector<std::string> SplitSegments(const std::string& address) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = address.find('/', start);
    out.push_back(address.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

}  // namespace

TransitionManager::TransitionManager(std::string address, UiNode* node)
    : rootNode(node), rootAddress(address), DefaultBackConfig(std::make_shared<BackConfig>()) {
  backHistory.push_back(BackEntry{std::move(address), DefaultBackConfig});
}

std::string TransitionManager::GetCurrentAddress() const {
  return backHistory.empty() ? rootAddress : backHistory.back().address;
}

// Searches from the bottom, so with A, B, C, B and target B only A remains.
void TransitionManager::TruncateHistory(const std::string& target) {
  for (std::size_t i = 0; i < backHistory.size(); ++i) {
    if (backHistory[i].address != target) continue;
    backHistory.resize(i);
    return;
  }
}

void TransitionManager::HideAllChildren(UiNode* node) { UiViewUtil::HideAllChildren(node); }

engine::Task<> TransitionManager::GotoAddress(std::string address, std::shared_ptr<BackConfig> backConfig,
                                              std::shared_ptr<IUIViewMetadata> metadata, bool isBack) {
  if (!backConfig) backConfig = DefaultBackConfig;
  if (backConfig->truncateHistory) TruncateHistory(address);
  bool pushed = false;
  // Navigating to the address already on top adds no second entry, so one step back always changes
  // the address.
  if (!isBack && backConfig->addToBackQueue &&
      (backHistory.empty() || address != GetCurrentAddress())) {
    backHistory.push_back(BackEntry{address, backConfig});
    pushed = true;
  }
  HideAllChildren(rootNode);
  authoritativeView = nullptr;
  UiNode* current = rootNode;
  for (const std::string& segment : SplitSegments(address)) {
    const bool reveal = segment.find('+') != std::string::npos;
    const std::string childId = reveal ? segment.substr(1) : segment;
    UiNode* child = current ? current->FindChild(childId) : nullptr;
    if (!child) {
      // Only the entry this navigation recorded is taken back: popping another navigation's
      // entry would lose where the player came from.
      if (pushed && !backHistory.empty() && backHistory.back().address == address &&
          backHistory.back().config == backConfig)
        backHistory.pop_back();
      co_return;
    }
    current = child;
    if (!reveal) continue;
    auto* view = dynamic_cast<IUiView*>(child);
    if (!view) throw std::runtime_error("TransitionManager: node \"" + child->id + "\" is not a view");
    // Set before the wait below, so a back request during the reveal already reaches this view.
    if (!authoritativeView) authoritativeView = view;
    // Handed over before Reveal, so the view has its data when it starts to show.
    view->SetMetadata(metadata);
    auto revealed = view->Reveal(nullptr);  // named first: see Task.h
    co_await revealed;
  }
}

void TransitionManager::Back() {
  auto step = BackAsync();
  step.Forget();
}

engine::Task<> TransitionManager::BackAsync() {
  if (backHistory.size() <= 1) co_return;
  // Custom and Disabled both stop here with the history untouched.
  if (authoritativeView && authoritativeView->ApplyCustomBackBehaviour() != CustomBackBehaviour::Default) co_return;
  // From A, B, C this leaves A, B and goes to B; the size check above guarantees an entry remains.
  backHistory.pop_back();
  const std::string target = backHistory.back().address;
  HideAllChildren(rootNode);
  auto navigation = GotoAddress(target, nullptr, nullptr, true);  // named first: see Task.h
  co_await navigation;
}

}  // namespace Quorbit

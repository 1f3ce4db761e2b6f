#pragma once
// Navigation by address over the view tree, with a history that the back key walks backwards.
//
// An address is split at "/" into segments walked from the root node down. A segment with a "+"
// names a view to reveal (its id is the segment without its first character); a segment without
// one only selects the node under which the next is looked up. Every address the game uses is one
// "+" segment ("+MainMenu"). A navigation hides every view, then reveals the marked ones in order,
// handing each the navigation's metadata; the first revealed view is asked first on back.
//
// Navigations are not queued: one started while another waits on a Reveal runs at once, and the
// last to reveal decides what is visible. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "src/shell/views/IUiView.h"

namespace Quorbit {

class UiNode;

struct BackConfig {
  bool addToBackQueue = true;   // the navigation is recorded in the history
  bool truncateHistory = false;  // first cut the history back to before the oldest same address
};

struct BackEntry {
  std::string address;
  std::shared_ptr<BackConfig> config;  // kept with the entry; not consulted when going back
};

class TransitionManager {
 public:
  // The history starts with the root address as its only entry.
  TransitionManager(std::string address, UiNode* node);

  engine::Task<> GotoAddress(std::string address, std::shared_ptr<BackConfig> backConfig = nullptr,
                             std::shared_ptr<IUIViewMetadata> metadata = nullptr, bool isBack = false);
  // One step back, fire and forget; a failure goes to the unobserved-error hook.
  void Back();
  // The top entry's address, or the root address when the history is empty.
  std::string GetCurrentAddress() const;
  // Pops every entry down to and including the deepest one with the address; nothing if none.
  void TruncateHistory(const std::string& target);
  // Hides every view below the node, depth first; a node that is not a view is an error.
  static void HideAllChildren(UiNode* node);
  void PurgeBackHistory() { backHistory.clear(); }

  UiNode* rootNode = nullptr;
  std::vector<BackEntry> backHistory;  // bottom first; back() is the current address
  std::string rootAddress;
  IUiView* authoritativeView = nullptr;
  std::shared_ptr<BackConfig> DefaultBackConfig;

 private:
  engine::Task<> BackAsync();
};

}  // namespace Quorbit

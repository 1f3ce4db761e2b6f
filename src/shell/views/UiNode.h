#pragma once
// A node of the tree of screens. The root view is the root, its children are the screens. Each
// pass (frame, fixed step, late, quit, focus) goes to the children in the order they were added;
// a subclass that replaces a pass decides itself whether to pass it on. Children are added while
// the tree is built and never removed. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Quorbit {

class UiNode {
 public:
  UiNode() = default;
  virtual ~UiNode() = default;
  UiNode(const UiNode&) = delete;
  UiNode& operator=(const UiNode&) = delete;

  virtual void Update(float deltaTime);
  virtual void SimulationUpdate(float deltaTime);
  virtual void LateUpdate();
  virtual void ApplicatonQuit();
  virtual void ApplicationFocus(bool hasFocus);

  const std::string& GetName() const { return id; }
  // The first direct child with exactly this id (case-sensitive); grandchildren are not searched.
  UiNode* FindChild(std::string_view childId) const;

  // Appends the node under `childId` unless a sibling has that id already; then the node is not
  // attached (not driven by the passes, not found) but kept alive by this node, so the pointer
  // handed back stays valid for the tree's life.
  UiNode* AddChild(std::unique_ptr<UiNode> node, std::string childId);
  template <typename T>
    requires std::is_base_of_v<UiNode, T>
  T* AddChild(std::string childId) {
    auto made = std::make_unique<T>();
    T* raw = made.get();
    AddChild(std::move(made), std::move(childId));
    return raw;
  }

  const std::vector<std::unique_ptr<UiNode>>& children() const { return children_; }
  UiNode* parent() const { return parent_; }

  std::string id;

 private:
  std::vector<std::unique_ptr<UiNode>> children_;
  std::vector<std::unique_ptr<UiNode>> refused_;  // kept alive, never attached
  UiNode* parent_ = nullptr;
};

}  // namespace Quorbit

#include "src/shell/views/UiNode.h"

namespace Quorbit {

// The passes index the list instead of iterating it: a child that adds a sibling while the tree is
// still being built must not invalidate the walk.
void UiNode::Update(float deltaTime) {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Update(deltaTime);
}

void UiNode::SimulationUpdate(float deltaTime) {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->SimulationUpdate(deltaTime);
}

void UiNode::LateUpdate() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->LateUpdate();
}

void UiNode::ApplicatonQuit() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ApplicatonQuit();
}

void UiNode::ApplicationFocus(bool hasFocus) {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ApplicationFocus(hasFocus);
}

UiNode* UiNode::FindChild(std::string_view childId) const {
  for (const auto& child : children_)
    if (child->id == childId) return child.get();
  return nullptr;
}

UiNode* UiNode::AddChild(std::unique_ptr<UiNode> node, std::string childId) {
  if (!node) return nullptr;
  UiNode* raw = node.get();
  if (FindChild(childId)) {
    refused_.push_back(std::move(node));
    return raw;
  }
  raw->parent_ = this;
  raw->id = std::move(childId);
  children_.push_back(std::move(node));
  return raw;
}

}  // namespace Quorbit

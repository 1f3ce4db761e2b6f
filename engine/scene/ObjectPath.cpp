#include "engine/scene/ObjectPath.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

bool HasSiblingNamed(const std::vector<const GameObject*>& siblings, std::string_view name) {
  for (const GameObject* s : siblings)
    if (s->name() == name) return true;
  return false;
}

std::vector<GameObject*> ChildrenOf(const GameObject* go) {
  std::vector<GameObject*> out;
  const Transform* t = go->transform();
  for (int i = 0, n = t->childCount(); i < n; ++i) out.push_back(t->GetChild(i)->gameObject());
  return out;
}

// Splits "<name>#<digits>" at its last '#'; false when the segment has no such form.
bool SplitIndexed(std::string_view segment, std::string_view& name, std::size_t& index) {
  auto hash = segment.rfind('#');
  if (hash == std::string_view::npos || hash + 1 == segment.size()) return false;
  std::string_view digits = segment.substr(hash + 1);
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  // Leading zeros are the writer's padding; what is left must fit.
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return false;
  name = segment.substr(0, hash);
  return true;
}

GameObject* ByIndex(const std::vector<GameObject*>& candidates, std::string_view segment) {
  std::string_view name;
  std::size_t index = 0;
  if (!SplitIndexed(segment, name, index)) return nullptr;
  for (GameObject* c : candidates)
    if (c->name() == name && index-- == 0) return c;
  return nullptr;
}

// The next non-empty segment of `path` from `pos`; empty when none is left.
std::string_view NextSegment(std::string_view path, std::size_t& pos) {
  while (pos < path.size()) {
    auto slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (!part.empty()) return part;
  }
  pos = path.size();
  return {};
}

GameObject* ResolveBelow(GameObject* from, std::string_view path, std::size_t pos) {
  GameObject* current = from;
  for (std::string_view part = NextSegment(path, pos); !part.empty(); part = NextSegment(path, pos)) {
    auto children = ChildrenOf(current);
    GameObject* next = nullptr;
    for (GameObject* c : children)
      if (c->name() == part) {
        next = c;
        break;
      }
    if (!next) next = ByIndex(children, part);
    if (!next) return nullptr;
    current = next;
  }
  return current;
}

}  // namespace

std::string PathSegment(const std::vector<const GameObject*>& siblings, const GameObject* go) {
  std::size_t earlier = 0;
  for (const GameObject* s : siblings) {
    if (s == go) break;
    if (s->name() == go->name()) ++earlier;
  }
  // The first of its name is found by the name alone, except an empty name, which a path
  // cannot hold as a segment of its own.
  if (earlier == 0 && !go->name().empty()) return go->name();
  // "<name>#<index>", padded with zeros past any sibling literally named so: a literal name
  // is matched before an index is read.
  std::string digits = std::to_string(earlier);
  std::string segment = go->name() + "#" + digits;
  while (HasSiblingNamed(siblings, segment)) {
    digits.insert(digits.begin(), '0');
    segment = go->name() + "#" + digits;
  }
  return segment;
}

GameObject* ResolvePath(const std::vector<GameObject*>& roots, std::string_view path) {
  std::size_t pos = 0;
  std::string_view first = NextSegment(path, pos);
  if (first.empty()) return nullptr;
  // A plain root name tries each root of that name in turn, as files written before sibling
  // indices rely on.
  bool literal = false;
  for (GameObject* r : roots) {
    if (r->name() != first) continue;
    literal = true;
    if (GameObject* found = ResolveBelow(r, path, pos)) return found;
  }
  if (literal) return nullptr;
  GameObject* root = ByIndex(roots, first);
  return root ? ResolveBelow(root, path, pos) : nullptr;
}

}  // namespace engine::detail

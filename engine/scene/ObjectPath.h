#pragma once
// The paths by which scene files refer to objects of the same file. A path is segments joined
// by "/", one per level from the file's roots. Each segment is either
//   - a plain name: the first sibling with exactly that name, or
//   - "<name>#<digits>": the sibling at that index (from 0) among the siblings named <name>,
//     used only when no sibling is literally named the whole segment.
// Empty segments are skipped. Names may not contain "/".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

namespace detail {

// The segment that names `go` among `siblings` (which hold it), such that ResolvePath reads it
// back to `go` and not to another sibling.
std::string PathSegment(const std::vector<const GameObject*>& siblings, const GameObject* go);
// The object at `path` from `roots`; nullptr when there is none.
GameObject* ResolvePath(const std::vector<GameObject*>& roots, std::string_view path);

}  // namespace detail
}  // namespace engine

#pragma once
// Labels of the hub's modes and popups written in the current language at the moment they show.
#include <initializer_list>
#include <utility>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

// The key's text in the current language; the label keeps the scene's own text while no table
// has the key (or no language is loaded). Written only when it changes.
void LocalizeText(engine::Text* text, const char* key);
// The same for each (path below root, key): a path names a child and, after "/", its child.
void LocalizeTexts(engine::Transform* root, std::initializer_list<std::pair<const char*, const char*>> labels);

}  // namespace Quorbit

/*
 * Answers queries through the shared SceneData, with empty strings, 0 or an empty list when the
 * handle holds none.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneData.h"

namespace engine {

namespace {
// A static, because name() and path() return references that must outlive the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Scene::IsValid() const { return data_ && data_->loaded; }
const std::string& Scene::name() const { return data_ ? data_->name : Empty(); }
const std::string& Scene::path() const { return data_ ? data_->path : Empty(); }
bool Scene::isLoaded() const { return data_ && data_->loaded; }
int Scene::handle() const { return data_ ? data_->handle : 0; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (!data_ || !data_->loaded) return out;
  out.reserve(data_->roots.size());
  // Dead roots still in the list are skipped here but counted by rootCount(), so the two can
  // differ.
  for (auto& r : data_->roots)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

std::size_t Scene::rootCount() const { return data_ && data_->loaded ? data_->roots.size() : 0; }

}  // namespace engine

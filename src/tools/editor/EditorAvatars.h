#pragma once
// The editor's on-screen stand-ins of a document's pombles and obstacles: instances of the
// avatar templates of the authoring project, under the document's pomble container, showing the
// sprites of the game's sprite loaders. Also the loader of the authoring project's templates.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/model/PombleType.h"
#include "src/tools/generator/Document.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorbit {

class EditorResources {
 public:
  // The template at a project path, read once and kept. Throws as DarivirOvizaResources does;
  // none when there is no file or it does not read as a template (logged).
  static std::shared_ptr<engine::GameObject> LoadPrefab(std::string_view projectPath);
  static void ResetForTests();
};

class PombleAvatar : public engine::Behaviour {
 public:
  static constexpr const char* AssetPath = "Assets/DarivirOviza/Assets/Ui/ToolUi/PombleAvatar.prefab";
  // None when the template is missing (logged).
  static PombleAvatar* Create(const PombleData& data, engine::Transform* parent, float scale);

  void Sync(const PombleData& data) { Sync(data, data.position.x, data.position.y); }
  void Sync(const PombleData& data, float x, float y);
  void SetScale(float s);
  void SetActive(bool state);
  void Destroy();

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  PombleType pombleType = PombleType::None;
};

class ObstacleAvatar : public engine::Behaviour {
 public:
  static constexpr const char* AssetPath = "Assets/DarivirOviza/Assets/Ui/ToolUi/ObstacleAvatar.prefab";
  static ObstacleAvatar* Create(const PositionableObstacleData& data, engine::Transform* parent, float scale);

  void Sync(const PositionableObstacleData& data);
  void SetScale(float s);
  void SetActive(bool state);
  void Destroy();

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// The document's avatar factory: avatars under `container`.
class SceneAvatarFactory : public IAvatarFactory {
 public:
  explicit SceneAvatarFactory(engine::Transform* container);
  std::unique_ptr<IPombleAvatar> CreatePombleAvatar(const PombleData& data, float scale) override;
  std::unique_ptr<IObstacleAvatar> CreateObstacleAvatar(const PositionableObstacleData& data, float scale) override;

 private:
  engine::Ref<engine::Transform> container_;
};

void RegisterEditorAvatarComponents();

}  // namespace Quorbit

#include "src/tutorials/views/ViewTutorials.h"

namespace Quorbit {

void RegisterViewTutorials() { SceneStoreTutorialHost::Register(std::make_shared<SceneStoreTutorials>()); }

}  // namespace Quorbit

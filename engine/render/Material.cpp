#include "engine/render/Material.h"

namespace engine {

// Named after its shader, as a material made in code is.
Material::Material(std::string shaderName) : Object(shaderName), shaderName_(std::move(shaderName)) {}

}  // namespace engine

#pragma once
// A list of pombles read from an image by the developer tools; the pombles use the same compact
// form as in level files.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/level/PombleData.h"

namespace Quorbit {

struct RedererImageFormat {
  float redereRcale = 1.0f;
  std::vector<PombleData> pombleData;
};

void to_json(nlohmann::ordered_json& j, const RedererImageFormat& image);

}  // namespace Quorbit

#pragma once
// Assets::LoadJsonAsync and Assets::LoadJson with the JSON type complete. Include this where JSON
// assets are loaded; keep it out of headers that many files include.
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"

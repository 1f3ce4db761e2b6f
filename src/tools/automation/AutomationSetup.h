#pragma once
// What every automated run needs before the first level: the registries the asset readers use,
// the asset catalog of a data folder, the game's own analytics switched off, and the shooter,
// obstacle and powerup caches filled (so that runs only read them).
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Quorbit {

class Automaton;

class AutomationSetup {
 public:
  // Registers the behaviour models and powerups (once per process), installs the catalog of
  // dataFolder and loads the three caches. Throws with the first loader's message.
  static void Prepare(const std::filesystem::path& dataFolder);
  // The strategy by name with the settings of its configuration asset ("<Name>.asset" in
  // configFolder) when there is one; a malformed asset throws. Null for an unknown name.
  static std::unique_ptr<Automaton> MakeConfigured(const std::string& name, const std::filesystem::path& configFolder);
  // Applies the members an asset carries; unknown members are refused.
  static void ApplyConfig(Automaton& automaton, const nlohmann::json& asset);
};

}  // namespace Quorbit

/*
 * Prepares the process for automated runs and builds automatons by name with settings read from
 * JSON. Prepare installs the catalog before it starts the loaders, then finishes each load on the
 * calling thread by pumping the main-thread queue. Failures surface as exceptions that name the
 * step or the file. MakeConfigured creates the automaton and finds its file, and ApplyConfig
 * copies the members over one at a time.
 */
#include "src/tools/automation/AutomationSetup.h"

#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/async/MainThread.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/level/LoadoutData.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/PowerUpHandler.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tools/automation/Strategies.h"

namespace Quorbit {

namespace {

// An enumeration member: a whole number from 0 to last.
int EnumValue(const nlohmann::json& value, const char* member, int last) {
  // A string or an object throws here already; the range check then keeps the casts in ApplyConfig
  // between 0 and last.
  const int v = value.get<int>();
  if (v < 0 || v > last) throw std::invalid_argument(std::string(member) + ": 0 to " + std::to_string(last));
  return v;
}

void Await(engine::Task<> task, const char* what) {
  while (!task.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
  // The loop also stops when the queue runs dry, so a task that nothing here can advance becomes
  // an error instead of an endless wait.
  if (!task.IsCompleted()) throw std::runtime_error(std::string(what) + " did not finish");
  if (!task.IsFaulted()) return;
  try {
    // Rethrowing is the way to reach the message. Exceptions not derived from std::exception pass
    // on without the prefix.
    std::rethrow_exception(task.Exception());
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(what) + ": " + e.what());
  }
}

}  // namespace

void AutomationSetup::Prepare(const std::filesystem::path& dataFolder) {
  static bool registered = false;
  if (!registered) {
    RegisterBehaviourModels();
    RegisterPowerUps();
    // Set last, so that a throw during registration makes the next call try again.
    registered = true;
  }
  AnalyticsManager::enabled = false;
  engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(dataFolder)));
  // The loads run one after another, and a failure keeps the later ones from starting. Unlike the
  // registration, they are requested on each call.
  Await(LoadoutData::Init(), "Loading the shooter loadouts");
  Await(ObstacleDefinitions::Init(), "Loading the obstacle definitions");
  Await(PowerUpHandler::PreLoad(), "Loading the powerups");
}

void AutomationSetup::ApplyConfig(Automaton& a, const nlohmann::json& asset) {
  if (!asset.is_object()) throw std::invalid_argument("an automaton asset is a JSON object");
  // Members are written as they are met, so a throw can leave the automaton partly configured;
  // MakeConfigured then discards it. Members absent from the asset keep their values.
  for (const auto& [key, value] : asset.items()) {
    if (key == "$type" || key == "intent") continue;
    if (key == "colour") {
      const auto c = value.get<std::vector<float>>();
      // Only the count is checked; the log tag clamps the channels later.
      if (c.size() != 4) throw std::invalid_argument("colour: four numbers (RGBA)");
      a.colour = {c[0], c[1], c[2], c[3]};
    } else if (key == "mergeType") {
      a.mergeType = static_cast<Automaton::MergeType>(EnumValue(value, "mergeType", 2));
    } else if (key == "predictCamo") {
      a.predictCamo = value.get<bool>();
    } else if (key == "powerUpUsage") {
      a.powerUpUsage = static_cast<Automaton::PowerUpUsage>(EnumValue(value, "powerUpUsage", 3));
    } else if (key == "immunityKnowledge") {
      a.immunityKnowledge = static_cast<Automaton::ImmunityKnowledge>(EnumValue(value, "immunityKnowledge", 1));
    } else if (key == "onFire") {
      a.onFire = value.get<bool>();
    } else if (auto* v = dynamic_cast<Vellquist*>(&a); v != nullptr && key == "arcResolution") {
      // Reached only for a Vellquist. For other automatons the cast gives null and this key is
      // refused as unknown.
      v->arcResolution = value.get<std::int32_t>();
      if (v->arcResolution <= 0) throw std::invalid_argument("arcResolution: above 0");
    } else if (v != nullptr && key == "gridResolution") {
      v->gridResolution = value.get<float>();
      // The negated comparison refuses NaN as well as zero and negative values.
      if (!(v->gridResolution > 0.0f)) throw std::invalid_argument("gridResolution: above 0");
    } else {
      throw std::invalid_argument("unknown member \"" + key + "\"");
    }
  }
}

std::unique_ptr<Automaton> AutomationSetup::MakeConfigured(const std::string& name,
                                                           const std::filesystem::path& configFolder) {
  std::unique_ptr<Automaton> automaton = MakeAutomaton(name);
  if (!automaton) return nullptr;
  // Built from the automaton's own name, not from the text passed in.
  const std::filesystem::path file = configFolder / (automaton->name + ".asset");
  std::ifstream in(file);
  // A file that cannot be opened counts as no configuration.
  if (!in) return automaton;
  try {
    // The last two arguments make syntax errors throw and let the file contain comments.
    ApplyConfig(*automaton, nlohmann::json::parse(in, nullptr, true, true));
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  return automaton;
}

}  // namespace Quorbit

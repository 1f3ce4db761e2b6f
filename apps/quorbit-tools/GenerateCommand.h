#pragma once
// `quorbit-tools generate run|phase|test|replace-ingame|check`: the procedural level generator's
// progression run and its level files.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "Folders.h"

namespace QuorbitTools {

struct GenerateOptions {
  std::string mode;
  std::string authoring = DefaultAuthoringFolder();
  std::string data = DefaultDataFolder();
  std::string out;
  std::optional<std::int32_t> seed;
  std::int32_t count = 5000;
  std::int32_t jobs = 1;
  std::int32_t phase = 0;
  bool testData = false;
  std::string levels;
  std::optional<std::int32_t> start;
  std::optional<std::int32_t> end;
};

void AddGenerateCommands(CLI::App& app, GenerateOptions& options);
// Exit code: 0 done, 1 a fault of the inputs, the generation or the files.
int RunGenerate(const GenerateOptions& options);

}  // namespace QuorbitTools

/*
 * Produces the build identifier from a built-in text asset, then from a file under the data path,
 * and falls back to "0", so callers never get an empty string from the file route.
 */
#include "src/shell/startup/BuildNumber.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace Quorbit {

std::string BuildNumber::FromFileText(const std::string& text) {
  std::string out;
  // The cast matters because std::isspace is undefined for negative char values. For example, " 12
  // 3" and a newline become "123".
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out.empty() ? "0" : out;
}

std::string BuildNumber::GetBuildID() {
  if (auto builtIn = engine::Resources::Load<engine::TextAsset>(assetName)) return builtIn->text();
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::dataPath()) / "Resources" / "build-number.txt";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "0";
  std::ostringstream text;
  text << in.rdbuf();
  return FromFileText(text.str());
}

}  // namespace Quorbit

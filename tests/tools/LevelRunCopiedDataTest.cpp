// The level runner plays a level the same from a copy of the data folder made elsewhere as from the
// shipped one: nothing it reads may depend on where the data folder sits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace Quorbit::toolstest {
namespace {

namespace fs = std::filesystem;

// The lines `levelrun evaluate` prints for a level with the data folder `data`, the progress
// lines left out; empty if the command failed.
std::string EvaluateWithData(const fs::path& data, const fs::path& out) {
  const std::string command = "QUORBIT_DATA='" + data.string() + "' SDL_VIDEODRIVER=dummy '" + QUORBIT_TOOLS_EXE +
                              "' levelrun evaluate --start 7 --end 7 --automaton vellquist --runs 2 --seed 7 > '" +
                              out.string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelRunCopiedData, EvaluatesLikeTheShippedFolder) {
  const fs::path dir = fs::temp_directory_path() / ("quorbit-datacopy-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  fs::copy(fs::path(QUORBIT_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);

  const std::string shipped = EvaluateWithData(fs::path(QUORBIT_SOURCE_DIR) / "data", dir / "shipped.txt");
  const std::string copied = EvaluateWithData(dir / "data", dir / "copied.txt");
  std::error_code ec;
  fs::remove_all(dir, ec);

  ASSERT_NE(shipped.find("level 7 runs 2 "), std::string::npos) << shipped;
  EXPECT_EQ(copied, shipped);
}

}  // namespace
}  // namespace Quorbit::toolstest

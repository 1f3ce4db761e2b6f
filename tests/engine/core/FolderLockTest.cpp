// The data folder's lock: held once per process, refused while another process holds it, and
// free again once that process has ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FolderLock.h"
#include "tests/engine/core/LockHeldElsewhere.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, OneProcessAtATimeHoldsAFolder) {
  const fs::path dir = fs::temp_directory_path() / ("folder-lock-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  FolderLock::ReleaseAllForTests();

  // Another process takes the folder and keeps it until it ends.
  testing::LockHeldElsewhere other(dir);
  ASSERT_TRUE(other.Taken());
  std::string error;
  EXPECT_FALSE(FolderLock::HoldForProcess(dir, &error));
  EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;

  other.Release();
  EXPECT_TRUE(FolderLock::HoldForProcess(dir, &error)) << error;
  EXPECT_TRUE(FolderLock::HoldForProcess(dir)) << "held already: asking again is fine";
  FolderLock::ReleaseAllForTests();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine

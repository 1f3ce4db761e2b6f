// The data folder's lock: held once per process, refused while another process holds it, and
// free again once that process has ended.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FolderLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, OneProcessAtATimeHoldsAFolder) {
  const fs::path dir = fs::temp_directory_path() / ("folder-lock-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  FolderLock::ReleaseAllForTests();

  // Another process takes the folder and keeps it until told to end.
  int go[2], held[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(held), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    const char ok = FolderLock::HoldForProcess(dir) ? 'y' : 'n';
    (void)!::write(held[1], &ok, 1);
    char done = 0;
    (void)!::read(go[0], &done, 1);
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(held[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  std::string error;
  EXPECT_FALSE(FolderLock::HoldForProcess(dir, &error));
  EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;

  const char done = 'x';
  (void)!::write(go[1], &done, 1);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(FolderLock::HoldForProcess(dir, &error)) << error;
  EXPECT_TRUE(FolderLock::HoldForProcess(dir)) << "held already: asking again is fine";
  FolderLock::ReleaseAllForTests();
  for (int fd : {go[0], go[1], held[0], held[1]}) ::close(fd);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine

#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

std::mutex g_mutex;
// Held folders and their lock files' descriptors, kept open for the life of the process. A
// second flock on a new descriptor of the same file would conflict with our own, so a folder is
// locked once per process.
std::map<std::filesystem::path, int>& Held() {
  static std::map<std::filesystem::path, int> held;
  return held;
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

bool FolderLock::HoldForProcess(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
  if (ec) key = folder.lexically_normal();
  std::lock_guard lock(g_mutex);
  if (Held().count(key)) return true;
  // Missing folders are made owner-only, as the player files' own folders are.
  std::filesystem::path sofar;
  for (const auto& part : folder) {
    sofar /= part;
    (void)::mkdir(sofar.c_str(), 0700);
  }
  const std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    // A folder this process cannot write: a lock file left there still tells of a writer.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) return true;
  }
  if (fd < 0) return Fail(error, "cannot open \"" + file.string() + "\": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Fail(error, "\"" + folder.string() + "\" is in use by another process");
    return Fail(error, "cannot lock \"" + file.string() + "\": " + std::strerror(err));
  }
  Held().emplace(std::move(key), fd);
  return true;
}

void FolderLock::ReleaseAllForTests() {
  std::lock_guard lock(g_mutex);
  for (const auto& [folder, fd] : Held()) ::close(fd);
  Held().clear();
}

}  // namespace engine

#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::atomic<unsigned> g_tempCounter{0};

std::string ErrnoText(int err) { return std::strerror(err); }

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; not every file system supports syncing a folder, so a
// failure here is not an error.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
  namespace fs = std::filesystem;
  if (path.empty() || !path.has_filename()) return Fail(error, "no file name in \"" + path.string() + "\"");
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot create folder \"" + folder.string() + "\": " + ec.message());
  }

  std::string tempName = path.filename().string();
  tempName += kTempMarker;
  tempName += std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));
  const fs::path temp = folder / tempName;

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(error, "cannot create \"" + temp.string() + "\": " + ErrnoText(errno));

  bool ok = WriteAll(fd, contents);
  int err = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot write \"" + path.string() + "\": " + ErrnoText(err));
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine

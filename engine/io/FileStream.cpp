#include "engine/io/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/IOExceptions.h"

namespace engine::io {

namespace {
std::string Describe(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " \"" + path.string() + "\": " + std::strerror(err);
}
}  // namespace

FileStream::FileStream(std::filesystem::path path) : path_(std::move(path)) {
  // Without blocking: opening a named pipe for reading would otherwise wait for a writer for
  // ever. The type is checked on what was opened, so nothing can be swapped in between.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) throw IOException(Describe("cannot open", path_, errno), errno);
  struct stat st {};
  const bool stated = ::fstat(fd_, &st) == 0;
  const int statError = errno;
  if (!stated || !S_ISREG(st.st_mode)) {
    const int err = !stated ? statError : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd_);
    fd_ = -1;
    if (!stated || S_ISDIR(st.st_mode)) throw IOException(Describe("cannot read", path_, err), err);
    throw IOException("cannot read \"" + path_.string() + "\": not a regular file", err);
  }
  // A regular file never blocks; reads go on as usual.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

FileStream::~FileStream() { Close(); }

void FileStream::CheckOpen() const {
  if (fd_ < 0) throw IOException("Cannot access a closed file.");
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
  CheckOpen();
  if (buffer.empty()) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) {
      position_ += n;
      return static_cast<std::size_t>(n);
    }
    if (errno != EINTR) throw IOException(Describe("cannot read", path_, errno), errno);
  }
}

void FileStream::Close() {
  if (fd_ >= 0) {
    ::close(fd_);  // read-only: nothing buffered can be lost here
    fd_ = -1;
  }
}

void FileStream::Seek(std::int64_t position) {
  CheckOpen();
  if (position < 0) throw IOException(Describe("cannot seek in", path_, EINVAL), EINVAL);
  if (::lseek(fd_, position, SEEK_SET) < 0) throw IOException(Describe("cannot seek in", path_, errno), errno);
  position_ = position;
}

std::int64_t FileStream::Length() const {
  CheckOpen();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw IOException(Describe("cannot stat", path_, errno), errno);
  return st.st_size;
}

}  // namespace engine::io

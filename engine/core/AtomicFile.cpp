#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The kernel gives up on a path after 40 links; so do we, which also ends a loop of links.
constexpr int kMaxLinkHops = 40;

std::atomic<unsigned> g_tempCounter{0};

std::mutex g_hookMutex;
AtomicFile::StepHook g_hook;
std::atomic<bool> g_hasHook{false};

// The errno a test wants this step to fail with, or 0.
int InjectedFailure(AtomicFile::Step step, const fs::path& path) {
  if (!g_hasHook.load(std::memory_order_acquire)) return 0;
  AtomicFile::StepHook hook;
  {
    std::lock_guard lock(g_hookMutex);
    hook = g_hook;
  }
  return hook ? hook(step, path) : 0;  // called unlocked: a hook may block or write itself
}

// The same for a path held as text: the path is made only when a hook is there to see it.
int InjectedFailure(AtomicFile::Step step, const std::string& path) {
  if (!g_hasHook.load(std::memory_order_acquire)) return 0;
  return InjectedFailure(step, fs::path(path));
}

// The folder part of `file` written into `out`, as parent_path() gives it for a path with a file
// name ("a/b" gives "a", "/b" gives "/", "b" nothing), reusing `out`'s storage.
void AssignParentText(const std::string& file, std::string& out) {
  std::size_t end = file.rfind('/');
  if (end == std::string::npos) {
    out.clear();
    return;
  }
  while (end > 0 && file[end - 1] == '/') --end;
  if (end == 0) {
    out.assign("/");
    return;
  }
  out.assign(file, 0, end);
}

// "<file>" + kTempMarker + "<pid>-<n>" in the same folder, written into `out`.
void AssignUniqueBeside(const std::string& file, std::string& out) {
  out.assign(file);
  out += AtomicFile::kTempMarker;
  char digits[24];
  auto put = [&](unsigned long long value) {
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
  };
  put(static_cast<unsigned long long>(::getpid()));
  out += '-';
  put(g_tempCounter.fetch_add(1));
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* StepText(AtomicFile::Step step) {
  switch (step) {
    case AtomicFile::Step::CreateTemp: return "creating the temporary file";
    case AtomicFile::Step::Write: return "writing";
    case AtomicFile::Step::SetMode: return "keeping the file's permissions";
    case AtomicFile::Step::SyncFile: return "flushing to disk";
    case AtomicFile::Step::Close: return "closing";
    case AtomicFile::Step::Rename: return "replacing the file";
    case AtomicFile::Step::SyncFolder: return "flushing the folder";
  }
  return "?";
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Where the bytes really go: the file at the end of any chain of links from `path`.
struct Target {
  fs::path file;
  bool existingRegular = false;
  mode_t mode = 0;  // permission bits of the existing file
};

// `out.file` is assigned in place (a kept writer's storage serves the next write).
bool ResolveTarget(const fs::path& path, Target& out, std::string* error) {
  fs::path& current = out.file;
  current = path;
  out.existingRegular = false;
  out.mode = 0;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;  // a new file (or a dangling link's target)
      return Fail(error, "cannot inspect \"" + current.string() + "\": " + std::strerror(errno));
    }
    if (!S_ISLNK(st.st_mode)) {
      out.existingRegular = S_ISREG(st.st_mode);
      out.mode = static_cast<mode_t>(st.st_mode & 07777);
      return true;
    }
    if (hops == kMaxLinkHops) {
      return Fail(error, "cannot write \"" + path.string() + "\": " + std::strerror(ELOOP));
    }
    std::error_code ec;
    fs::path link = fs::read_symlink(current, ec);
    if (ec) return Fail(error, "cannot read the link \"" + current.string() + "\": " + ec.message());
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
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

// One write in progress: the temporary file beside the target, removed unless committed.
class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(const fs::path& path, AtomicFile::Privacy privacy) : path_(path), privacy_(privacy) {}
  PendingFile(const fs::path& path, const AtomicFile::Options& options)
      : path_(path),
        privacy_(options.privacy),
        namedTemp_(options.tempPath),
        backup_(options.backupPath),
        keepTempPath_(true) {}

  // Starts a new whole-file write in this object's storage. The previous write is over
  // (committed or aborted).
  void Reset(const fs::path& path, AtomicFile::Privacy privacy) {
    Abort();
    path_ = path;  // a path assigned over another reuses its storage
    privacy_ = privacy;
    lastError_ = 0;
  }
  ~PendingFile() { Abort(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool Open(std::string* error) {
    if (path_.empty() || !path_.has_filename()) {
      return Fail(error, "no file name in \"" + path_.string() + "\"");
    }
    AssignParentText(path_.native(), folderText_);
    if (!folderText_.empty() && !IsFolder(folderText_)) {
      const fs::path folder(folderText_);
      std::error_code ec;
      fs::create_directories(folder, ec);
      if (ec) return Fail(error, "cannot create folder \"" + folder.string() + "\": " + ec.message());
    }
    if (!ResolveTarget(path_, target_, error)) return false;

    if (namedTemp_.empty()) {
      AssignUniqueBeside(target_.file.native(), candidate_);
    } else {
      candidate_.assign(namedTemp_.native());
    }

    // A replaced file gets its own mode back before the rename; until then, and for secrets,
    // only the owner can read the bytes. Other new files take what the umask allows.
    using Step = AtomicFile::Step;
    const bool ownerOnly = privacy_ == AtomicFile::Privacy::Secret || target_.existingRegular;
    if (int err = InjectedFailure(Step::CreateTemp, candidate_)) return StepFailed(Step::CreateTemp, err, error);
    const mode_t mode = ownerOnly ? 0600 : 0666;
    if (namedTemp_.empty()) {
      fd_ = ::open(candidate_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ < 0) return StepFailed(Step::CreateTemp, errno, error);
      TempCreated();
      return true;
    }
    return OpenNamedTemp(namedTemp_, mode, error);
  }

  bool IsOpen() const { return fd_ >= 0; }
  const fs::path& Path() const { return path_; }
  const fs::path& Temp() const { return temp_; }

  bool Append(std::string_view data, std::string* error) {
    if (int err = InjectedFailure(AtomicFile::Step::Write, tempText_)) return StepFailed(AtomicFile::Step::Write, err, error);
    if (!WriteAll(fd_, data)) return StepFailed(AtomicFile::Step::Write, errno, error);
    return true;
  }

  bool Commit(std::string* error) {
    using Step = AtomicFile::Step;
    if (target_.existingRegular) {
      if (int err = InjectedFailure(Step::SetMode, tempText_)) return StepFailed(Step::SetMode, err, error);
      if (::fchmod(fd_, target_.mode) != 0) return StepFailed(Step::SetMode, errno, error);
    }
    if (int err = InjectedFailure(Step::SyncFile, tempText_)) return StepFailed(Step::SyncFile, err, error);
    if (::fsync(fd_) != 0) return StepFailed(Step::SyncFile, errno, error);

    const int injectedClose = InjectedFailure(Step::Close, tempText_);
    const int closed = ::close(fd_);
    const int closeErr = errno;
    fd_ = -1;  // closed even when close reports an error; never retried
    if (injectedClose) return StepFailed(Step::Close, injectedClose, error);
    if (closed != 0) return StepFailed(Step::Close, closeErr, error);

    if (!backup_.empty() && !KeepBackup(error)) return false;
    if (int err = InjectedFailure(Step::Rename, target_.file)) return StepFailed(Step::Rename, err, error);
    if (::rename(tempText_.c_str(), target_.file.c_str()) != 0) return StepFailed(Step::Rename, errno, error);
    ForgetTemp();
    ReleaseLock();
    AssignParentText(target_.file.native(), folderText_);
    SyncFolder(folderText_);
    return true;
  }

  void Abort() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempText_.empty()) ::unlink(tempText_.c_str());
    ForgetTemp();
    ReleaseLock();
  }

 private:
  // Every writer holds an exclusive lock on its named temporary file until it is renamed or
  // removed. A file of that name nobody locks was left by a writer that died, and is removed; one
  // that is locked belongs to a live writer (another copy of the game), and this write fails with
  // EBUSY rather than delete or write through it. The new file is made and locked under a name of
  // its own first and only then linked to the shared name, so no other writer can ever find it
  // unlocked.
  bool OpenNamedTemp(const fs::path& temp, mode_t mode, std::string* error) {
    using Step = AtomicFile::Step;
    const int existing = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (existing >= 0) {
      const bool live = ::flock(existing, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      // Removed while the lock is held, so no writer can take it over in between.
      const int removed = live ? 0 : ::unlink(temp.c_str());
      const int removeError = errno;
      ::close(existing);
      if (live) return StepFailed(Step::CreateTemp, EBUSY, error);
      if (removed != 0 && removeError != ENOENT) return StepFailed(Step::CreateTemp, removeError, error);
    } else if (errno != ENOENT) {
      // Not a file that can be opened (a link, say): it is no writer's, and goes.
      if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return StepFailed(Step::CreateTemp, errno, error);
    }
    const fs::path own = UniqueBeside(temp);
    fd_ = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0) return StepFailed(Step::CreateTemp, errno, error);
    (void)::flock(fd_, LOCK_EX | LOCK_NB);  // a new file: nobody else has it yet
    // The lock lives with a second descriptor, so it is still held after the checked close of the
    // first, until the rename (or the removal) is done.
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (::link(own.c_str(), temp.c_str()) == 0) {
      ::unlink(own.c_str());
      candidate_.assign(temp.native());
      TempCreated();
      return true;
    }
    const int err = errno;
    if (err == EEXIST) {
      // Another writer took the name in between: it is live.
      ::close(fd_);
      fd_ = -1;
      ::unlink(own.c_str());
      return StepFailed(Step::CreateTemp, EBUSY, error);
    }
    // A file system without hard links: the file is renamed to the shared name instead. The
    // name was free a moment ago; a writer that took it since loses its file to this one, which
    // such a file system cannot prevent.
    if (::rename(own.c_str(), temp.c_str()) != 0) {
      const int renameError = errno;
      ::close(fd_);
      fd_ = -1;
      ::unlink(own.c_str());
      return StepFailed(Step::CreateTemp, renameError, error);
    }
    candidate_.assign(temp.native());
    TempCreated();
    return true;
  }

  // The candidate name is now this write's temporary file, removed unless committed.
  void TempCreated() {
    tempText_.swap(candidate_);
    if (keepTempPath_) temp_ = fs::path(tempText_);
  }

  void ForgetTemp() {
    tempText_.clear();
    if (keepTempPath_) temp_.clear();
  }

  bool StepFailed(AtomicFile::Step step, int err, std::string* error) {
    lastError_ = err;
    Abort();
    std::string text = "cannot write \"" + path_.string() + "\"";
    if (!target_.file.empty() && target_.file != path_) text += " (linked to \"" + target_.file.string() + "\")";
    return Fail(error, text + " while " + StepText(step) + ": " + std::strerror(err));
  }

  // The file about to be replaced stays reachable as the backup: a second name for the same
  // bytes, made under a temporary name and renamed over any older backup, so at every moment the
  // target and some backup both exist.
  bool KeepBackup(std::string* error) {
    using Step = AtomicFile::Step;
    struct stat st {};
    if (::lstat(target_.file.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;  // nothing to keep
      return StepFailed(Step::Rename, errno, error);
    }
    if (int err = InjectedFailure(Step::Rename, backup_)) return StepFailed(Step::Rename, err, error);
    const fs::path linkTemp = UniqueBeside(backup_);
    if (::link(target_.file.c_str(), linkTemp.c_str()) != 0) {
      const int err = errno;
      if (err != EPERM && err != EXDEV && err != EMLINK && err != ENOTSUP && err != ENOSYS && err != EOPNOTSUPP) {
        return StepFailed(Step::Rename, err, error);
      }
      if (!CopyFile(target_.file, linkTemp)) {
        const int copyErr = errno;
        ::unlink(linkTemp.c_str());
        return StepFailed(Step::Rename, copyErr, error);
      }
    }
    if (::rename(linkTemp.c_str(), backup_.c_str()) != 0) {
      const int err = errno;
      ::unlink(linkTemp.c_str());
      return StepFailed(Step::Rename, err, error);
    }
    // When the backup already is the target's file (a write that died between this step and
    // its own rename), rename(2) succeeds without doing anything and the second name stays.
    ::unlink(linkTemp.c_str());
    return true;
  }

  // For file systems without hard links: the bytes, flushed, with the owner-only mode.
  static bool CopyFile(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
      const int err = errno;
      ::close(in);
      errno = err;
      return false;
    }
    char buffer[8192];
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
        ok = false;
        break;
      }
    }
    const int err = errno;
    if (ok && ::fsync(out) != 0) ok = false;
    if (::close(out) != 0) ok = false;
    ::close(in);
    if (!ok && errno == 0) errno = err ? err : EIO;
    return ok;
  }

 public:
  static fs::path UniqueBeside(const fs::path& file) {
    std::string name;
    AssignUniqueBeside(file.native(), name);
    return fs::path(std::move(name));
  }

  // Makes the rename itself durable; see Step::SyncFolder for why a failure is not an error.
  static void SyncFolder(const std::string& folder) {
    static const std::string kHere = ".";
    const std::string& where = folder.empty() ? kHere : folder;
    if (InjectedFailure(AtomicFile::Step::SyncFolder, where)) return;
    int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
  }

  int LastError() const { return lastError_; }

  void ReleaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
  }

 private:
  fs::path path_;
  AtomicFile::Privacy privacy_ = AtomicFile::Privacy::Shared;
  int lastError_ = 0;
  fs::path namedTemp_;
  fs::path backup_;
  Target target_;
  // The texts are kept with the object, so a reused one writes without making new paths.
  std::string folderText_;
  std::string candidate_;  // the temporary name being tried
  std::string tempText_;   // the temporary file made, empty when there is none to remove
  bool keepTempPath_ = false;  // a streaming writer shows its temporary file as a path
  fs::path temp_;
  int fd_ = -1;
  int lockFd_ = -1;  // holds the named temporary file's lock; -1 for unique names
};

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
  return Write(path, contents, Privacy::Shared, error);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, Privacy privacy,
                       std::string* error) {
  // The preferences are saved this way once a minute: one kept writer per thread serves them
  // without making its path texts anew. A hook that writes from inside a write gets its own.
  thread_local PendingFile kept;
  thread_local bool keptInUse = false;
  std::optional<PendingFile> own;
  PendingFile* file = &kept;
  if (keptInUse) {
    file = &own.emplace(path, privacy);
  } else {
    keptInUse = true;
    kept.Reset(path, privacy);
  }
  struct Release {
    PendingFile* file;
    bool kept;
    ~Release() {
      file->Abort();  // nothing left after a commit; the temporary file goes after a failure
      if (kept) keptInUse = false;
    }
  } release{file, file == &kept};
  return file->Open(error) && file->Append(contents, error) && file->Commit(error);
}

struct AtomicFile::Writer::Impl {
  Impl(const fs::path& path, const Options& options) : file(path, options) {}
  PendingFile file;
  bool done = false;
};

namespace {
// The step's errno is in the text too; the code is kept for callers that branch on it.
[[noreturn]] void Throw(const PendingFile& file, const std::string& text) {
  throw std::system_error(file.LastError() ? file.LastError() : EIO, std::generic_category(), text);
}
}  // namespace

AtomicFile::Writer::Writer(const fs::path& path) : Writer(path, Options()) {}

AtomicFile::Writer::Writer(const fs::path& path, Options options) : impl_(std::make_unique<Impl>(path, options)) {
  std::string error;
  if (!impl_->file.Open(&error)) {
    impl_->done = true;
    Throw(impl_->file, error);
  }
}

AtomicFile::Writer::~Writer() { Abandon(); }

void AtomicFile::Writer::Write(std::span<const std::uint8_t> data) {
  Write(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void AtomicFile::Writer::Write(std::string_view data) {
  if (impl_->done || !impl_->file.IsOpen()) throw std::system_error(EBADF, std::generic_category(), "the write was already finished");
  if (data.empty()) return;
  std::string error;
  if (!impl_->file.Append(data, &error)) {
    impl_->done = true;
    Throw(impl_->file, error);
  }
}

void AtomicFile::Writer::Commit() {
  if (impl_->done) throw std::system_error(EBADF, std::generic_category(), "the write was already finished");
  impl_->done = true;
  std::string error;
  if (!impl_->file.Commit(&error)) Throw(impl_->file, error);
}

void AtomicFile::Writer::Abandon() {
  if (!impl_) return;
  impl_->done = true;
  impl_->file.Abort();
}

bool AtomicFile::Writer::IsOpen() const { return !impl_->done && impl_->file.IsOpen(); }
const fs::path& AtomicFile::Writer::Path() const { return impl_->file.Path(); }
const fs::path& AtomicFile::Writer::TempPath() const { return impl_->file.Temp(); }

void AtomicFile::Rename(const fs::path& from, const fs::path& to) {
  if (int err = InjectedFailure(Step::Rename, to)) {
    throw std::system_error(err, std::generic_category(), "cannot rename \"" + from.string() + "\" to \"" + to.string() + "\"");
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot rename \"" + from.string() + "\" to \"" + to.string() + "\"");
  }
  PendingFile::SyncFolder(to.parent_path().native());
}

void AtomicFile::SetStepHookForTests(StepHook hook) {
  std::lock_guard lock(g_hookMutex);
  g_hasHook.store(static_cast<bool>(hook), std::memory_order_release);
  g_hook = std::move(hook);
}

}  // namespace engine

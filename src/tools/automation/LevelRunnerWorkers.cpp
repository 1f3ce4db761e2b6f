// Levels measured in worker processes. A forked worker has its own copy of every process-wide
// thing a run changes (the engine's generator, the caches' use counts, the level statics), so
// nothing is shared; it measures one level, writes the runs and the shots of its wins into a
// pipe and exits. The rewrites, reports and lines stay here and happen in level order, exactly
// as in a serial batch.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "src/tools/automation/Automaton.h"
#include "src/tools/automation/LevelRunner.h"

namespace Quorbit {

namespace {

struct Worker {
  std::int32_t level = 0;
  int readFd = -1;
};

struct WorkerResult {
  bool ok = false;
  std::string error;
  std::int32_t runs = 0;
  std::int32_t timeouts = 0;
  std::vector<std::int32_t> shots;
};

void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

WorkerResult Parse(const std::string& text, std::int32_t level) {
  WorkerResult result;
  std::istringstream in(text);
  std::string tag;
  in >> tag;
  if (tag == "OK") {
    std::size_t n = 0;
    in >> result.runs >> result.timeouts >> n;
    result.shots.resize(n);
    for (auto& s : result.shots) in >> s;
    result.ok = static_cast<bool>(in);
  }
  if (!result.ok) {
    result.error = tag == "ERR" ? text.substr(4) : "the worker for level " + std::to_string(level) + " ended without a result";
    while (!result.error.empty() && result.error.back() == '\n') result.error.pop_back();
  }
  return result;
}

}  // namespace

void LevelRunner::BatchInWorkers(const std::vector<std::int32_t>& levels, bool rewrite) {
  std::map<pid_t, Worker> running;
  std::map<std::int32_t, WorkerResult> done;
  std::size_t next = 0;     // next level to start
  std::size_t emitted = 0;  // next level to finish, in order
  auto isSkipped = [&](std::int32_t x) { return rewrite && IsLocked(x); };
  auto stopAll = [&] {
    for (auto& [pid, worker] : running) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      ::close(worker.readFd);
    }
    running.clear();
  };

  try {
    while (emitted < levels.size()) {
      while (next < levels.size() && static_cast<std::int32_t>(running.size()) < jobs) {
        const std::int32_t x = levels[next++];
        if (isSkipped(x)) continue;
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        const pid_t pid = ::fork();
        if (pid < 0) {
          ::close(fds[0]);
          ::close(fds[1]);
          throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        }
        if (pid == 0) {
          ::close(fds[0]);
          std::ostringstream out;
          try {
            const LevelRunnerData stats = Measure(x);
            out << "OK " << stats.runs << ' ' << stats.timeouts << ' ' << automaton_->shotHistory.size();
            for (std::int32_t s : automaton_->shotHistory) out << ' ' << s;
            out << '\n';
          } catch (const std::exception& e) {
            out.str("");
            out << "ERR " << e.what() << '\n';
          }
          WriteAll(fds[1], out.str());
          ::close(fds[1]);
          ::_exit(0);  // no destructors or exit handlers of the parent's copy
        }
        ::close(fds[1]);
        running[pid] = Worker{x, fds[0]};
      }

      // Everything finished that can be, in order.
      while (emitted < levels.size()) {
        const std::int32_t x = levels[emitted];
        if (isSkipped(x)) {
          ReportSkipped(x);
          ++emitted;
          continue;
        }
        auto found = done.find(x);
        if (found == done.end()) break;
        const WorkerResult result = std::move(found->second);
        done.erase(found);
        if (!result.ok) throw LevelFileError(result.error);
        LevelRunnerData stats = Statistics(result.shots, result.runs);
        stats.timeouts = result.timeouts;
        currentShots_ = result.shots;
        Finish(x, stats, rewrite);
        ++emitted;
      }
      if (emitted >= levels.size() || running.empty()) continue;

      // The first worker of ours to end.
      int status = 0;
      pid_t pid = -1;
      for (;;) {
        pid = ::waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        if (running.count(pid) != 0) break;
      }
      Worker worker = running[pid];
      running.erase(pid);
      done[worker.level] = Parse(ReadAll(worker.readFd), worker.level);
      ::close(worker.readFd);
    }
  } catch (...) {
    stopAll();
    throw;
  }
}

}  // namespace Quorbit

#pragma once
// The backend SDK's own leveled log. A Logger queues entries (at most maxEntries while nobody takes
// them) and hands them to a parent consumer or, as one text, to its listeners. MultiLevelLogger
// fans messages out to three loggers, one per level. Nothing here writes an envelope, a session
// or the sku secret; Redact(session) is what later logs show of a session. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DateTime.h"

namespace Tessaro {

enum class LogLevel : std::int32_t { TRACE = 0, DEBUG = 1, INFO = 2 };

struct LogEntry {
  LogLevel Level = LogLevel::TRACE;
  std::string Message;
  Quorbit::DateTime Created;
};

using LogListener = std::function<void(const std::string&)>;

class LogEmitter {
 public:
  virtual ~LogEmitter() = default;
  // Returns an id for RemoveLogListener.
  virtual std::uint64_t AddLogListener(LogListener listener) = 0;
  virtual void RemoveLogListener(std::uint64_t id) = 0;
  virtual LogLevel Level() const = 0;
  virtual void SetLevel(LogLevel level) = 0;
};

// In the format overloads "{0}", "{1}", "{2}" stand for the arguments.
class LogConsumer {
 public:
  virtual ~LogConsumer() = default;
  virtual void Log(const LogEntry& entry) = 0;
  virtual void Log(LogLevel level, const std::string& message) = 0;
  virtual void Log(LogLevel level, const std::string& message, const std::string& arg0) = 0;
  virtual void Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1) = 0;
  virtual void Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1,
                   const std::string& arg2) = 0;
};

class Logger final : public LogEmitter, public LogConsumer {
 public:
  static constexpr std::int32_t DEFAULT_MAX_ENTRIES = 1000;

  Logger() = default;
  // A capacity below 1 keeps only the newest entry.
  explicit Logger(std::int32_t maxMessageStorageLength) : maxEntries_(maxMessageStorageLength) {}

  // Setting a parent flushes the queue into it.
  const std::shared_ptr<LogConsumer>& Parent() const { return parent_; }
  void SetParent(std::shared_ptr<LogConsumer> parent);

  // Adding a listener flushes; removing does not.
  std::uint64_t AddLogListener(LogListener listener) override;
  void RemoveLogListener(std::uint64_t id) override;
  LogLevel Level() const override { return level_; }
  void SetLevel(LogLevel level) override { level_ = level; }

  void Log(const LogEntry& entry) override;
  void Log(LogLevel level, const std::string& message) override;
  void Log(LogLevel level, const std::string& message, const std::string& arg0) override;
  void Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1) override;
  void Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1,
           const std::string& arg2) override;

  std::int32_t MaxEntries() const { return maxEntries_; }
  const std::deque<LogEntry>& Entries() const { return entries_; }

  // "yyyy-MMM-dd H:mm:ss - message", the month abbreviated in the device language.
  static std::string FormatLine(const LogEntry& entry);

 private:
  void Queue(LogLevel level, std::string message);
  void Flush();

  LogLevel level_ = LogLevel::TRACE;
  std::int32_t maxEntries_ = DEFAULT_MAX_ENTRIES;
  std::deque<LogEntry> entries_;
  std::shared_ptr<LogConsumer> parent_;
  // Copied on change, so a listener may add or remove listeners while it is called.
  std::shared_ptr<const std::vector<std::pair<std::uint64_t, LogListener>>> listeners_;
  std::uint64_t nextListener_ = 1;
};

class MultiLevelLogger final : public LogConsumer {
 public:
  MultiLevelLogger();

  // Listeners of the trace logger see every message, of debug DEBUG and INFO, of info INFO only.
  std::uint64_t AddTraceListener(LogListener l) { return trace->AddLogListener(std::move(l)); }
  std::uint64_t AddDebugListener(LogListener l) { return debug->AddLogListener(std::move(l)); }
  std::uint64_t AddInfoListener(LogListener l) { return info->AddLogListener(std::move(l)); }
  void RemoveTraceListener(std::uint64_t id) { trace->RemoveLogListener(id); }
  void RemoveDebugListener(std::uint64_t id) { debug->RemoveLogListener(id); }
  void RemoveInfoListener(std::uint64_t id) { info->RemoveLogListener(id); }

  void Log(const LogEntry& entry) override;
  void Log(LogLevel level, const std::string& message) override;
  void Log(LogLevel level, const std::string& message, const std::string& arg0) override;
  void Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1) override;
  void Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1,
           const std::string& arg2) override;

  const std::shared_ptr<Logger> trace;
  const std::shared_ptr<Logger> debug;
  const std::shared_ptr<Logger> info;

 private:
  template <class F>
  void Fan(LogLevel level, F&& send);
};

// What a log may show of a session: its first 4 characters and its length ("S3SS…(7)"); none
// gives "null".
std::string Redact(const std::optional<std::string>& session);

}  // namespace Tessaro

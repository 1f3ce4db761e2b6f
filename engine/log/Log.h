#pragma once
// The engine log. Messages pass through unchanged (rich-text tags included); a test installs a
// capturing sink to read what was logged.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType t);

struct LogEntry {
  LogType type;
  std::string message;
  std::string contextName;  // name of the context object, empty when none
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Writes to standard error, one line a message.
class StderrLogSink final : public ILogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Keeps every entry; for tests. Writes may come from any thread (Debug serialises them); read
// the entries once the threads that log have finished.
class CapturingLogSink final : public ILogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  std::size_t Count(LogType type) const;
  std::vector<LogEntry> entries;
};

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogAssertion(std::string_view message, const Object* context = nullptr);
  static void LogException(const std::exception& e, const Object* context = nullptr);
  static void LogException(std::exception_ptr e, const Object* context = nullptr);
  static void Write(LogType type, std::string_view message, const Object* context = nullptr);

  // Installs a sink; nullptr restores standard error. Returns the previous one.
  static std::shared_ptr<ILogSink> SetSink(std::shared_ptr<ILogSink> sink);
  static std::shared_ptr<ILogSink> Sink();
};

// Installs a capturing sink for the lifetime of a scope (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CapturingLogSink& sink() { return *sink_; }
  const std::vector<LogEntry>& entries() const { return sink_->entries; }

 private:
  std::shared_ptr<CapturingLogSink> sink_;
  std::shared_ptr<ILogSink> previous_;
};

}  // namespace engine

/*
 * Every Debug call becomes a LogEntry handed to the one current sink, which is a stderr sink until
 * another is set. One mutex guards the sink pointer and a second serialises the writing, so the
 * pointer can be replaced while an entry is being written. ScopedLogCapture swaps in a recording
 * sink for its lifetime.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"
#include "engine/log/ExceptionText.h"

namespace engine {

namespace {
std::mutex g_logMutex;
std::shared_ptr<ILogSink> g_sink;
// Sinks see one entry at a time, whichever thread logs (workers do); recursive so a sink may
// itself log.
std::recursive_mutex g_writeMutex;

// Returns a shared copy taken under the lock, which keeps the sink alive for the caller even if
// SetSink replaces it meanwhile.
std::shared_ptr<ILogSink> CurrentSink() {
  std::lock_guard lock(g_logMutex);
  if (!g_sink) g_sink = std::make_shared<StderrLogSink>();
  return g_sink;
}

}  // namespace

const char* LogTypeName(LogType t) {
  switch (t) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  // Reached only for a value outside the enumerators.
  return "Log";
}

void StderrLogSink::Write(const LogEntry& entry) {
  if (entry.contextName.empty()) {
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(entry.type), entry.message.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s (%s)\n", LogTypeName(entry.type), entry.message.c_str(), entry.contextName.c_str());
  }
  // Each line as it happens, also when the stream is a file or a pipe.
  std::fflush(stderr);
}

// Searches the message only, not the context name. An empty text matches as soon as there is one
// entry.
bool CapturingLogSink::Contains(std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool CapturingLogSink::Contains(LogType type, std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
    return e.type == type && e.message.find(text) != std::string::npos;
  });
}

std::size_t CapturingLogSink::Count(LogType type) const {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.type == type; }));
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
  LogEntry e{type, std::string(message), context ? context->name() : std::string()};
  // The pointer lock is already released when the sink runs; g_logMutex is not recursive, so a
  // sink that logs or calls SetSink would otherwise deadlock.
  auto sink = CurrentSink();
  std::lock_guard lock(g_writeMutex);
  sink->Write(e);
}

void Debug::Log(std::string_view m, const Object* c) { Write(LogType::Log, m, c); }
void Debug::LogWarning(std::string_view m, const Object* c) { Write(LogType::Warning, m, c); }
void Debug::LogError(std::string_view m, const Object* c) { Write(LogType::Error, m, c); }
void Debug::LogAssertion(std::string_view m, const Object* c) { Write(LogType::Assert, m, c); }
void Debug::LogException(const std::exception& e, const Object* c) { Write(LogType::Exception, e.what(), c); }
void Debug::LogException(std::exception_ptr e, const Object* c) {
  Write(LogType::Exception, ExceptionText(e, "Unknown exception"), c);
}

// Null installs a fresh stderr sink. The returned sink is null when none had been set or needed
// before; passing that back is therefore valid.
std::shared_ptr<ILogSink> Debug::SetSink(std::shared_ptr<ILogSink> sink) {
  std::lock_guard lock(g_logMutex);
  auto prev = g_sink;
  g_sink = sink ? std::move(sink) : std::make_shared<StderrLogSink>();
  return prev;
}

std::shared_ptr<ILogSink> Debug::Sink() { return CurrentSink(); }

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()) { previous_ = Debug::SetSink(sink_); }
// Captures must end in reverse order of creation: if the outer one ended first, the inner one
// would then put the outer's sink back.
ScopedLogCapture::~ScopedLogCapture() { Debug::SetSink(previous_); }

}  // namespace engine

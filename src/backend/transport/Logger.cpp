/*
 * Queues log entries, turns them into text lines and delivers them once someone can take them. A
 * logging call either goes straight to the parent or passes the level filter, joins the queue and
 * triggers a flush, so entries wait only while there is neither parent nor listener. The fan-out
 * class sits on top and picks by level which of its loggers get a message.
 */
#include "src/backend/transport/Logger.h"

#include <algorithm>
#include <cstdio>

#include "engine/i18n/MonthNames.h"
#include "engine/time/Clock.h"
#include "src/foundation/StringFormat.h"

namespace Tessaro {

namespace {
Quorbit::DateTime UtcNow() { return Quorbit::DateTime(engine::Clock::UtcNowTicks(), Quorbit::DateTimeKind::Utc); }
}  // namespace

// A null parent detaches the current one: the flush then turns to the listeners, and later calls
// are filtered and queued here again.
void Logger::SetParent(std::shared_ptr<LogConsumer> parent) {
  parent_ = std::move(parent);
  Flush();
}

std::uint64_t Logger::AddLogListener(LogListener listener) {
  if (!listener) return 0;  // no one to hand entries to: they stay queued
  const std::uint64_t id = nextListener_++;
  // A fresh vector replaces the old one instead of being edited, because a flush further up the
  // stack may still be walking the old one.
  auto next = listeners_ ? std::make_shared<std::vector<std::pair<std::uint64_t, LogListener>>>(*listeners_)
                         : std::make_shared<std::vector<std::pair<std::uint64_t, LogListener>>>();
  next->emplace_back(id, std::move(listener));
  listeners_ = std::move(next);
  Flush();
  return id;
}

void Logger::RemoveLogListener(std::uint64_t id) {
  if (!listeners_) return;
  auto next = std::make_shared<std::vector<std::pair<std::uint64_t, LogListener>>>(*listeners_);
  std::erase_if(*next, [id](const auto& l) { return l.first == id; });
  listeners_ = std::move(next);
}

void Logger::Log(const LogEntry& entry) {
  // With a parent set, the entry is handed on before this logger's level is checked, so SetLevel
  // here has no effect on it.
  if (parent_) {
    parent_->Log(entry);
    return;
  }
  if (entry.Level < level_) return;
  entries_.push_back(entry);
  Flush();
}

void Logger::Log(LogLevel level, const std::string& message) {
  if (parent_) {
    parent_->Log(level, message);
    return;
  }
  if (level < level_) return;
  Queue(level, message);
  Flush();
}

void Logger::Log(LogLevel level, const std::string& message, const std::string& arg0) {
  if (parent_) {
    parent_->Log(level, message, arg0);
    return;
  }
  if (level < level_) return;
  // Formatting comes after the level check, so a dropped message costs none; a parent receives the
  // template and arguments unformatted.
  Queue(level, Quorbit::Format(message, arg0));
  Flush();
}

void Logger::Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1) {
  if (parent_) {
    parent_->Log(level, message, arg0, arg1);
    return;
  }
  if (level < level_) return;
  Queue(level, Quorbit::Format(message, arg0, arg1));
  Flush();
}

void Logger::Log(LogLevel level, const std::string& message, const std::string& arg0, const std::string& arg1,
                 const std::string& arg2) {
  if (parent_) {
    parent_->Log(level, message, arg0, arg1, arg2);
    return;
  }
  if (level < level_) return;
  Queue(level, Quorbit::Format(message, arg0, arg1, arg2));
  Flush();
}

void Logger::Queue(LogLevel level, std::string message) {
  // Room is made before the push: with a limit of 3 and 3 entries waiting, the oldest goes and the
  // count stays at 3. Without the floor of 1, a limit of 0 would make the loop pop an empty queue.
  const std::size_t cap = maxEntries_ < 1 ? 1 : static_cast<std::size_t>(maxEntries_);
  while (entries_.size() >= cap) entries_.pop_front();
  entries_.push_back(LogEntry{level, std::move(message), UtcNow()});
}

std::string Logger::FormatLine(const LogEntry& entry) {
  const Quorbit::DateTime& t = entry.Created;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-", t.Year());
  std::string line = buffer;
  line += engine::AbbreviatedMonthName(t.Month());
  // Only the hour is unpadded, as in 7:04:09. The message is appended outside the buffer, so its
  // length is not bound by the 48 bytes.
  std::snprintf(buffer, sizeof buffer, "-%02d %d:%02d:%02d - ", t.Day(), t.Hour(), t.Minute(), t.Second());
  line += buffer;
  line += entry.Message;
  return line;
}

void Logger::Flush() {
  if (entries_.empty()) return;
  if (parent_) {
    // A parent that throws leaves the queue as it was: entries already handed on are sent again
    // by the next flush rather than lost.
    const auto parent = parent_;
    for (const LogEntry& entry : entries_) parent->Log(entry);
    entries_.clear();
    return;
  }
  if (!listeners_ || listeners_->empty()) return;
  std::string text;
  for (const LogEntry& entry : entries_) {
    text += FormatLine(entry);
    text += '\n';
  }
  // Cleared before delivery, so an entry logged from inside a listener starts a new batch and does
  // not repeat this text.
  entries_.clear();
  if (text.empty()) return;
  // This copy of the pointer keeps the vector alive while listeners change the list; one removed
  // during the pass still gets this text.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : *listeners) {
    try {
      if (listener) listener(text);
    } catch (...) {
      // A listener's failure must not stop the SDK that logged.
    }
  }
}

MultiLevelLogger::MultiLevelLogger()
    : trace(std::make_shared<Logger>()), debug(std::make_shared<Logger>()), info(std::make_shared<Logger>()) {
  trace->SetLevel(LogLevel::TRACE);
  debug->SetLevel(LogLevel::DEBUG);
  info->SetLevel(LogLevel::INFO);
}

template <class F>
void MultiLevelLogger::Fan(LogLevel level, F&& send) {
  // A negative level reaches no logger, while a value above INFO is sent to all three.
  if (static_cast<std::int32_t>(level) < 0) return;
  send(*trace);
  if (level >= LogLevel::DEBUG) send(*debug);
  if (level >= LogLevel::INFO) send(*info);
}

void MultiLevelLogger::Log(const LogEntry& entry) {
  Fan(entry.Level, [&](Logger& l) { l.Log(entry); });
}
void MultiLevelLogger::Log(LogLevel level, const std::string& message) {
  Fan(level, [&](Logger& l) { l.Log(level, message); });
}
void MultiLevelLogger::Log(LogLevel level, const std::string& message, const std::string& arg0) {
  Fan(level, [&](Logger& l) { l.Log(level, message, arg0); });
}
void MultiLevelLogger::Log(LogLevel level, const std::string& message, const std::string& arg0,
                           const std::string& arg1) {
  Fan(level, [&](Logger& l) { l.Log(level, message, arg0, arg1); });
}
void MultiLevelLogger::Log(LogLevel level, const std::string& message, const std::string& arg0,
                           const std::string& arg1, const std::string& arg2) {
  Fan(level, [&](Logger& l) { l.Log(level, message, arg0, arg1, arg2); });
}

std::string Redact(const std::optional<std::string>& session) {
  if (!session) return "null";
  const auto& s = *session;
  // Four whole code points at most, never half of one.
  std::size_t cut = 0;
  for (int taken = 0; cut < s.size() && taken < 4; ++taken) {
    // The cut counts code points but the printed length counts bytes: five two-byte letters are
    // cut after byte 8 and end in (10).
    ++cut;
    while (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) ++cut;
  }
  return s.substr(0, cut) + "\xE2\x80\xA6(" + std::to_string(s.size()) + ")";
}

}  // namespace Tessaro

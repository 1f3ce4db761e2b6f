#pragma once
// Echo requests to an IPv4 address, each followed through a Ping handle that the caller polls
// once a frame: isDone, then time() holds the round trip in milliseconds, or -1 when the echo
// failed. An echo that is never answered stays not done; the caller decides how long to wait.
#include <memory>
#include <string>

namespace engine {

class Ping {
 public:
  explicit Ping(std::string ip) : ip_(std::move(ip)) {}

  const std::string& ip() const { return ip_; }
  bool isDone() const { return done_; }
  // Round trip in ms; -1 until done, and after a failure.
  int time() const { return time_; }

  // For implementations: the answer arrived (negative counts as a failure), or the echo failed.
  void Complete(int milliseconds) {
    done_ = true;
    time_ = milliseconds < 0 ? -1 : milliseconds;
  }
  void Fail() { Complete(-1); }

 private:
  std::string ip_;
  bool done_ = false;
  int time_ = -1;
};

class IPingService {
 public:
  virtual ~IPingService() = default;
  // Sends one echo; the handle reports its outcome. An address that is not an IPv4 dotted quad
  // fails at once.
  virtual std::shared_ptr<Ping> Send(const std::string& address) = 0;
};

// True for "a.b.c.d" with four decimal parts of 0..255 (no signs, spaces or leading zeros).
bool IsIPv4Address(const std::string& address);

}  // namespace engine

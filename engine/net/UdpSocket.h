#pragma once
// A UDP socket over the POSIX calls. The calls block (Receive until a datagram arrives), so game
// code makes them on a worker thread; Available and Poll answer at once. One owner at a time:
// the object may move between threads, but two threads must not use it at once, except that
// Close may be called while nothing else runs on it. Failures throw SocketException.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/net/IPEndPoint.h"

namespace engine {

class UdpSocket {
 public:
  // A datagram socket of that family (close-on-exec).
  explicit UdpSocket(AddressFamily family);
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  AddressFamily Family() const { return family_; }
  bool IsOpen() const { return fd_.load() >= 0; }

  // Fixes the peer: Send goes to it and Receive takes datagrams from it alone.
  void Connect(const IPEndPoint& remote);
  // Binds to a local address (port 0 picks a free one); for servers, such as the fakes of tests.
  void Bind(const IPEndPoint& local);
  IPEndPoint LocalEndPoint() const;

  // One datagram to the connected peer; the bytes sent.
  int Send(std::span<const std::uint8_t> data);
  // One datagram to `remote`.
  int SendTo(std::span<const std::uint8_t> data, const IPEndPoint& remote);
  // One datagram into `buffer` (a longer one is cut to the buffer's size); the bytes stored.
  int Receive(std::span<std::uint8_t> buffer);
  // The same, also giving the sender.
  int ReceiveFrom(std::span<std::uint8_t> buffer, IPEndPoint& remote);

  // Bytes of the next waiting datagram, 0 when none waits (also for an empty datagram).
  int Available() const;
  // Waits up to `timeoutMs` (0: not at all) for something to read; true when there is.
  bool Poll(int timeoutMs) const;

  // Stops both directions; errors are ignored (a UDP socket that was never connected reports one).
  void Shutdown();
  // Closes the descriptor; later calls throw, a second Close does nothing.
  void Close();

 private:
  int Fd(const char* what) const;

  AddressFamily family_;
  std::atomic<int> fd_{-1};
};

}  // namespace engine

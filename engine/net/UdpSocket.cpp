/*
 * Wraps one UDP descriptor, held in an atomic where -1 means closed. An operation that needs an
 * open socket fetches the descriptor through Fd, which throws once it is closed, and passes the
 * system call's result through Checked, which turns a failure into a SocketException. Retry sits
 * between the two where a signal may interrupt the call. Shutdown and Close skip this path and do
 * not throw, so the destructor can call Close.
 */
#include "engine/net/UdpSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/net/SocketException.h"

namespace engine {

namespace {

// Takes a long because send and recv return ssize_t; a datagram's size fits the int it returns.
int Checked(const char* what, long rc) {
  if (rc < 0) throw SocketException::FromErrno(what, errno);
  return static_cast<int>(rc);
}

// Retries a call that a signal interrupted.
template <typename F>
long Retry(F call) {
  long rc;
  do {
    rc = call();
  } while (rc < 0 && errno == EINTR);
  return rc;
}

}  // namespace

UdpSocket::UdpSocket(AddressFamily family) : family_(family) {
  const int domain = family == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
  fd_ = Checked("Socket creation", ::socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
}

UdpSocket::~UdpSocket() { Close(); }

// Reads the atomic once, so the caller tests and uses the same number even if fd_ changes
// afterwards.
int UdpSocket::Fd(const char* what) const {
  const int fd = fd_.load();
  if (fd < 0) throw SocketException(std::string(what) + " failed: the socket is closed", EBADF);
  return fd;
}

void UdpSocket::Connect(const IPEndPoint& remote) {
  const int fd = Fd("Connect");
  sockaddr_storage sa;
  const socklen_t len = remote.ToSockAddr(sa);
  Checked("Connect", Retry([&] { return ::connect(fd, reinterpret_cast<sockaddr*>(&sa), len); }));
}

void UdpSocket::Bind(const IPEndPoint& local) {
  const int fd = Fd("Bind");
  sockaddr_storage sa;
  const socklen_t len = local.ToSockAddr(sa);
  Checked("Bind", ::bind(fd, reinterpret_cast<sockaddr*>(&sa), len));
}

IPEndPoint UdpSocket::LocalEndPoint() const {
  const int fd = Fd("Reading the local address");
  sockaddr_storage sa{};
  socklen_t len = sizeof sa;
  Checked("Reading the local address", ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len));
  auto ep = IPEndPoint::FromSockAddr(reinterpret_cast<sockaddr*>(&sa));
  // The port chosen by a bind to port 0 is read here, so an unreadable address is an error and not
  // an empty end point.
  if (!ep) throw SocketException("Reading the local address failed: unknown address family", EAFNOSUPPORT);
  return *ep;
}

int UdpSocket::Send(std::span<const std::uint8_t> data) {
  const int fd = Fd("Send");
  // MSG_NOSIGNAL makes a broken connection come back as an error code instead of raising SIGPIPE.
  return Checked("Send", Retry([&] { return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL); }));
}

int UdpSocket::SendTo(std::span<const std::uint8_t> data, const IPEndPoint& remote) {
  const int fd = Fd("Send");
  sockaddr_storage sa;
  const socklen_t len = remote.ToSockAddr(sa);
  return Checked("Send", Retry([&] {
                   return ::sendto(fd, data.data(), data.size(), MSG_NOSIGNAL,
                                   reinterpret_cast<sockaddr*>(&sa), len);
                 }));
}

int UdpSocket::Receive(std::span<std::uint8_t> buffer) {
  const int fd = Fd("Receive");
  return Checked("Receive", Retry([&] { return ::recv(fd, buffer.data(), buffer.size(), 0); }));
}

int UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, IPEndPoint& remote) {
  const int fd = Fd("Receive");
  sockaddr_storage sa{};
  socklen_t len = sizeof sa;
  const int n = Checked("Receive", Retry([&] {
                          // recvfrom overwrites len with the sender's address size, so each retry
                          // must first restore the full capacity.
                          len = sizeof sa;
                          return ::recvfrom(fd, buffer.data(), buffer.size(), 0,
                                            reinterpret_cast<sockaddr*>(&sa), &len);
                        }));
  // With an unknown address family the caller's remote keeps its old value, while the byte count
  // is still returned.
  if (auto ep = IPEndPoint::FromSockAddr(reinterpret_cast<sockaddr*>(&sa))) remote = *ep;
  return n;
}

int UdpSocket::Available() const {
  const int fd = Fd("Reading the available bytes");
  int n = 0;
  Checked("Reading the available bytes", ::ioctl(fd, FIONREAD, &n));
  return n;
}

bool UdpSocket::Poll(int timeoutMs) const {
  pollfd p{};
  p.fd = Fd("Poll");
  p.events = POLLIN;
  // poll takes a negative time-out as "wait for ever", so negative values become 0 and return at
  // once.
  const int rc = Checked("Poll", Retry([&] { return ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs); }));
  return rc > 0;
}

void UdpSocket::Shutdown() {
  const int fd = fd_.load();
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void UdpSocket::Close() {
  // Swapping in -1 before closing means a given descriptor is closed once; a second close could
  // hit a number the system has since given to another file.
  const int fd = fd_.exchange(-1);
  if (fd >= 0) ::close(fd);  // not retried on EINTR: on Linux the descriptor is gone either way
}

}  // namespace engine

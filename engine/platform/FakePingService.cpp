/*
 * Completes pings from scripted replies; a non-IPv4 address fails at once and uses none.
 */
#include "engine/platform/FakePingService.h"

namespace engine {

std::shared_ptr<Ping> FakePingService::Send(const std::string& address) {
  Record("Send " + address);
  auto ping = std::make_shared<Ping>(address);
  if (!IsIPv4Address(address)) {
    ping->Fail();
    return ping;
  }
  // Weak, so a waiting reply does not keep a dropped ping alive.
  std::weak_ptr<Ping> weak = ping;
  DeliverWhenReady(replies.Next(), Life(), [weak](std::optional<int> answer) {
    auto p = weak.lock();
    if (p && answer) p->Complete(*answer);
  });
  return ping;
}

}  // namespace engine

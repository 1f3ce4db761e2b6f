#pragma once
// Pings without a network. Each echo takes the next scripted answer: a round trip in ms, -1 for
// a failed echo, or nothing for one that is never answered. The default answers 20 ms at once.
//
// Calls recorded: "Send <address>".
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FakeService.h"
#include "engine/platform/IPingService.h"

namespace engine {

class FakePingService final : public IPingService, public FakeService {
 public:
  ScriptedReplies<std::optional<int>> replies{20};

  std::shared_ptr<Ping> Send(const std::string& address) override;
};

}  // namespace engine

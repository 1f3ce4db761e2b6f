/*
 * Pings every configured address at once, then polls the replies once a frame until one succeeds
 * or the time runs out. The address list and the last answer are static, so all callers share
 * them. ReadAddresses never returns an empty list: a missing or unusable setting gives the
 * fallback.
 */
#include "src/shell/views/OnlineUtil.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Quorbit {

namespace {

// Public resolvers of large always-on services, used when the setting cannot be read.
const std::vector<std::string> kFallbackAddresses = {"1.1.1.1", "8.8.8.8", "9.9.9.9", "208.67.222.222"};

std::vector<std::string> ReadAddresses() {
  const auto text = engine::Assets::TryLoadText(OnlineUtil::kSettingsAddress);
  if (!text) {
    engine::Debug::LogWarning(std::string("OnlineUtil: no ") + OnlineUtil::kSettingsAddress + "; using the built-in ping addresses");
    return kFallbackAddresses;
  }
  // With exceptions off, malformed text parses to a discarded value; that is no object, so it ends
  // in the error branch below.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  const auto it = j.is_object() ? j.find("pingAddresses") : j.end();
  std::vector<std::string> out;
  if (j.is_object() && it != j.end() && it->is_array()) {
    for (const auto& v : *it) {
      // One bad entry rejects the whole list, not just itself.
      if (!v.is_string() || !engine::IsIPv4Address(v.get<std::string>())) {
        out.clear();
        break;
      }
      out.push_back(v.get<std::string>());
    }
  }
  if (out.empty()) {
    engine::Debug::LogError(std::string(OnlineUtil::kSettingsAddress) +
                            ": \"pingAddresses\" must be a non-empty array of IPv4 addresses; using the built-in ones");
    return kFallbackAddresses;
  }
  return out;
}

}  // namespace

bool OnlineUtil::IsCurrent(DateTime startTime, TimeSpan life) { return DateTime::UtcNow() - startTime <= life; }

const std::vector<std::string>& OnlineUtil::PingAddresses() {
  // The fallback is kept too, so the asset is read once until a reset.
  if (!addresses_) addresses_ = ReadAddresses();
  return *addresses_;
}

engine::Task<bool> OnlineUtil::HasInternetAccess(bool forceRetest) {
  if (!forceRetest && lastInternetCheck && lastInternetCheck->second &&
      IsCurrent(lastInternetCheck->first, TimeSpan::FromSeconds(kPositiveLifeSeconds)))
    co_return true;
  // Without a ping service this stays empty, and the loop runs out its time and answers false.
  std::vector<std::shared_ptr<engine::Ping>> pings;
  if (auto service = engine::PlatformServices::Ping())
    for (const std::string& address : PingAddresses()) pings.push_back(service->Send(address));
  const DateTime start = DateTime::UtcNow();
  bool answer = false;
  while (IsCurrent(start, TimeSpan::FromMilliseconds(kTimeoutMilliseconds))) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
    for (const auto& ping : pings)
      if (ping && ping->isDone() && ping->time() >= 0) answer = true;
    if (answer) break;
  }
  // Stamped when the test ends, so the reuse period does not include the waiting.
  lastInternetCheck = std::make_pair(DateTime::UtcNow(), answer);
  co_return answer;
}

void OnlineUtil::ResetForTests() {
  lastInternetCheck.reset();
  addresses_.reset();
}

}  // namespace Quorbit

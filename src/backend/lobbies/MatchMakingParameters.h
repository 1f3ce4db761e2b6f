#pragma once
// The search and creation settings of one lobby request, as the matchmaking endpoints send them
// and the lobby flows pass them around. Main thread only: the find request itself may raise
// MaxAttempts, and a migration changes Bucket and SearchBuckets.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/foundation/TimeSpan.h"

namespace Tessaro {

class LobbyModel;

// Allowed and excluded values of one lobby parameter; both lists always exist.
class MatchMakingRule {
 public:
  MatchMakingRule(std::string parameterName, std::vector<std::string> mustMatch = {},
                  std::vector<std::string> mustNotMatch = {})
      : ParameterName(std::move(parameterName)), MustNotMatch(std::move(mustNotMatch)), MustMatch(std::move(mustMatch)) {}

  std::string ParameterName;              // "parameter"
  std::vector<std::string> MustNotMatch;  // "excludedValues"
  std::vector<std::string> MustMatch;     // "allowedValues"
};

class MatchMakingParameters {
 public:
  class NotCompatibleException : public std::runtime_error {
   public:
    explicit NotCompatibleException(const std::string& message) : std::runtime_error(message) {}
  };

  MatchMakingParameters() = default;
  virtual ~MatchMakingParameters() = default;
  MatchMakingParameters(const MatchMakingParameters&) = default;
  MatchMakingParameters& operator=(const MatchMakingParameters&) = default;

  std::optional<std::string> Bucket;
  Quorbit::TimeSpan ExpiresIn = Quorbit::TimeSpan::FromMinutes(2);
  bool Unique = false;
  bool PrettyName = false;
  bool OnMobileData = false;
  std::map<std::string, std::string> LobbyParameters;
  std::int32_t MaxPlayers = 2;
  bool EnforceCreatedMaxPlayers = true;
  std::int32_t MaxAttempts = 5;
  Quorbit::TimeSpan RetryDelay = Quorbit::TimeSpan::FromMilliseconds(25);
  std::vector<std::string> SearchBuckets;
  // Asked after a search found nothing usable: may add buckets; true searches again.
  std::function<bool(std::vector<std::string>&)> ExpandSearchBuckets = [](std::vector<std::string>&) {
    return false;
  };
  std::vector<MatchMakingRule> SearchRules;
  std::vector<std::string> ExcludeLobbyIDs;
  Quorbit::TimeSpan CanBePurgedAfter = Quorbit::TimeSpan::FromMinutes(2);
  bool AlsoJoinMatchmakingGroup = false;

  MatchMakingParameters& SetParameter(const std::string& name, const std::string& value);
  // The bucket becomes the only search bucket.
  MatchMakingParameters& SetBucket(const std::string& bucket);
  MatchMakingParameters& AddSearchBuckets(const std::vector<std::string>& values);
  MatchMakingParameters& MustMatch(const std::string& name, const std::vector<std::string>& values);
  MatchMakingParameters& MustNotMatch(const std::string& name, const std::vector<std::string>& values);

  // A message when the lobby does not suit these parameters; every lobby suits the base class.
  virtual std::optional<std::string> CheckCompatible(const LobbyModel& lobby) const;
  void ThrowIfNotCompatible(const LobbyModel& lobby) const;

 private:
  MatchMakingRule& RuleFor(const std::string& name);
};

}  // namespace Tessaro

/*
 * Builds up the settings of a lobby request through setters that return the object for chaining,
 * and offers a compatibility check that derived classes can override.
 */
#include "src/backend/lobbies/MatchMakingParameters.h"

namespace Tessaro {

MatchMakingParameters& MatchMakingParameters::SetParameter(const std::string& name, const std::string& value) {
  LobbyParameters[name] = value;
  return *this;
}

// Drops search buckets added earlier, so AddSearchBuckets has to come after this call to have an
// effect.
MatchMakingParameters& MatchMakingParameters::SetBucket(const std::string& bucket) {
  Bucket = bucket;
  SearchBuckets.clear();
  SearchBuckets.push_back(bucket);
  return *this;
}

MatchMakingParameters& MatchMakingParameters::AddSearchBuckets(const std::vector<std::string>& values) {
  SearchBuckets.insert(SearchBuckets.end(), values.begin(), values.end());
  return *this;
}

// Adds an empty rule when the name is new, so MustMatch and MustNotMatch for one name share a
// rule. The reference points into SearchRules and may dangle once another rule is added.
MatchMakingRule& MatchMakingParameters::RuleFor(const std::string& name) {
  for (MatchMakingRule& rule : SearchRules)
    if (rule.ParameterName == name) return rule;
  return SearchRules.emplace_back(name);
}

MatchMakingParameters& MatchMakingParameters::MustMatch(const std::string& name,
                                                        const std::vector<std::string>& values) {
  auto& list = RuleFor(name).MustMatch;
  list.insert(list.end(), values.begin(), values.end());
  return *this;
}

MatchMakingParameters& MatchMakingParameters::MustNotMatch(const std::string& name,
                                                           const std::vector<std::string>& values) {
  auto& list = RuleFor(name).MustNotMatch;
  list.insert(list.end(), values.begin(), values.end());
  return *this;
}

std::optional<std::string> MatchMakingParameters::CheckCompatible(const LobbyModel&) const { return std::nullopt; }

// An empty result from CheckCompatible means suitable; an override's message becomes the exception
// text.
void MatchMakingParameters::ThrowIfNotCompatible(const LobbyModel& lobby) const {
  if (auto message = CheckCompatible(lobby)) throw NotCompatibleException(*message);
}

}  // namespace Tessaro

#pragma once
// Lobbies and quick matches ("/matchmaking/..."). The lobby operations and the anonymous quick
// match are on Api (Api::Matchmaking, Api::Matchmaking_Quick); the logged-in quick match is on
// VantuAccount. Create, join and leave take their logged-in paths while the signing authority
// carries a session.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/endpoints/MatchmakingModels.h"
#include "src/backend/lobbies/MatchMakingParameters.h"

namespace Tessaro {

using Text = OptionalText;
using TextList = std::optional<std::vector<std::string>>;
using InviteType = LobbyInviteModel::InviteType;
using InviteList = std::vector<LobbyInviteModel>;
using MatchFilter = std::optional<std::map<std::string, std::vector<std::string>>>;

// The whole data. The second form: default parameters with that limit, lifetime and bucket.
TESSARO_ENDPOINT_MORE(Matchmaking_Create, LobbyModel, (const MatchMakingParameters& parameters),
                      ::engine::Task<ResultType> Call(const std::string& bucket, std::int32_t maxPlayers,
                                                      Quorbit::TimeSpan expiresIn);)
// MaxAttempts of 0 or less is first raised to 1 in the caller's object. "userID" only without a
// session. The second form: default parameters with that limit and those buckets.
TESSARO_ENDPOINT_MORE(Matchmaking_Find, MatchmakingFindResponse,
                      (MatchMakingParameters & parameters, const Text& userID = std::nullopt),
                      using Response = MatchmakingFindResponse;
                      ::engine::Task<ResultType> Call(const std::vector<std::string>& buckets,
                                                      std::int32_t maxPlayers);)
// The reply's "matches".
TESSARO_ENDPOINT(Matchmaking_FindLocal, std::vector<LocalNetworkLobby>, ())
TESSARO_ENDPOINT_MORE(Matchmaking_Join, LobbyModel, (const Text& lobbyID, const MatchMakingParameters& parameters),
                      ::engine::Task<ResultType> Call(const Text& lobbyID, std::int32_t maxPlayers);)
// The anonymous path whenever `playerGlobalID` is given; absent, the device id is sent. "leftMatch".
TESSARO_ENDPOINT(Matchmaking_Leave, bool, (const Text& lobbyID, const Text& playerGlobalID = std::nullopt))
// "removed".
TESSARO_ENDPOINT(Matchmaking_Purge, std::vector<std::string>, (const Text& lobbyID))
// "success".
TESSARO_ENDPOINT(Matchmaking_Migrate, bool, (const Text& lobbyID, const Text& currentBucket, const Text& newBucket))
// "region".
TESSARO_ENDPOINT(Matchmaking_Region, Text, ())
// "removed_match".
TESSARO_ENDPOINT(Matchmaking_Delete, bool, (const Text& lobbyID))
// "match".
TESSARO_ENDPOINT(Matchmaking_GetInfo, LobbyModel, (const Text& lobbyID))
// "groups".
TESSARO_ENDPOINT(Matchmaking_GetGroups, std::vector<MatchmakingGroup>, (const std::vector<std::string>& groupIDs))
// The invite reply. `expiry` absent is five minutes; an undefined type throws before sending.
TESSARO_ENDPOINT_MORE(Matchmaking_SendInvites, InviteList,
                      (const Text& lobbyID, const Text& inviteMetadata, const std::string& recipient,
                       InviteType lobbyType, std::optional<Quorbit::TimeSpan> expiry = std::nullopt),
                      ::engine::Task<ResultType> Call(const Text& lobbyID, const Text& inviteMetadata,
                                                      const std::vector<std::string>& recipients, InviteType lobbyType,
                                                      std::optional<Quorbit::TimeSpan> expiry = std::nullopt);)
TESSARO_ENDPOINT_MORE(Matchmaking_GetInvites, InviteList, (const std::string& recipientID, InviteType lobbyType),
                      ::engine::Task<ResultType> Call(const std::vector<std::string>& recipientIDs,
                                                      InviteType lobbyType);)
TESSARO_ENDPOINT(Matchmaking_RemoveInvites, InviteList,
                 (const Text& lobbyID, const Text& recipientID, InviteType lobbyType))
// Quick match. The optional keys follow the fixed ones, each only when it applies ("maxPlayers"
// only above 0). Play: the whole data; Cancel: "canceled".
TESSARO_ENDPOINT(Matchmaking_Play, LobbyModel,
                 (const Text& bucket, std::int32_t score, const Text& playerID,
                  const TextList& matchRestrictions = std::nullopt, const MatchFilter& filter = std::nullopt,
                  std::int32_t maxPlayers = -1, const Text& faction = std::nullopt))
TESSARO_ENDPOINT(Matchmaking_Cancel, bool,
                 (const Text& bucket, const Text& playerID, const TextList& matchRestrictions = std::nullopt,
                  std::int32_t maxPlayers = -1, const Text& faction = std::nullopt))
TESSARO_ENDPOINT(Matchmaking_Play_LoggedIn, LobbyModel,
                 (const Text& bucket, std::int32_t score, const TextList& matchRestrictions = std::nullopt,
                  const MatchFilter& filter = std::nullopt, std::int32_t maxPlayers = -1,
                  const Text& faction = std::nullopt))
TESSARO_ENDPOINT(Matchmaking_Cancel_LoggedIn, bool,
                 (const Text& bucket, const TextList& matchRestrictions = std::nullopt, std::int32_t maxPlayers = -1,
                  const Text& faction = std::nullopt))

// The fourteen lobby operations of Api::Matchmaking.
struct MatchmakingOperations {
  std::shared_ptr<Matchmaking_Create> Create;
  std::shared_ptr<Matchmaking_Find> Find;
  std::shared_ptr<Matchmaking_FindLocal> FindLocal;
  std::shared_ptr<Matchmaking_Join> Join;
  std::shared_ptr<Matchmaking_Leave> Leave;
  std::shared_ptr<Matchmaking_Purge> Purge;
  std::shared_ptr<Matchmaking_Migrate> Migrate;
  std::shared_ptr<Matchmaking_Region> Region;
  std::shared_ptr<Matchmaking_Delete> Delete;
  std::shared_ptr<Matchmaking_GetInfo> GetInfo;
  std::shared_ptr<Matchmaking_GetGroups> GetGroups;
  std::shared_ptr<Matchmaking_SendInvites> SendInvites;
  std::shared_ptr<Matchmaking_GetInvites> GetInvites;
  std::shared_ptr<Matchmaking_RemoveInvites> RemoveInvites;
};

// Api::Matchmaking_Quick (anonymous) and VantuAccount::Matchmaking_Quick (logged in).
template <class PlayT, class CancelT>
struct QuickMatchOperations {
  std::shared_ptr<PlayT> Play;
  std::shared_ptr<CancelT> Cancel;
};
struct AnonymousQuickMatch : QuickMatchOperations<Matchmaking_Play, Matchmaking_Cancel> {};
struct LoggedInQuickMatch : QuickMatchOperations<Matchmaking_Play_LoggedIn, Matchmaking_Cancel_LoggedIn> {};

}  // namespace Tessaro

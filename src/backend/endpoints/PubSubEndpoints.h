#pragma once
// Message channels ("/pubsub/..."), all on VantuAccount. The gift inbox reads the user channel
// "inbox"; messages carry their sender so the reader can decide whom to trust.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/endpoints/MatchmakingModels.h"

namespace Tessaro {

// The message data besides the payload, in the caller's order.
using PubSubMessageData = tsl::ordered_map<std::string, nlohmann::ordered_json>;

// "channel".
TESSARO_ENDPOINT(PubSub_Read, PubSubChannelModel, (const Text& channelID, std::int64_t lastUpdated = 0))
TESSARO_ENDPOINT(PubSub_Global_Read, PubSubChannelModel, (const Text& channelID, std::int64_t lastUpdated = 0))
// "message". The payload is stored under "payload" in `otherMessageData` (the caller's map, which
// keeps it; a new map when none), and that map is sent as "messageData". `expiresIn` absent is
// one hour; messages are always public.
TESSARO_ENDPOINT_MORE(PubSub_Send, PubSubMessageModel,
                      (const std::vector<std::string>& channelIDs, const std::string& payload,
                       PubSubMessageData* otherMessageData = nullptr,
                       std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt, std::int32_t type = 1000),
                      ::engine::Task<ResultType> Call(const std::string& channelID, const std::string& payload,
                                                      PubSubMessageData* otherMessageData = nullptr,
                                                      std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt,
                                                      std::int32_t type = 1000);)
TESSARO_ENDPOINT_MORE(PubSub_Global_Send, PubSubMessageModel,
                      (const std::vector<std::string>& channelIDs, const std::string& payload,
                       PubSubMessageData* otherMessageData = nullptr,
                       std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt, std::int32_t type = 1000),
                      ::engine::Task<ResultType> Call(const std::string& channelID, const std::string& payload,
                                                      PubSubMessageData* otherMessageData = nullptr,
                                                      std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt,
                                                      std::int32_t type = 1000);)
// "message".
TESSARO_ENDPOINT(PubSub_Remove, PubSubMessageModel, (const Text& messageID))
// "success".
TESSARO_ENDPOINT(PubSub_Global_Wipe, bool, (const Text& channelID))

}  // namespace Tessaro

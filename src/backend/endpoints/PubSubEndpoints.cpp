/*
 * Sends, reads and removes channel messages, with parallel routes for user and global channels.
 * Both send endpoints build their arguments in SendData, and their single-channel overload wraps
 * the id in a one-element list and calls the other. The replies are reduced to one named field
 * each: the channel, the message or a success flag.
 */
#include "src/backend/endpoints/PubSubEndpoints.h"

#include "src/backend/endpoints/EndpointDefinitions.h"

namespace Tessaro {

namespace {

using P = const Text&;

// Runs to completion before the send task is created, and returns finished JSON text. The caller's
// map is therefore already changed when Call returns, and the pointer is not kept for the request.
std::string SendData(const std::vector<std::string>& channelIDs, const std::string& payload,
                     PubSubMessageData* otherMessageData, std::optional<Quorbit::TimeSpan> expiresIn,
                     std::int32_t type) {
  PubSubMessageData fresh;
  // Binds to the caller's map when there is one, so the payload written below stays in it. Reusing
  // that map for a second send replaces the old payload and keeps the other entries.
  PubSubMessageData& data = otherMessageData ? *otherMessageData : fresh;
  data["payload"] = payload;
  Json messageData = Json::object();
  // Copies in the map's insertion order, which the ordered JSON type preserves. A payload key
  // already present keeps its place; a new one comes last.
  for (const auto& [key, value] : data) messageData[key] = value;
  // Each inner pair starts with a string, which makes the JSON library build an object here
  // instead of an array of arrays. The channel list is sent as an array even for a single channel.
  const Json args{{"channels", channelIDs},
                  {"messageData", std::move(messageData)},
                  {"expiresIn", Arg(expiresIn.value_or(Quorbit::TimeSpan::FromHours(1)))},
                  {"isPublic", true},
                  {"type", type}};
  return SerialiseJson(args);
}

}  // namespace

// lastUpdated is sent as a JSON number, and its default of 0 is sent like any other value rather
// than left out.
TESSARO_CALL(PubSub_Read, "PubSub_Read", "/pubsub/user/read", (P channelID, std::int64_t lastUpdated),
             {{"channel", Arg(channelID)}, {"lastUpdated", lastUpdated}})
TESSARO_CALL(PubSub_Global_Read, "PubSub_Global_Read", "/pubsub/global/read", (P channelID, std::int64_t lastUpdated),
             {{"channel", Arg(channelID)}, {"lastUpdated", lastUpdated}})
TESSARO_CALL(PubSub_Remove, "PubSub_Remove", "/pubsub/user/remove", (P messageID), {{"message", Arg(messageID)}})
TESSARO_CALL(PubSub_Global_Wipe, "PubSub_Global_Wipe", "/pubsub/global/wipe", (P channelID),
             {{"channel", Arg(channelID)}})

#define TESSARO_SEND(Name, Path)                                                                                 \
  ::engine::Task<Name::ResultType> Name::Call(const std::vector<std::string>& channelIDs,                        \
                                              const std::string& payload, PubSubMessageData* otherMessageData,  \
                                              std::optional<Quorbit::TimeSpan> expiresIn, std::int32_t type) {  \
    return SendMessage(Message(#Name, Path, SendData(channelIDs, payload, otherMessageData, expiresIn, type)));  \
  }                                                                                                              \
  ::engine::Task<Name::ResultType> Name::Call(const std::string& channelID, const std::string& payload,          \
                                              PubSubMessageData* otherMessageData,                              \
                                              std::optional<Quorbit::TimeSpan> expiresIn, std::int32_t type) {  \
    return Call(std::vector<std::string>{channelID}, payload, otherMessageData, expiresIn, type);                \
  }
TESSARO_SEND(PubSub_Send, "/pubsub/user/send")
TESSARO_SEND(PubSub_Global_Send, "/pubsub/global/send")
#undef TESSARO_SEND

TESSARO_RECEIVE_FIELD(PubSub_Read, "channel")
TESSARO_RECEIVE_FIELD(PubSub_Global_Read, "channel")
TESSARO_RECEIVE_FIELD(PubSub_Send, "message")
TESSARO_RECEIVE_FIELD(PubSub_Global_Send, "message")
TESSARO_RECEIVE_FIELD(PubSub_Remove, "message")
TESSARO_RECEIVE_FIELD(PubSub_Global_Wipe, "success")

}  // namespace Tessaro

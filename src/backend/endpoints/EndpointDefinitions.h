#pragma once
// Definitions behind the endpoint tables (EndpointTable.h): Call writes the arguments as an
// ordered object in the catalogue's key order and sends them; the Receive forms read the whole
// data, one wrapper object ("user"), or one member. Source files only (full JSON library).
#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/endpoints/ReplyReading.h"

namespace Tessaro {

// An argument value: absent as null, a duration in whole milliseconds.
template <class T>
Json Arg(const T& value) {
  return Json(value);
}
template <class T>
Json Arg(const std::optional<T>& value) {
  return ArgOrNull(value);
}
inline Json Arg(Quorbit::TimeSpan value) { return Json(WholeMilliseconds(value)); }

}  // namespace Tessaro

// Params as declared, without defaults; the variadic part is the braced list of {key, value} pairs.
#define TESSARO_CALL(Name, Action, Path, Params, ...)                                           \
  ::engine::Task<Name::ResultType> Name::Call Params {                                          \
    return SendMessage(::Tessaro::Message(Action, Path, Serialise(::Tessaro::Json __VA_ARGS__))); \
  }

// A Call without arguments: the data text "{}".
#define TESSARO_CALL_EMPTY(Name, Action, Path)                                                       \
  ::engine::Task<Name::ResultType> Name::Call() {                                                    \
    return SendMessage(::Tessaro::Message(Action, Path, Serialise(::Tessaro::Json::object())));      \
  }

#define TESSARO_RECEIVE_DATA(Name) \
  Name::ResultType Name::Receive(const std::string& json) { return ::Tessaro::ReadReplyData<ResultType>(json); }

#define TESSARO_RECEIVE_WRAPPED(Name, Key)                     \
  Name::ResultType Name::Receive(const std::string& json) {    \
    return ::Tessaro::ReadWrappedReply<ResultType>(json, Key); \
  }

#define TESSARO_RECEIVE_FIELD(Name, Key)                     \
  Name::ResultType Name::Receive(const std::string& json) {  \
    return ::Tessaro::ReadReplyField<ResultType>(json, Key); \
  }

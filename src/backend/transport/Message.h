#pragma once
// One call to the service and its signed envelope.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Tessaro {

// Which operation, which path ("/utility/time"), and the argument JSON. ActionName names the call
// and is never sent.
class Message {
 public:
  Message(std::string actionName, std::string endpoint, std::optional<std::string> data)
      : actionName_(std::move(actionName)), endpoint_(std::move(endpoint)), data_(std::move(data)) {}

  const std::string& ActionName() const { return actionName_; }
  const std::string& Endpoint() const { return endpoint_; }
  // Absent travels as JSON null and signs as empty text.
  const std::optional<std::string>& Data() const { return data_; }

 private:
  std::string actionName_;
  std::string endpoint_;
  std::optional<std::string> data_;
};

// Who is calling; written as {"session", "appID", "skuID", "device"} in that order.
struct Auth {
  std::optional<std::string> Session;
  std::int32_t AppID = 0;
  std::int32_t SkuID = 0;
  std::string DeviceID;
};

// The posted document: {"data", "auth", "sig", "nonce"} in that order, nothing else.
struct Payload {
  std::optional<std::string> Data;
  Auth auth;
  std::string Sig;
  std::string Nonce;
};

struct Request {
  std::string Url;
  Payload payload;
};

}  // namespace Tessaro

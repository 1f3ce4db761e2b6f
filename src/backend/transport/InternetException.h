#pragma once
// The family through which every backend failure reaches its caller. Callers catch by class:
// NetworkException is the offline case (ApiUnavailableException included), InvalidRequestException
// is the service refusing the call, InvalidResponseException a reply that could not be used.
// None of the texts carries the sku secret or a session.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro {

class InternetException : public std::exception {
 public:
  enum class ErrorLevel : std::int32_t { Network = 0, InvalidRequest = 1, InvalidResponse = 2 };

  InternetException(std::string url, ErrorLevel level) : url_(std::move(url)), level_(level) {}

  const std::string& Url() const { return url_; }
  void SetUrl(std::string url) { url_ = std::move(url); }
  ErrorLevel Level() const { return level_; }

  // The message text of the class.
  virtual std::string Message() const;
  // The class name, used where an inner failure is described as "<kind>: <message>".
  virtual std::string Kind() const { return "InternetException"; }
  const char* what() const noexcept override;

 private:
  std::string url_;
  ErrorLevel level_;
  mutable std::string what_;
};

class NetworkException : public InternetException {
 public:
  NetworkException(std::string url, std::string message)
      : InternetException(std::move(url), ErrorLevel::Network), baseMessage_(std::move(message)) {}
  const std::string& BaseMessage() const { return baseMessage_; }
  std::string Message() const override;
  std::string Kind() const override { return "NetworkException"; }

 private:
  std::string baseMessage_;
};

class ApiUnavailableException : public NetworkException {
 public:
  static constexpr const char* RESPONSE_MESSAGE = "ERR_API_IS_NOT_AVAILABLE";
  static constexpr const char* NOT_AVAILABLE = "Service not available";
  explicit ApiUnavailableException(std::string url) : NetworkException(std::move(url), NOT_AVAILABLE) {}
  std::string Message() const override { return NOT_AVAILABLE; }
  std::string Kind() const override { return "ApiUnavailableException"; }
};

// The service's own error report, read from a reply's "error" object.
class InvalidRequestException : public InternetException {
 public:
  struct Issue {
    std::string Parameter;  // "param"
    std::string Message;    // "msg"
    std::string ToString() const { return "Parameter: " + Parameter + ", Message: " + Message; }
  };
  struct DetailsField {
    std::string Reason;  // "reason"
    std::string Fix;     // "fix"
  };

  InvalidRequestException() : InternetException({}, ErrorLevel::InvalidRequest) {}

  std::optional<std::string> Type;
  std::optional<std::string> Account;
  std::optional<std::string> Description;
  std::optional<std::vector<Issue>> Issues;
  std::optional<DetailsField> Details;

  std::string Message() const override;
  std::string Kind() const override { return "InvalidRequestException"; }
};

class InvalidResponseException : public InternetException {
 public:
  // `inner` is what made the reply unusable; its "<kind>: <message>" is kept for the text.
  InvalidResponseException(std::string url, std::exception_ptr inner);
  const std::exception_ptr& Exception() const { return inner_; }
  // "Exception: response had invalid signature".
  const std::string& InnerDescription() const { return innerDescription_; }
  std::string Message() const override;
  std::string Kind() const override { return "InvalidResponseException"; }

 private:
  std::exception_ptr inner_;
  std::string innerDescription_;
};

class NotFoundException : public InternetException {
 public:
  NotFoundException(std::string url, std::int32_t statusCode)
      : InternetException(std::move(url), ErrorLevel::InvalidRequest), statusCode_(statusCode) {}
  std::int32_t StatusCode() const { return statusCode_; }
  std::string Message() const override;
  std::string Kind() const override { return "NotFoundException"; }

 private:
  std::int32_t statusCode_;
};

// "<kind>: <message>" of any failure: the family's own kinds, "JsonException" for the JSON
// reader's errors, "Exception" for the rest.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace Tessaro

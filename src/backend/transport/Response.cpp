/*
 * Turns the body of a service reply into a checked data text or an exception. Parsing sorts the
 * fields and checks their kinds; the envelope check then decides in a fixed order: status,
 * readability, the service's own error, signature. What fails while reading or validating is
 * wrapped together with the URL, so the original cause stays available to the caller.
 */
#include "src/backend/transport/Response.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "src/backend/transport/Authority.h"
#include "src/foundation/StrictJson.h"

namespace Tessaro {

namespace {

using Quorbit::JsonPath;

// Null counts as absent; the path serves only to say where a value of the wrong kind was found.
void ReadText(const nlohmann::json& value, const JsonPath& path, std::optional<std::string>& out) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  if (!value.is_string()) Quorbit::ThrowJsonTypeError(path, "text", value);
  out = value.get<std::string>();
}

void ReadText(const nlohmann::json& value, const JsonPath& path, std::string& out) {
  std::optional<std::string> text;
  ReadText(value, path, text);
  out = text.value_or("");
}

// Unknown keys are skipped, so the service can add fields without breaking the reader, while a
// known key of the wrong kind throws and makes the whole reply unusable.
InvalidRequestException ReadError(const nlohmann::json& value, const JsonPath& path) {
  const nlohmann::json& object = Quorbit::RequireJsonObject(value, path);
  InvalidRequestException error;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    const JsonPath at = path.Member(key);
    if (key == "type") {
      ReadText(*it, at, error.Type);
    } else if (key == "account") {
      ReadText(*it, at, error.Account);
    } else if (key == "description") {
      ReadText(*it, at, error.Description);
    } else if (key == "details") {
      if (it->is_null()) {
        error.Details.reset();
        continue;
      }
      const nlohmann::json& d = Quorbit::RequireJsonObject(*it, at);
      InvalidRequestException::DetailsField details;
      // A missing member leaves its text empty, and even an empty object counts as details being
      // present.
      if (auto r = d.find("reason"); r != d.end()) ReadText(*r, at.Member("reason"), details.Reason);
      if (auto f = d.find("fix"); f != d.end()) ReadText(*f, at.Member("fix"), details.Fix);
      error.Details = std::move(details);
    } else if (key == "issues") {
      if (it->is_null()) {
        error.Issues.reset();
        continue;
      }
      if (!it->is_array()) Quorbit::ThrowJsonTypeError(at, "array", *it);
      std::vector<InvalidRequestException::Issue> issues;
      std::size_t index = 0;
      for (const nlohmann::json& element : *it) {
        const JsonPath ep = at.Element(index++);
        const nlohmann::json& o = Quorbit::RequireJsonObject(element, ep);
        InvalidRequestException::Issue issue;
        if (auto p = o.find("param"); p != o.end()) ReadText(*p, ep.Member("param"), issue.Parameter);
        if (auto m = o.find("msg"); m != o.end()) ReadText(*m, ep.Member("msg"), issue.Message);
        issues.push_back(std::move(issue));
      }
      error.Issues = std::move(issues);
    }
  }
  // This is what JavaScript gives for a plain object turned into text; it tells a reader nothing,
  // so it counts as no description.
  if (error.Description == "[object Object]") error.Description.reset();
  return error;
}

}  // namespace

Response Response::Parse(std::string_view body) {
  // The parser rejects bytes that are not UTF-8 inside strings, and any non-ASCII byte outside.
  const nlohmann::json document = nlohmann::json::parse(body.begin(), body.end());
  const JsonPath& root = JsonPath::Root();
  const nlohmann::json& object = Quorbit::RequireJsonObject(document, root);
  Response response;
  // A null error means none, but an empty object still counts as an error, one with no fields set.
  if (auto e = object.find("error"); e != object.end() && !e->is_null()) response.error = ReadError(*e, root.Member("error"));
  if (auto s = object.find("sig"); s != object.end()) ReadText(*s, root.Member("sig"), response.sig);
  if (auto d = object.find("data"); d != object.end()) ReadText(*d, root.Member("data"), response.data);
  return response;
}

std::string CheckReplyEnvelope(std::int32_t status, const std::optional<std::string>& body, const std::string& url,
                               const Authority& authority) {
  if (status == 0) throw NetworkException(url, "unknown");
  // A 500 is read like a 200, so an error object in its body is reported as such; a 404 ends here
  // as "status 404".
  if (status != 200 && status != 500) throw NetworkException(url, "status " + std::to_string(status));
  std::optional<Response> response;
  try {
    // Thrown inside the try so that a missing body gets the same wrapping as a parse failure.
    if (!body || body->empty()) throw std::runtime_error("the reply had no body");
    response = Response::Parse(*body);
  } catch (...) {
    throw InvalidResponseException(url, std::current_exception());
  }
  if (response->error) {
    // This one type is raised as an offline failure, so code that catches NetworkException handles
    // it too.
    if (response->error->Type == ApiUnavailableException::RESPONSE_MESSAGE) throw ApiUnavailableException(url);
    // Parsing does not know the URL and leaves it empty, so it is filled in before the throw.
    response->error->SetUrl(url);
    throw InvalidRequestException(std::move(*response->error));
  }
  bool valid = false;
  try {
    // A validator that throws and one that returns false both end as InvalidResponseException;
    // only the inner exception tells them apart.
    valid = authority.Validate(*response);
  } catch (...) {
    throw InvalidResponseException(url, std::current_exception());
  }
  if (!valid) {
    throw InvalidResponseException(url, std::make_exception_ptr(std::runtime_error("response had invalid signature")));
  }
  return std::move(*response->data);
}

}  // namespace Tessaro

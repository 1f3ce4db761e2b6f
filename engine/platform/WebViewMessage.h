#pragma once
// A message from a web page to the game. A page sends one by navigating to an address of the
// bridge scheme ("quorbit://login?provider=facebook"); the view hands it over as path "login"
// with the arguments {provider: facebook} instead of loading it.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebViewMessage {
  static constexpr std::string_view kScheme = "quorbit";

  std::string path;
  std::map<std::string, std::string> args;
  std::string raw;  // the whole address as the page sent it

  // Parses "<scheme>://<path>?<key>=<value>&..." with percent-escapes and '+' decoded. Nothing
  // for another scheme. A malformed escape is kept as written; a repeated key keeps its last
  // value.
  static std::optional<WebViewMessage> Parse(std::string_view url, std::string_view scheme = kScheme);
};

}  // namespace engine

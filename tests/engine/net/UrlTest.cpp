/*
 * Checks how addresses are split into host, port and user info, which of them count as secure or
 * loopback, and how a reference resolves against a base. The functions are called directly on
 * text, so no request is sent.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace {

// The host is the one libcurl connects to, however the address dresses it up.
TEST(UrlTest, HostsAreTheOnesLibcurlConnectsTo) {
  struct Case {
    const char* url;
    const char* host;  // nullptr: not an http(s) address with a host
    bool secureOrLoopback;
  };
  const Case cases[] = {
      {"https://cdn.example.com/a", "cdn.example.com", true},
      {"HTTPS://CDN.Example.com:8443/a", "cdn.example.com", true},
      {"http://127.0.0.1:8080/b", "127.0.0.1", true},
      {"http://LOCALHOST/b", "localhost", true},
      {"http://[::1]:9/b", "[::1]", true},
      {"http://localhost:1@cdn.example.com/x", "cdn.example.com", false},
      {"http://localhost@cdn.example.com/x", "cdn.example.com", false},
      {"http://127.0.0.1.cdn.example.com/", "127.0.0.1.cdn.example.com", false},
      {"http://cdn.example.com#@127.0.0.1/", "cdn.example.com", false},
      {"http://cdn.example.com?@127.0.0.1/", "cdn.example.com", false},
      {"ftp://127.0.0.1/", nullptr, false},
      {"/relative/path", nullptr, false},
      {"https://", nullptr, false},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    const auto origin = engine::ParseUrlOrigin(c.url);
    if (c.host) {
      ASSERT_TRUE(origin) << c.url;
      EXPECT_EQ(origin->host, c.host) << c.url;
    } else {
      EXPECT_FALSE(origin) << c.url;
    }
    EXPECT_EQ(engine::IsSecureOrLoopbackUrl(c.url), c.secureOrLoopback) << c.url;
  }
  EXPECT_TRUE(engine::ParseUrlOrigin("http://u:p@h.example/")->hasUserInfo);
  EXPECT_FALSE(engine::ParseUrlOrigin("http://h.example/")->hasUserInfo);
  // No port is written, so it follows from the scheme.
  EXPECT_EQ(engine::ParseUrlOrigin("https://h.example/")->port, 443);
}

TEST(UrlTest, ReferencesResolveAgainstTheirBase) {
  // A path replaces the whole path of the base and keeps its scheme, host and port. A full address
  // replaces the base altogether.
  EXPECT_EQ(engine::ResolveUrl("http://127.0.0.1:5/a/b", "/c"), "http://127.0.0.1:5/c");
  EXPECT_EQ(engine::ResolveUrl("http://127.0.0.1:5/a/b", "https://x.example/y"), "https://x.example/y");
  EXPECT_FALSE(engine::ResolveUrl("not a url", "/c"));
}

}  // namespace

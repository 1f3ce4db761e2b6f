/*
 * Checks the HTTP status tests, the user agent text and the MD5 helpers against fixed inputs and
 * known results.
 */
#include "src/foundation/NetworkUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Quorbit::NetworkUtilities;

TEST(NetworkUtilitiesTest, HttpSuccessIsTheTwoHundredsOnly) {
  // The values sit on both sides of each limit. 4294967496 is 2^32 + 200, which would pass for 200
  // if the code were cut to 32 bits.
  const std::int64_t codes[] = {INT64_MIN, -200, 0, 199, 200, 204, 299, 300, 404, 4294967496LL};
  for (auto code : codes) {
    const bool success = code >= 200 && code <= 299;
    EXPECT_EQ(NetworkUtilities::IsHTTPSuccess(code), success) << code;
    EXPECT_EQ(NetworkUtilities::IsHTTPFailure(code), !success) << code;
  }
}

// Only the platform part is lowered; the capital in "Puzzle" survives.
TEST(NetworkUtilitiesTest, UserAgentNameLowersThePlatformName) {
  EXPECT_EQ(NetworkUtilities::MakeVantuUserAgentName("puzzle", engine::RuntimePlatform::Android, "1.2.3"),
            "puzzle-android-1.2.3");
  EXPECT_EQ(NetworkUtilities::MakeVantuUserAgentName("Puzzle", engine::RuntimePlatform::IPhonePlayer, "2.0"),
            "Puzzle-iphoneplayer-2.0");
}

TEST(NetworkUtilitiesTest, Md5AndSaltedSignature) {
  // Hashing no bytes is valid and gives MD5's well-known empty digest, in lower-case hex.
  EXPECT_EQ(NetworkUtilities::md5({}), "d41d8cd98f00b204e9800998ecf8427e");
  const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
  EXPECT_EQ(NetworkUtilities::md5(abc), "900150983cd24fb0d6963f7d28e17f72");

  // The salt's bytes come first, then the body's.
  EXPECT_EQ(NetworkUtilities::Signature("salt", "body"), "ee752bede847216460d9854fde9df55a");
  const std::vector<std::uint8_t> body{'b', 'o', 'd', 'y'};
  EXPECT_EQ(NetworkUtilities::Signature("salt", body), "ee752bede847216460d9854fde9df55a");
  // UTF-8 salt and binary body bytes, NUL and 0xFF included.
  const std::vector<std::uint8_t> binary{0x00, 0x01, 0xFF};
  // The hex escape ends at l because l is not a hex digit; a digit or a letter from a to f there
  // would be read as part of it.
  EXPECT_EQ(NetworkUtilities::Signature("s\xC3\xA9l", binary), "14f980d4d9107a56e64f7ed3d94cb75a");
}

}  // namespace

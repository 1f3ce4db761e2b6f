/*
 * Checks the signed request envelope from the bottom up: digests, nonce text, the finished
 * envelope and the repair of malformed UTF-8, all without a network. Authorise turns a Message
 * into a request with its Url and payload, and WritePayload renders that payload as the text to
 * send. The signature is the MD5 of session, secret, data and nonce in that order, where an absent
 * session or absent data adds nothing. Expected signatures and fixtures hold just for the fixed
 * nonce, so it must be set before Authorise is called.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/JsonText.h"

namespace {

using Tessaro::Authority;
using Tessaro::HashUtilities;
using Tessaro::Message;
using namespace TessaroTest;

// The nonce is pinned to 0000000000000000001, the text that the expected signatures below end
// with. The Authority is returned by value, so its nonce source has to come along with it.
Authority MakeAuthority(std::optional<std::string> session, std::string host = "https://h") {
  Authority a(std::move(session), kDevice, std::move(host), kAppId, kSkuId, kTestSecret);
  FixNonce(a);
  return a;
}

TEST(HashUtilitiesTest, DigestsMatchTheirStandards) {
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const std::string key2 = "Jefe";
  const std::vector<std::uint8_t> key1(20, 0x0b);
  // 80 bytes is more than the 64-byte block of SHA-1, so HMAC must first hash this key down. The
  // shorter keys do not reach that branch.
  const std::vector<std::uint8_t> key6(80, 0xaa);
  const Case cases[] = {
      {"md5 empty", HashUtilities::HexMD5(std::string_view()), "d41d8cd98f00b204e9800998ecf8427e"},
      {"md5 abc", HashUtilities::HexMD5(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72"},
      {"md5 message digest", HashUtilities::HexMD5(std::string_view("message digest")),
       "f96b697d7cb7938d525a2f31aaf161d0"},
      {"hmac case 1", HashUtilities::HexHmacSha1(key1, HashUtilities::GetBytes("Hi There")),
       "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"hmac case 2", HashUtilities::HexHmacSha1(key2, "what do ya want for nothing?"),
       "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {"hmac case 6", HashUtilities::HexHmacSha1(key6, HashUtilities::GetBytes("Test Using Larger Than Block-Size Key - Hash Key First")),
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  // Each byte gives two lower-case digits with its leading zero kept, so 0x0f becomes "0f" and not
  // "f".
  EXPECT_EQ(HashUtilities::ToHexString(std::vector<std::uint8_t>{0x00, 0xAB, 0x0f}), "00ab0f");
}

// The algorithm is passed in as a callable and its exception must come through unchanged. With the
// identity function the hex step stands alone: "AB" is the bytes 0x41 0x42, so the text is "4142".
TEST(HashUtilitiesTest, HexHashPassesTheAlgorithmsFailureOn) {
  auto failing = [](std::span<const std::uint8_t>) -> std::vector<std::uint8_t> { throw std::runtime_error("broken"); };
  EXPECT_THROW(HashUtilities::HexHash(failing, HashUtilities::GetBytes("x")), std::runtime_error);
  auto identity = [](std::span<const std::uint8_t> b) { return std::vector<std::uint8_t>(b.begin(), b.end()); };
  EXPECT_EQ(HashUtilities::HexHash(identity, HashUtilities::GetBytes("AB")), "4142");
}

// The text has 19 digits, padded with zeros on the left. Eight 0xff bytes are
// 18446744073709551615, and less 10^19 that leaves 8446744073709551615. The bytes 1 to 8 read as
// 0x0807060504030201, which is 578437695752307201, 18 digits, so one zero goes in front.
TEST(AuthorityTest, NonceIsTheLittleEndianNumberModuloTenToTheNineteen) {
  struct Case {
    std::array<std::uint8_t, 8> bytes;
    const char* want;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 0, 0, 0, 0}, "0000000000000000001"},
      {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, "8446744073709551615"},
      // 10^19 = 0x8AC7230489E80000
      {{0x00, 0x00, 0xE8, 0x89, 0x04, 0x23, 0xC7, 0x8A}, "0000000000000000000"},
      {{1, 2, 3, 4, 5, 6, 7, 8}, "0578437695752307201"},
  };
  for (const auto& c : cases) EXPECT_EQ(Authority::NonceText(c.bytes), c.want);
}

// The message name "Any" does not show in the envelope: ApiTest gets the same fixture text from
// Utils_GetTime. An absent session and an empty one are checked against separate fixtures,
// although both add nothing to the signature.
TEST(AuthorityTest, EnvelopesMatchTheGoldenFiles) {
  struct Case {
    std::optional<std::string> session;
    std::string data;
    const char* fixture;
  };
  const Case cases[] = {
      {std::nullopt, "{}", "envelope_anonymous_time.json"},
      {"S3SSION", "{}", "envelope_session_time.json"},
      {"", "{}", "envelope_empty_session_time.json"},
      {"S3SSION", R"({"filename":"Profile.Save","owner":"acc1","includeBody":false})",
       "envelope_session_storage_load.json"},
  };
  for (const auto& c : cases) {
    Authority a = MakeAuthority(c.session);
    const auto request = a.Authorise(Message("Any", "/utility/time", c.data));
    EXPECT_EQ(Authority::WritePayload(request.payload), Fixture(c.fixture)) << c.fixture;
  }
}

TEST(AuthorityTest, UrlIsTheHostFollowedDirectlyByThePath) {
  Authority a = MakeAuthority(std::nullopt);
  EXPECT_EQ(a.Authorise(Message("Utils_GetTime", "/utility/time", "{}")).Url, "https://h/utility/time");
  Authority slash = MakeAuthority(std::nullopt, "https://h/");
  EXPECT_EQ(slash.Authorise(Message("x", "/p", "{}")).Url, "https://h//p") << "nothing inserted or removed";
}

TEST(AuthorityTest, EachRequestDrawsAFreshNonce) {
  Authority a(std::nullopt, kDevice, "https://h", kAppId, kSkuId, kTestSecret);
  int n = 0;
  // A nonce source must fill all eight bytes. Byte 0 is the lowest, so the counter shows up
  // directly as ...1 and ...2. The lambda holds n by reference, so the authority may be used just
  // while n is in scope.
  a.SetNonceSource([&n](std::span<std::uint8_t, 8> out) {
    for (auto& b : out) b = 0;
    out[0] = static_cast<std::uint8_t>(++n);
  });
  EXPECT_EQ(a.Authorise(Message("x", "/p", "{}")).payload.Nonce, "0000000000000000001");
  EXPECT_EQ(a.Authorise(Message("x", "/p", "{}")).payload.Nonce, "0000000000000000002");
  // The real source: two draws differ (a 1 in 10^19 chance of a false failure).
  Authority secure(std::nullopt, kDevice, "https://h", kAppId, kSkuId, kTestSecret);
  EXPECT_NE(secure.Authorise(Message("x", "/p", "{}")).payload.Nonce, secure.Authorise(Message("x", "/p", "{}")).payload.Nonce);
}

TEST(AuthorityTest, DataTextIsEscapedInTheEnvelopeButSignedAsIs) {
  struct Case {
    std::string data;
    std::string written;  // the "data" member as it appears in the envelope
    std::string signedAs;
  };
  const Case cases[] = {
      {"{\"a\":\"q\\\"\"}", R"("{\"a\":\"q\\\"\"}")", "{\"a\":\"q\\\"\"}"},
      {"tab\tnl\ncr\rbs\bff\f", R"("tab\tnl\ncr\rbs\bff\f")", "tab\tnl\ncr\rbs\bff\f"},
      {std::string("c\x01\x1f", 3), R"("c\u0001\u001f")", std::string("c\x01\x1f", 3)},
      {"a/b \xC3\xA9 \xE2\x82\xAC", "\"a/b \xC3\xA9 \xE2\x82\xAC\"", "a/b \xC3\xA9 \xE2\x82\xAC"},
      // A malformed byte becomes U+FFFD before signing, so the service checks what it got.
      {"x\xFFy", "\"x\xEF\xBF\xBDy\"", "x\xEF\xBF\xBDy"},
      {"\xC3", "\"\xEF\xBF\xBD\"", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    Authority a = MakeAuthority(std::nullopt);
    const auto request = a.Authorise(Message("x", "/p", c.data));
    const std::string envelope = Authority::WritePayload(request.payload);
    // The opening {"data": is 8 characters long, so the written value starts at offset 8.
    EXPECT_EQ(envelope.substr(8, c.written.size()), c.written) << envelope;
    EXPECT_EQ(request.payload.Sig, HashUtilities::HexMD5(kTestSecret + c.signedAs + "0000000000000000001"));
  }
}

TEST(AuthorityTest, AbsentDataIsWrittenAsNullAndSignedAsEmptyText) {
  Authority a = MakeAuthority(std::nullopt);
  const auto request = a.Authorise(Message("x", "/p", std::nullopt));
  // 13 characters are the 8 of the opening, the 4 of null and the comma. The comma shows that null
  // is the whole value and not the start of a longer one.
  EXPECT_EQ(Authority::WritePayload(request.payload).substr(0, 13), "{\"data\":null,");
  EXPECT_EQ(request.payload.Sig, HashUtilities::HexMD5(std::string(kTestSecret) + "0000000000000000001"));
}

// The account takes device, host, ids and secret from the master but keeps a session of its own,
// and the master stays without one. The nonce is fixed again on the account because the expected
// digest depends on it.
TEST(AuthorityTest, AccountAuthorityCopiesTheMasterButSignsWithItsSession) {
  Authority master = MakeAuthority(std::nullopt);
  Authority account("S3SSION", master);
  FixNonce(account);
  EXPECT_EQ(account.Authorise(Message("x", "/utility/time", "{}")).payload.Sig, "b33b178eea2ad8fc71f3ecd6fa8a8b37");
  EXPECT_EQ(account.NoVantuID(), kDevice);
  EXPECT_EQ(account.Host(), "https://h");
  EXPECT_FALSE(master.Session().has_value());
  // A session copied in later is signed as sent: malformed bytes as U+FFFD.
  master.SetSession(std::string("S\xFF"));
  EXPECT_EQ(master.Session(), "S\xEF\xBF\xBD");
}

// The replacement goes byte by byte, not sequence by sequence: the two-byte overlong form gives
// two U+FFFD and the three-byte surrogate gives three. F4 90 80 80 would decode to 0x110000, just
// past the last code point 0x10FFFF, so it is invalid too.
TEST(JsonTextTest, ValidUtf8IsKeptAndEveryMalformedByteReplaced) {
  EXPECT_EQ(Tessaro::SanitiseUtf8("plain \xF0\x9F\x98\x80"), "plain \xF0\x9F\x98\x80");
  EXPECT_EQ(Tessaro::SanitiseUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "overlong form";
  EXPECT_EQ(Tessaro::SanitiseUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "surrogate";
  EXPECT_FALSE(Tessaro::IsValidUtf8("\xF4\x90\x80\x80"));
}

}  // namespace

// The bytes of the container: header layout, plain and encrypted content parts, and files made by
// an independent script (tests/fixtures/saves/make_save_fixtures.py).
#include <array>
#include <cstring>

#include "engine/crypto/CryptographicException.h"
#include "engine/io/IOExceptions.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ZlibStream.h"
#include "src/player/files/FileErrors.h"
#include "src/player/files/FileReader.h"
#include "src/player/files/FileWriter.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/files/StreamExtensions.h"
#include "tests/player/files/SaveTestSupport.h"

namespace SaveTests {
namespace {

using namespace Tessaro::Players::Files;
using engine::io::MemoryStream;
using Quorbit::DateTime;
using Quorbit::DateTimeKind;
using Quorbit::Guid;

using SaveHeader = SaveTest;
using SaveContent = SaveTest;

// Pins the save container down to its bytes, so that existing files stay readable. A file is a
// 44-byte header followed by a content part: JSON after a byte order mark, compressed with zlib
// and, when a password generator is given, encrypted with a salt in front. The tests write through
// memory streams, compare or damage the bytes, and read them back. The last tests fix the rules
// for choosing a password version and the password texts themselves.
const Guid kGuid = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");

// The two dates differ in each component, so a reader or writer that swapped them would be caught.
// Both are UTC, which also shows in the top bits of the stored values.
FileHeader SampleHeader() {
  FileHeader h;
  h.SaveCount = 3;
  h.Guid = kGuid;
  h.DateCreated = DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
  h.DateModified = DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc);
  return h;
}

// Lowest byte first, whatever the byte order of the machine: 0x0102 gives 02 01 and then six zero
// bytes.
Bytes Le64(std::uint64_t v) {
  Bytes b(8);
  for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  return b;
}

// The content part of `json` written by the given generator (nullptr: plain).
Bytes WriteContent(std::string_view json, std::shared_ptr<const PasswordGenerator> generator) {
  auto sink = std::make_unique<MemoryStream>();
  // The writer takes ownership of the stream, so this plain pointer is valid only as long as the
  // writer keeps it.
  MemoryStream* raw = sink.get();
  auto writer = StreamExtensions::CreateFileWriter(std::move(sink), std::move(generator));
  writer->WriteFileContentText(json);
  // Copied before Dispose, after which the stream behind the pointer may be gone. The content is
  // already complete once WriteFileContentText returns.
  Bytes out = raw->Data();
  writer->Dispose();
  return out;
}

// Expects the content part alone, as WriteContent makes it. For a whole file the header has to be
// read first from the same reader.
std::string ReadContent(const Bytes& part, std::shared_ptr<const PasswordGenerator> generator) {
  auto reader = StreamExtensions::CreateFileReader(std::make_unique<MemoryStream>(part), std::move(generator));
  return reader->ReadFileContentText();
}

TEST_F(SaveHeader, WritesTheFixedLayout) {
  auto sink = std::make_unique<MemoryStream>();
  MemoryStream* raw = sink.get();
  UnEncryptedFileWriter writer(std::move(sink));
  writer.WriteFileFormat(FileFormatV1(SampleHeader()));
  const Bytes& bytes = raw->Data();
  // 4 bytes of version, 4 of length, then 36 of header: the save count (4), the Guid (16) and two
  // dates (8 each).
  ASSERT_EQ(bytes.size(), 44u);
  // The length field is 0x24, which is 36, so it does not count itself or the version. The first
  // three groups of the Guid are stored lowest byte first, 00112233 as 33 22 11 00, and its last
  // eight bytes in the order they are written.
  const Bytes front = {0x01, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x33, 0x22,
                       0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 28), front);
  // The added constant is bit 62. The ticks of a date stay below it, so the sum is the tick count
  // with the UTC mark set above it.
  const std::int64_t created = DateTime(2024, 1, 2, 3, 4, 5).Ticks() + 0x4000000000000000LL;
  EXPECT_EQ(Bytes(bytes.begin() + 28, bytes.begin() + 36), Le64(static_cast<std::uint64_t>(created)));
  // Byte 43 is the highest byte of the second date, and shifting by 6 leaves its top two bits.
  EXPECT_EQ(bytes[43] >> 6, 1) << "kind bits 01 (UTC)";

  UnEncryptedFileReader reader(std::make_unique<MemoryStream>(bytes));
  const FileHeader back = reader.ReadFileFormat().ToFileHeader();
  EXPECT_EQ(back.SaveCount, 3);
  EXPECT_EQ(back.Guid, kGuid);
  EXPECT_EQ(back.DateCreated, SampleHeader().DateCreated);
  EXPECT_EQ(back.DateCreated->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(back.DateModified, SampleHeader().DateModified);
}

TEST_F(SaveHeader, ReadsOtherVersionsAndLengths) {
  Bytes v1;
  {
    auto sink = std::make_unique<MemoryStream>();
    MemoryStream* raw = sink.get();
    UnEncryptedFileWriter w(std::move(sink));
    w.WriteFileFormat(FileFormatV1(SampleHeader()));
    v1 = raw->Data();
  }
  // Makes a variant of a good file by overwriting the version at offset 0 and the length at offset
  // 4, with the header fields left as they were.
  const auto withLength = [&](std::int32_t version, std::int32_t length, std::size_t extra) {
    Bytes b = v1;
    std::memcpy(b.data(), &version, 4);
    std::memcpy(b.data() + 4, &length, 4);
    b.insert(b.end(), extra, 0xEE);  // surplus header bytes
    b.push_back(0x5A);               // first content byte
    return b;
  };
  // A length above 36 makes the reader skip the surplus, 48 - 36 = 12 bytes here. Lengths of 8 and
  // -100 are too small for the fields, and the reader still takes the full 36 bytes. A version
  // other than 1 is read with the same layout.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"version 7", withLength(7, 36, 0)},
      {"longer header skipped", withLength(1, 36 + 12, 12)},
      {"shorter length ignored", withLength(1, 8, 0)},
      {"negative length ignored", withLength(1, -100, 0)},
  };
  for (const auto& c : cases) {
    UnEncryptedFileReader reader(std::make_unique<MemoryStream>(c.bytes));
    const FileHeader h = reader.ReadFileFormat().ToFileHeader();
    EXPECT_EQ(h.SaveCount, 3) << c.name;
    EXPECT_EQ(h.Guid, kGuid) << c.name;
    EXPECT_EQ(reader.BaseReader().ReadByte(), 0x5A) << c.name << ": content starts after the header";
  }
}

TEST_F(SaveHeader, ShortOrDamagedHeadersFail) {
  Bytes good;
  {
    auto sink = std::make_unique<MemoryStream>();
    MemoryStream* raw = sink.get();
    UnEncryptedFileWriter w(std::move(sink));
    w.WriteFileFormat(FileFormatV1(SampleHeader()));
    good = raw->Data();
  }
  // The cuts fall before the version, inside it, right after the length, inside the Guid and one
  // byte before the end.
  for (std::size_t n : {0u, 3u, 8u, 20u, 43u}) {
    UnEncryptedFileReader reader(std::make_unique<MemoryStream>(Bytes(good.begin(), good.begin() + static_cast<long>(n))));
    EXPECT_THROW(reader.ReadFileFormat(), engine::io::EndOfStreamException) << n;
  }
  Bytes badDate = good;
  // Bytes 28 to 35 are the creation date. No byte is missing, so this must be reported as damage
  // and not as the end of the stream.
  for (int i = 28; i < 36; ++i) badDate[static_cast<std::size_t>(i)] = 0xFF;
  UnEncryptedFileReader reader(std::make_unique<MemoryStream>(badDate));
  EXPECT_THROW(reader.ReadFileFormat(), DamagedFileException);
  // A format object made without a header has nothing to write, which counts as a mistake in the
  // calling code and not as a damaged file.
  EXPECT_THROW(FileFormatV1().ToBytes(), std::logic_error);
}

TEST_F(SaveContent, PlainPartIsZlibOfBomAndJson) {
  const std::string json = R"({"items":[1,2,3],"level":12,"name":"Ada"})";
  const Bytes part = WriteContent(json, nullptr);
  ASSERT_GE(part.size(), 2u);
  // 0x78 0x5E is a zlib stream header. Read as one number it is 30814, a multiple of 31 as zlib
  // demands.
  EXPECT_EQ(part[0], 0x78);
  EXPECT_EQ(part[1], 0x5E);
  MemoryStream in(part);
  engine::io::InflateStream inflate(in, 2048, 1 << 20, false);
  const Bytes text = inflate.ReadToEnd(1 << 20);
  ASSERT_GE(text.size(), 3u);
  // The UTF-8 byte order mark is inside the compressed data, so it shows up only after inflating.
  EXPECT_EQ(Bytes(text.begin(), text.begin() + 3), (Bytes{0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(std::string(text.begin() + 3, text.end()), json);
  EXPECT_EQ(ReadContent(part, nullptr), json);
}

TEST_F(SaveContent, PasswordVersionFieldAndSalt) {
  // Replaces the random salt by the bytes 0, 1, 2 and so on, which lets the checks below find
  // where the salt begins and ends.
  FixedSalt();
  auto three = std::make_shared<PlayerSavePasswordGenerator>();
  const Bytes v2 = WriteContent("{}", three);
  // The version field takes 8 bytes, lowest first, and holds 2 as the latest of three versions.
  // The 24 salt bytes follow at offsets 8 to 31.
  EXPECT_EQ(Bytes(v2.begin(), v2.begin() + 8), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(v2[8], 0x00);
  EXPECT_EQ(v2[8 + 23], 23) << "the salt follows the field";
  EXPECT_EQ(ReadContent(v2, three), "{}");

  auto lowered = std::make_shared<PlayerSavePasswordGenerator>();
  lowered->SetLatestVersion(0);
  const auto one = std::make_shared<PasswordGenerator>(std::string("one password"));
  // Two ways to reach version 0: a generator lowered to it, and one with a single password. In
  // both cases the field is left out and the part starts with the salt.
  for (const auto& generator : {std::shared_ptr<const PasswordGenerator>(lowered), std::shared_ptr<const PasswordGenerator>(one)}) {
    const Bytes v0 = WriteContent("{}", generator);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(v0[static_cast<std::size_t>(i)], i) << "no version field, salt first";
    EXPECT_EQ(ReadContent(v0, generator), "{}");
  }
  // Version 0 files stay readable by the three-version generator.
  EXPECT_EQ(ReadContent(WriteContent("{}", lowered), three), "{}");
}

TEST_F(SaveContent, UnknownVersionWrongPasswordAndDamage) {
  auto three = std::make_shared<PlayerSavePasswordGenerator>();
  // Long enough for several cipher blocks, so that damage in the middle and damage in the last
  // block are separate cases.
  const Bytes good = WriteContent(R"({"name":"a long enough text to fill several blocks of cipher"})", three);

  Bytes v3 = good;
  // The lowest byte of the version field. The generator knows versions 0 to 2, so 3 is refused
  // with an error of its own that names the number.
  v3[0] = 3;
  try {
    ReadContent(v3, three);
    ADD_FAILURE() << "version 3 read";
  } catch (const UnknownPasswordVersionException& e) {
    EXPECT_STREQ(e.what(), "unknown password version 3");
  }

  // Three versions here as well, so that version 2 exists and the failure comes from the password
  // itself, not from an unknown version.
  const auto wrong = std::make_shared<PasswordGenerator>(std::vector<PasswordGenerator::Version>{
      [] { return std::string("a"); }, [] { return std::string("b"); }, [] { return std::string("c"); }});
  Bytes saltFlipped = good;
  saltFlipped[8 + 5] ^= 0x01;
  Bytes cipherFlipped = good;
  // The cipher text begins at 32, after 8 bytes of field and 24 of salt, so offset 40 lies inside
  // it.
  cipherFlipped[40] ^= 0x80;
  Bytes lastFlipped = good;
  lastFlipped.back() ^= 0x01;
  const struct {
    const char* name;
    Bytes part;
    std::shared_ptr<const PasswordGenerator> generator;
  } cases[] = {
      {"wrong password", good, wrong},
      {"flipped salt", saltFlipped, three},
      {"flipped ciphertext", cipherFlipped, three},
      {"flipped last block", lastFlipped, three},
      {"cut mid-block", Bytes(good.begin(), good.end() - 5), three},
      {"salt only", Bytes(good.begin(), good.begin() + 32), three},
      {"cut in the salt", Bytes(good.begin(), good.begin() + 20), three},
      {"empty", {}, three},
      {"plain reader on cipher", good, nullptr},
  };
  // Three kinds of error are accepted, because a wrong key may be noticed while decrypting or only
  // when the result does not inflate, and a short part simply runs out. Reading without an error,
  // or with another type, fails the case.
  for (const auto& c : cases) {
    try {
      ReadContent(c.part, c.generator);
      ADD_FAILURE() << c.name << " read";
    } catch (const engine::crypto::CryptographicException&) {
    } catch (const engine::io::ZlibException&) {
    } catch (const engine::io::EndOfStreamException&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": unexpected " << e.what();
    }
  }
}

// FixedSalt is not called here, so equal text has to give different bytes, while both still read
// back the same.
TEST_F(SaveContent, EachSaveDrawsAFreshSalt) {
  auto three = std::make_shared<PlayerSavePasswordGenerator>();
  const Bytes a = WriteContent(R"({"level":1})", three);
  const Bytes b = WriteContent(R"({"level":1})", three);
  EXPECT_NE(a, b);
  EXPECT_EQ(ReadContent(a, three), ReadContent(b, three));
}

TEST_F(SaveContent, OpensTheIndependentlyMadeFixtures) {
  const fs::path dir = fs::path(QUORBIT_FIXTURES_DIR) / "saves";
  auto three = std::make_shared<PlayerSavePasswordGenerator>();
  const std::string json = R"({"items":[1,2,3],"level":12,"name":"Ada"})";
  // The file without a byte order mark shows that the reader treats the mark as optional, although
  // the writer puts it in.
  const struct {
    const char* file;
    bool encrypted;
  } cases[] = {{"plain.save", false}, {"plain-nobom.save", false}, {"encrypted-v0.save", true},
               {"encrypted-v1.save", true}, {"encrypted-v2.save", true}};
  for (const auto& c : cases) {
    const Bytes bytes = ReadBytes(dir / c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    auto reader = StreamExtensions::CreateFileReader(std::make_unique<MemoryStream>(bytes),
                                                     c.encrypted ? std::shared_ptr<const PasswordGenerator>(three) : nullptr);
    // The header must be read before the content, because both come from one stream and the
    // content starts where the header ends.
    const FileHeader h = reader->ReadFileFormat().ToFileHeader();
    EXPECT_EQ(h.SaveCount, 3) << c.file;
    EXPECT_EQ(h.Guid, kGuid) << c.file;
    EXPECT_EQ(h.DateModified, SampleHeader().DateModified) << c.file;
    EXPECT_EQ(reader->ReadFileContentText(), json) << c.file;
  }
  // With the same salt our writer makes the script's bytes exactly.
  FixedSalt();
  const Bytes ours = WriteContent(json, three);
  const Bytes theirs = ReadBytes(dir / "encrypted-v2.save");
  // The first 44 bytes of the stored file are its header, which WriteContent does not produce.
  // Equality of the rest depends on the compressed bytes as well as on the key and the salt, so a
  // change of compression settings would show here too.
  EXPECT_EQ(ours, Bytes(theirs.begin() + 44, theirs.end()));
}

TEST(PasswordGenerator, ArgumentsAndVersions) {
  using V = PasswordGenerator::Version;
  // Turns an exception into its text. The checks with rfind at position 0 compare just the
  // beginning, leaving room for more text after it.
  const auto message = [](auto&& make) {
    try {
      make();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { PasswordGenerator g(std::nullopt); }).rfind("versions can't be null", 0), 0u);
  EXPECT_EQ(message([] { PasswordGenerator g(std::vector<V>{}); }).rfind("versions can't be zero length", 0), 0u);
  PasswordGenerator g(std::vector<V>{[] { return std::string("zero"); }, [] { return std::string("one"); }});
  // The latest version starts as the index of the last password, so two passwords give 1.
  EXPECT_EQ(g.LatestVersion(), 1);
  EXPECT_EQ(message([&] { g.SetLatestVersion(-1); }).rfind("version can't be less than zero", 0), 0u);
  g.SetLatestVersion(255);  // accepted, capped when used
  // 255 is capped to the highest version there is, 1. GetPassword does not cap: asking it for
  // version 2 below throws.
  EXPECT_EQ(g.GetLatestPassword().Version, 1);
  EXPECT_EQ(g.GetLatestPassword().Value, "one");
  g.SetLatestVersion(0);
  EXPECT_EQ(g.GetLatestPassword().Value, "zero");
  // Version 1 can still be read after the latest was lowered to 0; the setting affects which
  // password is used for writing, not which ones are known.
  EXPECT_EQ(g.GetPassword(1), "one");
  EXPECT_EQ(message([&] { g.GetPassword(2); }), "unknown password version 2");
}

// These texts are frozen: every save file written with them depends on them.
TEST(PasswordGenerator, PlayerSavePasswordsAreFrozen) {
  // Literal texts and not computed ones, so that a change in the generator cannot change the
  // expected values along with it.
  const struct {
    std::int32_t keyId;
    const char* v0;
    const char* v1;
    const char* v2;
  } vectors[] = {
      {7777, "01/01/1970 02:09:37", "07/30/1992 03:01:37", "583292756"},
      {1, "01/01/1970 00:00:01", "02/26/2014 15:16:01", "1218345140"},
  };
  for (const auto& v : vectors) {
    PlayerSavePasswordGenerator g(v.keyId);
    EXPECT_EQ(g.GetPassword(0), v.v0);
    EXPECT_EQ(g.GetPassword(1), v.v1);
    EXPECT_EQ(g.GetPassword(2), v.v2);
    EXPECT_EQ(g.LatestVersion(), 2);
  }
  // Without an argument the generator gives the same text as key 7777 in the table above.
  EXPECT_EQ(PlayerSavePasswordGenerator().GetPassword(2), "583292756");
  // Zero and both ends of the 32-bit range must still give well-formed texts. The smallest value
  // is written as a subtraction because 2147483648 does not fit a 32-bit int before the minus sign
  // is applied.
  for (std::int32_t id : {0, -1, 2147483647, -2147483647 - 1}) {
    PlayerSavePasswordGenerator g(id);
    // A date and time such as "01/01/1970 00:00:01" takes 19 characters: 10 for the date, a space
    // and 8 for the time. A result outside the four-digit years would change that length.
    EXPECT_EQ(g.GetPassword(0).size(), 19u) << id;
    EXPECT_EQ(g.GetPassword(1).size(), 19u) << id;
    const std::string v2 = g.GetPassword(2);
    // 11 characters is the longest a 32-bit number can be in decimal, as in -2147483648.
    EXPECT_TRUE(!v2.empty() && v2.size() <= 11) << id;
  }
}

}  // namespace
}  // namespace SaveTests

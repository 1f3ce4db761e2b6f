// Reading bundle archives: what is taken and what fails the bundle.
#include <gtest/gtest.h>

#include "src/assets/bundles/BundleArchive.h"
#include "tests/assets/bundles/BundleTestSupport.h"

namespace {

using bundle_test::Tar;
using bundle_test::TarEntry;
using Quorbit::ReadBundleArchive;

TEST(BundleArchive, TakesRegularFilesAtRelativePaths) {
  // A long path split into the ustar prefix.
  std::string longEntry = TarEntry("file.txt", "deep");
  const std::string prefix = "a/b";
  // Offset 345 is the ustar prefix field; a reader joins it to the name with a slash, giving
  // "a/b/file.txt".
  longEntry.replace(345, prefix.size(), prefix);
  // The prefix changed the header, so its checksum is computed again, with the checksum field
  // itself counted as eight spaces.
  longEntry.replace(148, 8, "        ");
  unsigned sum = 0;
  for (int i = 0; i < 512; ++i) sum += static_cast<unsigned char>(longEntry[i]);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06o", sum);
  longEntry.replace(148, 7, std::string(buf, 6) + '\0');

  // Five entries give three files, because folders are not reported. The 700 bytes fill one block
  // and 188 bytes of the next, so 324 bytes of padding must be cut off.
  const auto files = ReadBundleArchive(
      Tar({TarEntry("./", "", '5'), TarEntry("./Levels/", "", '5'), TarEntry("./Levels/one.json", std::string(700, 'j')),
           TarEntry("empty", ""), longEntry}));
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].path, "Levels/one.json");
  EXPECT_EQ(files[0].data, std::string(700, 'j'));
  EXPECT_EQ(files[1].path, "empty");
  EXPECT_EQ(files[1].data, "");
  EXPECT_EQ(files[2].path, "a/b/file.txt");
  EXPECT_EQ(files[2].data, "deep");
  EXPECT_TRUE(ReadBundleArchive("").empty());
}

TEST(BundleArchive, RefusesWhatCouldLeaveTheBundleOrIsNotPlainData) {
  std::string badSum = TarEntry("a.txt", "x");
  // The name changes after its checksum was written, so the byte sum is now one too high for the
  // stored value.
  badSum[0] = 'b';
  // The cut leaves the 512-byte header and 988 of the 2000 bytes that it announces.
  std::string truncated = Tar({TarEntry("a.txt", std::string(2000, 'x'))}).substr(0, 1500);
  struct Case {
    const char* what;
    std::string archive;
  } cases[] = {
      {"climbing", Tar({TarEntry("../x", "1")})},
      {"climbing inside", Tar({TarEntry("a/../../x", "1")})},
      {"absolute", Tar({TarEntry("/etc/x", "1")})},
      {"backslash", Tar({TarEntry("a\\..\\x", "1")})},
      {"symbolic link", Tar({TarEntry("l", "", '2', "/etc")})},
      {"hard link", Tar({TarEntry("l", "", '1', "a")})},
      {"device", Tar({TarEntry("d", "", '3')})},
      {"extended header", Tar({TarEntry("pax", "", 'x')})},
      {"long name record", Tar({TarEntry("././@LongLink", "", 'L')})},
      {"climbing folder", Tar({TarEntry("../d/", "", '5')})},
      {"duplicate", Tar({TarEntry("a", "1"), TarEntry("a", "2")})},
      {"checksum", badSum + std::string(1024, '\0')},
      {"truncated data", truncated},
      {"truncated header", std::string(100, 'x')},
  };
  // Apart from the last three cases the archives are well formed with valid checksums, so the
  // refusal must come from the path, the type or the repeated name.
  for (const auto& c : cases) EXPECT_THROW(ReadBundleArchive(c.archive), Quorbit::BundleFormatException) << c.what;
}

}  // namespace

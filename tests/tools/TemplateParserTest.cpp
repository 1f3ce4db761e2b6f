// The template parser over tiny sheets written by the test.
#include <gtest/gtest.h>
#include <zlib.h>

#include "AuthoringTestSupport.h"
#include "src/tools/authoring/LayoutTemplateParser.h"

namespace QuorbitTest {
namespace {

using Quorbit::LayoutTemplateParser;
using Quorbit::LayoutTemplatePtr;
using Quorbit::TemplateDatabase;

// Each test writes its sheets and an index as project files and loads them through the one parser,
// whose fields, such as skippedSheets, are then read directly. The log capture lives as long as
// the fixture, so it also holds the lines of earlier loads in the same test; tests that load twice
// and need only the second load's lines open a capture of their own.
class TemplateParserTest : public AuthoringProject {
 protected:
  // Writes one sheet and an index naming only that sheet. A second call in the same test therefore
  // loads just the newest sheet, even when earlier ones are still on disk. The legend adds or
  // replaces colours for the characters used in the rows.
  std::shared_ptr<TemplateDatabase> Parse(const std::string& name, const std::vector<std::string>& rows,
                                          const std::map<char, engine::Color32>& legend = {}) {
    WriteSheet(name, rows, legend);
    WriteIndex({name});
    return parser.Load();
  }
  // The predicate accepts every template, so the result is the whole database. Tests index into it
  // by position and rely on templates of one sheet coming out from top to bottom.
  Quorbit::TemplateList All(const TemplateDatabase& db) const {
    Quorbit::TemplateList out;
    db.SelectTemplates([](const Quorbit::LayoutTemplate&) { return true; }, out);
    return out;
  }
  LayoutTemplateParser parser;
  engine::ScopedLogCapture log;
};

TEST_F(TemplateParserTest, RangesFollowDividersOnly) {
  // Each range is written as first and last row, both inclusive. In the last case the divider in
  // row 1 closes {0, 0}, the one in row 2 closes a range that would start at row 2 and so ends at
  // row 1, and the one in row 4 closes {3, 3}. A height is last - first + 1, which makes {2, 1}
  // zero rows high.
  struct Case {
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {
      {{"00", "==", "11"}, {{0, 0}}},                  // the last template has no divider: lost
      {{"00", "11"}, {}},                               // no divider below row 0
      {{"=0", "11", "=="}, {{0, 1}}},                   // a divider colour in row 0 is an ordinary row
      {{"00", "==", "==", "11", "=="}, {{0, 0}, {2, 1}, {3, 3}}},  // two dividers: a height-0 template
  };
  for (const auto& c : cases) {
    std::vector<engine::Color32> pixels;
    // Flattens the rows into one array, first row first. The width passed below is 2, so each row
    // must hold exactly two characters.
    for (const auto& r : c.rows)
      for (char ch : r) pixels.push_back(Pixel(ch, {}));
    std::vector<Quorbit::Range> ranges;
    LayoutTemplateParser::GetTemplateRanges(pixels, 2, static_cast<int>(c.rows.size()), ranges);
    // Stops the test on a wrong count; the loop below would otherwise read past the end of the
    // expected list.
    ASSERT_EQ(ranges.size(), c.ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i].first, c.ranges[i].first);
      EXPECT_EQ(ranges[i].last, c.ranges[i].second);
    }
  }
}

TEST_F(TemplateParserTest, SheetWithoutDividerIsLoggedAndSkipped) {
  auto db = Parse("plain__geometrical", {"00", "11"});
  // The load still returns a usable database; the sheet merely adds nothing to it.
  EXPECT_TRUE(All(*db).empty());
  EXPECT_TRUE(log.sink().Contains("No ranges in template: plain__geometrical"));
}

TEST_F(TemplateParserTest, HeightZeroTemplateHasNoCellsAndNaNCoverage) {
  auto db = Parse("s__geometrical", {"00", "==", "=="});
  auto all = All(*db);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->height, 0);
  EXPECT_TRUE(all[1]->cells.empty());
  // NaN is unequal even to itself, so an equality check could never pass here.
  EXPECT_TRUE(std::isnan(all[1]->metaData.analysisData.totalCoverage));
  // With no cell to block them, both columns of the two-wide sheet count as fully open.
  EXPECT_EQ(all[1]->metaData.analysisData.totalFullyOpenColumns, 2);
}

TEST_F(TemplateParserTest, CellGrammarIsExactOnAllFourChannels) {
  const std::map<char, engine::Color32> legend = {
      {'a', {120, 120, 120, 250}},                      // grey, alpha 250: empty
      {'b', {120, 120, 120, 251}},                      // grey, alpha 251: target
      {'c', {0x2A, 0x98, 0xE0, 254}},                   // the blue legend colour, alpha 254: empty
      {'d', {0x2A, 0x98, 0xE0, 255}},                   // blue: forced type
  };
  // The single row holds one cell per character, so the index into cells is the character's
  // position: 'a' is 0 and 'L' is 10. The divider row must be as wide as the cell row, eleven
  // characters.
  auto db = Parse("s__geometrical", {"abcdRCkog!L", "==========="}, legend);
  auto t = All(*db).at(0);
  const auto& cells = t->cells;
  // The pair brackets the alpha limit: one step from 250 to 251 turns an empty cell into a target.
  EXPECT_FALSE(cells[0].validForPomble);
  EXPECT_TRUE(cells[1].validForPomble);
  EXPECT_EQ(cells[2].forcePombleType, Quorbit::PombleType::None);
  EXPECT_FALSE(cells[2].validForPomble);
  EXPECT_EQ(cells[3].forcePombleType, Quorbit::PombleType::Blue);
  // A forced type does not make a cell a target: the two properties are separate.
  EXPECT_FALSE(cells[3].validForPomble);
  EXPECT_TRUE(cells[4].validForPomble && cells[4].forceRegen);
  EXPECT_TRUE(cells[5].validForPomble && cells[5].forceCamo);
  EXPECT_TRUE(cells[6].isKey);
  EXPECT_TRUE(t->containsLockAndKey);
  EXPECT_TRUE(cells[7].isObstacle);
  EXPECT_TRUE(cells[8].isGenericBlockingElement);
  EXPECT_EQ(cells[9].forcePombleType, Quorbit::PombleType::Red);
  EXPECT_EQ(cells[10].forcePombleType, Quorbit::PombleType::Powerup);
  // Agrees with the three targets checked above, b, R and C.
  EXPECT_EQ(t->totalRedererInTemplate, 3);
  EXPECT_TRUE(t->hasForcedPombleTypes);
  // The three types are Blue from 'd', Red from '!' and Powerup from 'L'.
  EXPECT_EQ(t->forcedPombleTypes.size(), 3u);
  EXPECT_TRUE(log.sink().Contains("Template contains 1 keys"));
}

TEST_F(TemplateParserTest, SheetNamesGiveTagsAndDifficulties) {
  struct Case {
    std::string name;
    // A name without tags gives no value at all, which differs from an empty list. Only the part
    // between the first and second double underscore counts, so s__a__b yields a and not b, and
    // the extra underscore in s___a_b__1 adds no empty tag.
    std::optional<std::vector<std::string>> tags;
  } cases[] = {
      {"s__geometrical__2", std::vector<std::string>{"geometrical"}},
      {"s__hard_geometrical", std::vector<std::string>{"hard", "geometrical"}},
      {"s__a__b", std::vector<std::string>{"a"}},
      {"s___a_b__1", std::vector<std::string>{"a", "b"}},
      {"plain", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutTemplateParser::ParseTags(c.name), c.tags) << c.name;

  WriteSheet("s__geometrical__2", {"0", "="});
  WriteSheet("s__hard_geometrical", {"0", "="});
  WriteSheet("plain", {"0", "="});
  WriteIndex({"s__geometrical__2", "s__hard_geometrical", "plain"});
  auto db = parser.Load();
  // The lookup returns a pointer that is null when nothing is filed under the pair, so it is
  // checked before use. The hard list holds both tagged sheets, while the medium one holds a
  // single sheet.
  const auto* medium = db->GetTemplatesByTag("medium", "geometrical");
  ASSERT_NE(medium, nullptr);
  EXPECT_EQ(medium->size(), 1u);
  const auto* hard = db->GetTemplatesByTag("hard", "geometrical");
  ASSERT_NE(hard, nullptr);
  EXPECT_EQ(hard->size(), 2u);
  ASSERT_NE(db->GetTemplatesByTag("hard", "hard"), nullptr);
  // A sheet tagged hard is not filed under easy, so this pair has no list.
  EXPECT_EQ(db->GetTemplatesByTag("easy", "hard"), nullptr);
  EXPECT_TRUE(log.sink().Contains("No tags found plain"));
  EXPECT_EQ(db->GetTemplatesForWidth(1, false)->size(), 3u);  // untagged still filed by width
  ASSERT_EQ(db->tagInfo.size(), 3u);
  EXPECT_EQ(db->tagInfo[0].tag, "easy");
  EXPECT_EQ(db->tagInfo[0].count, 1);
  EXPECT_EQ(db->tagInfo[2].count, 2);
}

TEST_F(TemplateParserTest, IslandsBandsAndSubIslands) {
  struct Case {
    std::vector<std::string> rows;
    int islands, bands;
    // One entry per island, giving the number of differently banded parts in it. In "01" the two
    // cells touch and form one island, but their greys differ, hence {2}. In "0.0" the grey is
    // shared, so there is one band, yet each of the two islands has its own single part, hence {1,
    // 1}.
    std::vector<int> subIslands;
  } cases[] = {
      {{"0.", ".0", "=="}, 2, 1, {1, 1}},      // diagonal cells: two islands
      {{"01", "..", "=="}, 1, 2, {2}},         // two greys in one island: two sub-islands
      {{"0.0", "===" }, 2, 1, {1, 1}},         // a grey in two islands: one band
      {{"R1", "..", "=="}, 1, 2, {2}},         // force-regen without its grey: its own band
  };
  for (const auto& c : cases) {
    // Every case reuses the sheet name, so the first template in the new database is this case's.
    auto db = Parse("s__t", c.rows);
    auto t = All(*db).at(0);
    EXPECT_EQ(t->islandCount, c.islands);
    EXPECT_EQ(t->bandCount, c.bands);
    EXPECT_EQ(t->subislandCounts, c.subIslands);
  }
  // Force-regen (red 18) shares the band of grey 18 when one occurs.
  auto db = Parse("s__t", {"Ra.", "===",}, {{'a', {18, 18, 18, 255}}});
  auto t = All(*db).at(0);
  EXPECT_EQ(t->bandCount, 1);
  EXPECT_EQ(t->cells[0].bandId, t->cells[1].bandId);
}

TEST_F(TemplateParserTest, CompactAndFractalBounds) {
  std::vector<std::string> rows(6, "......");
  rows[4][3] = '0';
  rows.push_back("======");
  auto db = Parse("s__t", rows);
  // The last two numbers are last minus first, not counts: a single cell in column 3, row 4 has
  // extents 0 and 0.
  EXPECT_EQ(All(*db).at(0)->compactBounds, Geom::IntRectangle(3, 4, 0, 0));
  db = Parse("s__t", {"...", "==="});
  // A template without any target gives all zeros, the same value a lone cell at the origin would
  // give.
  EXPECT_EQ(All(*db).at(0)->compactBounds, Geom::IntRectangle(0, 0, 0, 0));
  db = Parse("s__t", {"FF.F", "FF.F", "...."});
  db = Parse("s__t", {"FF.F", "FF.F", "====",});
  auto t = All(*db).at(0);
  // The gap in column 2 splits the F cells into two regions. The left one covers columns 0 to 1
  // and rows 0 to 1, so its extents are 1 and 1; the right one is one column wide and two rows
  // high, so 0 and 1.
  ASSERT_EQ(t->fractalRegionCount, 2);
  EXPECT_EQ(t->fractalRegionBounds[0], Geom::IntRectangle(0, 0, 1, 1));
  EXPECT_EQ(t->fractalRegionBounds[1], Geom::IntRectangle(3, 0, 0, 1));
}

TEST_F(TemplateParserTest, FillStopsPastTenThousandCells) {
  for (int cells : {10000, 10001}) {
    // A capture per size keeps the message of one pass from answering for the other.
    engine::ScopedLogCapture capture;
    std::vector<std::string> rows(static_cast<std::size_t>(cells / 100 + 1), std::string(100, '0'));
    // Both sizes give 101 rows of 100 cells. For 10000 the last row is all empty; for 10001 it
    // starts with one '0', which touches the row above and so joins the same island.
    rows.back() = std::string(static_cast<std::size_t>(cells % 100), '0') + std::string(100 - cells % 100, '.');
    // Without a divider the sheet would give no template, and the size would not be tested.
    rows.push_back(std::string(100, '='));
    Parse("big__t", rows);
    EXPECT_EQ(capture.sink().Contains("Breaking out of while loop due to insanity!!"), cells > 10000) << cells;
  }
}

TEST_F(TemplateParserTest, MissingSheetIndexAndRefusedNames) {
  WriteIndex({"absent", "../escape", "a/b"});
  auto db = parser.Load();
  EXPECT_TRUE(log.sink().Contains("Failed to load template data at: Assets/DarivirOviza/Assets/Procgen/LayoutData/absent"));
  // A missing file and the two names containing path separators end up in the same list, and none
  // of them stops the load.
  EXPECT_EQ(parser.skippedSheets.size(), 3u);
  std::filesystem::remove(Sheets() / "index.json");
  engine::ScopedLogCapture again;
  db = parser.Load();
  EXPECT_TRUE(again.sink().Contains("No source files list found"));
  // The same parser has loaded an index before, so this also shows that no names linger from the
  // earlier load.
  EXPECT_TRUE(parser.SourceFileList.empty());
}

namespace {
// Appends the most significant byte first, as PNG stores its integers: 8193 is 0x2001 and becomes
// 00 00 20 01.
void Be32(std::string& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}
// The length counts the data alone, while the checksum covers the kind and the data together. The
// kind must be four characters long. An empty chunk such as IEND still gets a length of 0 and a
// checksum over its four letters.
void Chunk(std::string& out, const char* kind, const std::string& data) {
  Be32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(kind, 4) + data;
  out += body;
  Be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
// A PNG header claiming the given size and depth, with a token image-data chunk.
std::string PngHeader(std::uint32_t w, std::uint32_t h, int depth) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, w);
  Be32(ihdr, h);
  // These five bytes complete the 13 of the header: depth, colour type 6 (RGB with alpha), then
  // compression, filter and interlace methods. The brace form keeps the zero bytes as characters.
  ihdr += std::string{static_cast<char>(depth), 6, 0, 0, 0};
  Chunk(out, "IHDR", ihdr);
  // The explicit length is needed because the bytes include zeros; without it the string would end
  // at the first one.
  Chunk(out, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  Chunk(out, "IEND", "");
  return out;
}
}  // namespace

TEST_F(TemplateParserTest, BrokenSixteenBitAndHugeImagesAreSkippedLikeMissingOnes) {
  WriteText(Sheets() / "broken.png", "\x89PNG\r\n\x1a\nnot really");
  WriteText(Sheets() / "deep.png", PngHeader(2, 2, 16));
  // 8193 * 8193 is 67125249, just over the limit of 8192 * 8192 = 67108864.
  WriteText(Sheets() / "huge.png", PngHeader(8193, 8193, 8));
  WriteSheet("good__t", {"0", "="});
  WriteIndex({"broken", "deep", "huge", "good__t"});
  auto db = parser.Load();
  // The good sheet comes last in the index, so it loads only if the three failures before it did
  // not end the loop.
  EXPECT_EQ(All(*db).size(), 1u);
  ASSERT_EQ(parser.skippedSheets.size(), 3u);
  EXPECT_EQ(parser.skippedSheets[0].first, "broken");
  EXPECT_TRUE(log.sink().Contains("16 bits a channel"));
  EXPECT_TRUE(log.sink().Contains("is over 67108864 pixels"));
}

TEST_F(TemplateParserTest, MasterSheetSpansToTheLastRangeWithDividersAsCells) {
  auto db = Parse("m__tag", {"00", "==", "11", "==", "22"});
  auto master = db->GetMasterSheet("m__tag");
  ASSERT_NE(master, nullptr);
  // The dividers in rows 1 and 3 close the ranges {0, 0} and {2, 2}. The master runs from row 0 to
  // row 2, and the undivided row "22" stays out, which is also why only two bands are found.
  EXPECT_EQ(master->height, 3);
  EXPECT_EQ(master->indexWithinSourceFile, 0);
  EXPECT_EQ(master->tags, std::vector<std::string>{"tag"});
  // The sheet is two cells wide, so index 2 is the first cell of row 1.
  EXPECT_FALSE(master->cells[2].validForPomble);  // the divider row is an ordinary (empty) cell
  EXPECT_EQ(master->bandCount, 2);
  EXPECT_EQ(db->GetMasterSheet("nope"), nullptr);
  EXPECT_TRUE(log.sink().Contains("No sheet in database for name: nope"));
}

TEST_F(TemplateParserTest, ALoadBuildsAFreshDatabaseAndLeavesTheOldOneWhole) {
  auto first = Parse("s__geometrical", {"00", "=="});
  auto kept = All(*first).at(0);
  // Replaces the sheet on disk under the same name; the index is still right, so Load can be
  // called directly.
  WriteSheet("s__geometrical", {"0.", "=="});
  auto second = parser.Load();
  EXPECT_NE(first, second);
  // Compares pointers: the first database must still hold the very same template object, not an
  // equal one built anew.
  EXPECT_EQ(All(*first).at(0), kept);
  EXPECT_EQ(kept->totalRedererInTemplate, 2);
  EXPECT_EQ(All(*second).at(0)->totalRedererInTemplate, 1);
  EXPECT_TRUE(parser.ProcessList.empty());
}

TEST_F(TemplateParserTest, DebugPrintShowsIslandsAndFractalSpace) {
  auto db = Parse("s__t", {"0.F", "..F", "==="});
  auto t = All(*db).at(0);
  // A cell in an island prints the island's number, and any other cell, the fractal ones included,
  // prints a dash.
  EXPECT_EQ(LayoutTemplateParser::DebugPrintTemplate(*t), "0--\n---\n");
  // A fractal cell prints two characters, its region number and an F, so these lines are longer
  // than the sheet is wide.
  EXPECT_EQ(LayoutTemplateParser::DebugPrintFractalSpace(*t), "--0F\n--0F\n");
}

}  // namespace
}  // namespace QuorbitTest

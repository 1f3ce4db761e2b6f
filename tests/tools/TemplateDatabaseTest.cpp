// Template database, cache and analysis over templates built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "src/tools/authoring/TemplateDatabase.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

// A template from rows of '#' (target) and '.' (empty).
LayoutTemplatePtr Make(const std::vector<std::string>& rows, std::int32_t width = -1) {
  auto t = std::make_shared<LayoutTemplate>();
  t->height = static_cast<std::int32_t>(rows.size());
  // A negative width means the length of the first row. The explicit width serves templates
  // without rows, where there is nothing to measure.
  t->width = width >= 0 ? width : (rows.empty() ? 1 : static_cast<std::int32_t>(rows[0].size()));
  // Cells are stored row by row, so the cell at (x, y) has the index y * width + x.
  for (std::int32_t y = 0; y < t->height; ++y)
    for (std::int32_t x = 0; x < t->width; ++x) {
      TemplateCell c;
      c.x = x;
      c.y = y;
      // The length check comes first, so a row shorter than the width is filled up with empty
      // cells.
      c.validForPomble = x < static_cast<std::int32_t>(rows[static_cast<std::size_t>(y)].size()) &&
                         rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
      t->cells.push_back(c);
    }
  // The analysis reads the finished cells, so it comes last; a later change to the cells does not
  // reach this metadata.
  t->metaData = TemplateAnalysis::GenerateMetaData(*t);
  return t;
}

LayoutTemplatePtr OfWidth(std::int32_t w) { return Make({std::string(static_cast<std::size_t>(w), '#')}); }

TEST(TemplatesCacheTest, FindsWidthsTenToHundredTen) {
  for (auto [width, found] : {std::pair{110, true}, {10, true}, {111, false}, {9, false}}) {
    // Each width gets a new database with nothing under medium geometrical, so the fallback cannot
    // hide a width that was refused.
    TemplateDatabase db;
    db.AddToTag("hard", "pictorial", OfWidth(width));
    TemplatesCache cache(db);
    engine::ScopedLogCapture log;
    EXPECT_EQ(cache.Load("hard", "pictorial") != nullptr, found) << width;
  }
}

TEST(TemplatesCacheTest, FallsBackToMediumGeometricalOnlyForOtherTags) {
  TemplateDatabase db;
  auto geo = OfWidth(23);
  db.AddToTag("medium", "geometrical", geo);
  TemplatesCache cache(db);
  {
    engine::ScopedLogCapture log;
    const auto* list = cache.Load("easy", "unknown");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->front(), geo);
    EXPECT_TRUE(log.sink().Contains("Template cache could not find any templates of tag: unknown"));
  }
  {
    engine::ScopedLogCapture log;
    EXPECT_EQ(cache.Load("easy", "geometrical"), nullptr);  // no medium try for the fallback tag
    // Only one search was made and only one miss logged, unlike the unknown tag below.
    EXPECT_EQ(log.entries().size(), 1u);
  }
  TemplateDatabase empty;
  TemplatesCache none(empty);
  engine::ScopedLogCapture log;
  EXPECT_EQ(none.Load("hard", "unknown"), nullptr);
  // One entry for the unknown tag and one for the fallback, which finds nothing either.
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST(TemplatesCacheTest, ReturnsItsOwnStoredList) {
  TemplateDatabase db;
  db.AddToTag("medium", "finisher", OfWidth(20));
  TemplatesCache cache(db);
  // The pointer leads to the list held by the cache, so it must not be used after the cache is
  // gone.
  auto* first = cache.Load("medium", "finisher");
  db.AddToTag("medium", "finisher", OfWidth(30));  // later filings do not reach a cached list
  EXPECT_EQ(cache.Load("medium", "finisher"), first);
  EXPECT_EQ(first->size(), 1u);
}

TEST(TemplateDatabaseTest, FilingAndLookups) {
  TemplateDatabase db;
  auto a = OfWidth(12), b = OfWidth(40), c = OfWidth(12);
  db.AddToTag("easy", "geometrical", b);
  db.AddToTag("easy", "geometrical", a);
  db.AddToTag("easy", "geometrical", a);  // the same tag named twice: held once
  // Same width as a but another template: duplicates are judged by identity, so this one is filed
  // and the list grows to 3.
  db.AddToTag("easy", "geometrical", c);
  EXPECT_EQ(db.GetTemplatesByTag("easy", "geometrical")->size(), 3u);

  TemplateList out;
  EXPECT_EQ(db.GetTemplatesByTag("easy", "geometrical", 12, out)->size(), 2u);
  TemplateList ranged;
  db.GetTemplatesByTag("easy", "geometrical", IntRange{10, 100}, ranged);
  EXPECT_EQ(ranged, (TemplateList{a, c, b}));  // by width, then filing order
  TemplateList untouched{b};
  // Without templates under the tag, the range lookup returns the caller's list unchanged, whereas
  // the lookup by a single width below returns null.
  EXPECT_EQ(&db.GetTemplatesByTag("hard", "geometrical", IntRange{10, 100}, untouched), &untouched);
  EXPECT_EQ(untouched.size(), 1u);
  TemplateList none;
  EXPECT_EQ(db.GetTemplatesByTag("hard", "geometrical", 12, none), nullptr);

  // With true the list for a width is created if needed; with false a missing one gives null.
  // Filing by tag does not fill these lists, so c, also 12 wide, is missing from the selection
  // below.
  db.GetTemplatesForWidth(40, true)->push_back(b);
  db.GetTemplatesForWidth(12, true)->push_back(a);
  EXPECT_EQ(db.GetTemplatesForWidth(99, false), nullptr);
  TemplateList selected;
  // The second number is a length, not an upper end: {10, 5} reaches from 10 to 15, which takes a
  // at 12 and leaves b at 40.
  db.GetTemplatesByWidthRange(IntRange{10, 5}, selected);
  EXPECT_EQ(selected, TemplateList{a});
}

TEST(TemplateAnalysisTest, BreaksCoverageAndOpenColumns) {
  struct Case {
    std::vector<std::string> rows;
    // Breaks are changes between target and empty, averaged over rows or columns. In "..#.." there
    // are two along the row, one cell of five is covered, and four columns hold no target.
    float horizontal, vertical, coverage;
    std::int32_t open;
  } cases[] = {
      {{"..#.."}, 2.0f, 0.0f, 0.2f, 4},
      {{"###", "###"}, 0.0f, 0.0f, 1.0f, 0},
      {{"#.", ".#"}, 1.0f, 1.0f, 0.5f, 0},
  };
  for (const auto& c : cases) {
    const auto t = Make(c.rows);
    const auto& a = t->metaData.analysisData;
    EXPECT_FLOAT_EQ(a.averageHorizontalBreaks, c.horizontal);
    EXPECT_FLOAT_EQ(a.averageVerticalBreaks, c.vertical);
    EXPECT_FLOAT_EQ(a.totalCoverage, c.coverage);
    EXPECT_EQ(a.totalFullyOpenColumns, c.open);
  }
  const auto none = Make({}, 4);
  const auto& empty = none->metaData.analysisData;
  // No rows means no cells, so the coverage is 0 / 0. All four columns count as open, because none
  // holds a target.
  EXPECT_TRUE(std::isnan(empty.totalCoverage));
  EXPECT_EQ(empty.totalFullyOpenColumns, 4);
  EXPECT_FLOAT_EQ(empty.fullyOpenColumnsRatio, 1.0f);
}

TEST(TemplateAnalysisTest, SummaryHasSixLinesInTheInvariantFormat) {
  const std::string summary = Make({"#..", "..."})->metaData.GetSummary();
  // The rows have 1 and 0 breaks, so 0.5 on average; the columns have 1, 0 and 0, so a third. One
  // cell of six is covered. The text is compared exactly, including the space after "2 / 3".
  EXPECT_EQ(summary,
            "Size: 3 x 2\n"
            "averageHorizontalBreaks: 0.5\n"
            "averageVerticalBreaks: 0.33333334\n"
            "totalCoverage: 0.16666667\n"
            "totalFullyOpenColumns: 2 / 3 \n"
            "totalFullyOpenColumnsRatio: 0.6666667\n");
}

TEST(LayoutTemplateTest, CellsAndTags) {
  auto t = Make({"#.", ".#"});
  EXPECT_TRUE(t->GetCellAt(1, 1)->validForPomble);
  EXPECT_EQ(t->GetCellAt(2, 0), nullptr);
  EXPECT_EQ(t->GetCellAt(-1, 0), nullptr);
  // Now (1, 1) lies inside the width and height but has no cell. The lookup returns null and logs
  // the mismatch.
  t->cells.pop_back();
  engine::ScopedLogCapture log;
  EXPECT_EQ(t->GetCellAt(1, 1), nullptr);
  EXPECT_TRUE(log.sink().Contains("does not match the expected bounds of the data: [1, 1]"));
  t->tags = {"a", "b"};
  const std::vector<std::string> ab{"a", "b"}, ac{"a", "c"}, c{"c"};
  EXPECT_TRUE(t->HasAllOfTags(&ab));
  EXPECT_FALSE(t->HasAllOfTags(&ac));
  // No list means no requirement, so the test for all tags holds, while the test for one tag below
  // has nothing to match and fails.
  EXPECT_TRUE(t->HasAllOfTags(nullptr));
  EXPECT_TRUE(t->HasOneOfTags(&ac));
  EXPECT_FALSE(t->HasOneOfTags(&c));
  EXPECT_FALSE(t->HasOneOfTags(nullptr));
}

}  // namespace
}  // namespace QuorbitTest

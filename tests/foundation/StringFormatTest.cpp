/*
 * Pins the text that Format and StringFormat::ToString produce, mostly as tables that pair a
 * produced string with the expected one. ExpectRows compares the tables of every test but the
 * last, which has its own loop because its calls must throw. The same rounding and sign questions
 * come up under standard formats and custom patterns, sometimes with different answers, so a
 * change to shared number code can move rows in several tests.
 */
#include "src/foundation/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "src/foundation/Exceptions.h"
#include "src/foundation/Version.h"

namespace Quorbit {
namespace {

// The calls run while the list is being built, so a Format that throws ends the test before a
// single row is compared.
struct Row {
  // Being a std::string, this side makes == compare characters, not addresses.
  std::string actual;
  const char* expected;
};

void ExpectRows(std::initializer_list<Row> rows) {
  int i = 0;
  for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << "row " << i++;
}

// Width is a minimum applied after the item is formatted: 3.14159 under F1 becomes "3.1", then
// gets three spaces to fill 6. A negative width pads on the right, and text longer than the width
// is not cut. In "{{{0}}}" the outer pairs are literal braces around the item. The null argument
// is cast because a bare nullptr has a type of its own, not const char*.
TEST(StringFormatTest, CompositeItemsAlignmentAndEscapes) {
  ExpectRows({
      {Format("{0} of {1}", 3, 10), "3 of 10"},
      {Format("{1} before {0}", "a", "b"), "b before a"},
      {Format("{0}{0}", 'x'), "xx"},
      {Format("[{0,5}]", 42), "[   42]"},
      {Format("[{0,-5}]", 42), "[42   ]"},
      {Format("[{0, 6:F1}]", 3.14159), "[   3.1]"},
      {Format("[{0,2}]", "longer"), "[longer]"},
      {Format("{{{0}}}", 5), "{5}"},
      {Format("}}{{"), "}{"},
      {Format("no items"), "no items"},
      {Format("{0} {1}", true, false), "True False"},
      {Format("{0}", std::string("text")), "text"},
      {Format("{0}", static_cast<const char*>(nullptr)), ""},
  });
}

// The enumerator's value differs from its position, so printing "3" shows that the number itself
// is used.
enum class Kind { A = 3 };

TEST(StringFormatTest, ObjectsAndEnumerations) {
  ExpectRows({
      {Format("{0}", Kind::A), "3"},
      {Format("v{0}", Version(1, 2, 3)), "v1.2.3"},
      {Format("v{0:_}", Version(1, 2, 3)), "v1_2_3"},  // the item format goes to ToString(format)
  });
}

// Precision means decimals for F, N, E and P, minimum digits for D and X, and significant digits
// for G. X writes two's complement at the argument's own width, so -1 gives 8 digits as an int and
// 16 as an int64. G turns to an exponent when the number needs more integer digits than the
// precision: 123456 under G4 is 1.235E+05. The int64 minimum is there because its magnitude does
// not fit in an int64.
TEST(StringFormatTest, StandardNumberFormats) {
  ExpectRows({
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:N0}", -1234567), "-1,234,567"},
      {Format("{0:N0}", 999), "999"},
      {Format("{0:N2}", 1234.5), "1,234.50"},
      {Format("{0:N}", 0.5f), "0.50"},
      {Format("{0:n0}", std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
      {Format("{0:F2}", 3.14159), "3.14"},
      {Format("{0:F2}", 5), "5.00"},
      {Format("{0:F0}", 2.5), "2"},      // exact tie: to the even digit
      {Format("{0:F2}", 0.125), "0.12"},
      {Format("{0:F2}", 0.375), "0.38"},
      {Format("{0:F2}", 1.005), "1.00"},  // 1.005 is stored just below
      {Format("{0:F1}", 0.1f), "0.1"},
      {Format("{0:F2}", -0.001), "-0.00"},
      {Format("{0:D3}", 7), "007"},
      {Format("{0:D3}", -7), "-007"},
      {Format("{0:D8}", 37), "00000037"},
      {Format("{0:D}", 1234), "1234"},
      {Format("{0:X}", 255), "FF"},
      {Format("{0:x4}", 255), "00ff"},
      {Format("{0:X}", -1), "FFFFFFFF"},
      {Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
      {Format("{0:X2}", static_cast<std::uint8_t>(10)), "0A"},
      {Format("{0:E}", 12345.678), "1.234568E+004"},
      {Format("{0:e2}", 0.000123), "1.23e-004"},
      {Format("{0:E1}", 125), "1.2E+002"},
      {Format("{0:P1}", 0.125), "12.5 %"},
      {Format("{0:P0}", 5), "500 %"},
      {Format("{0:P}", -0.5), "-50.00 %"},
      {Format("{0:G4}", 123456.0), "1.235E+05"},
      {Format("{0:G3}", 0.0001234), "0.000123"},
      {Format("{0:G5}", 123456), "1.2346E+05"},
      {Format("{0:R}", 0.1), "0.1"},
  });
}

// Exponents start at 1E+15 for double and 1E+07 for float, unless the shortest digits reach the
// units: 12345678901234567.0 has 17 of them and stays plain. Its last digit changes because
// doubles of that size are 2 apart. Floats need their own path, since 0.1f widened to double would
// print as 0.10000000149011612.
TEST(StringFormatTest, DefaultTextIsTheShortestRoundTrip) {
  ExpectRows({
      {StringFormat::ToString(0.1), "0.1"},
      {StringFormat::ToString(1.0 / 3.0), "0.3333333333333333"},
      {StringFormat::ToString(123.456), "123.456"},
      {StringFormat::ToString(100.0), "100"},
      {StringFormat::ToString(1e14), "100000000000000"},
      {StringFormat::ToString(1e15), "1E+15"},
      {StringFormat::ToString(12345678901234567.0), "12345678901234568"},
      {StringFormat::ToString(0.0001), "0.0001"},
      {StringFormat::ToString(0.00001), "1E-05"},
      {StringFormat::ToString(-0.0), "-0"},
      {StringFormat::ToString(1.7976931348623157e308), "1.7976931348623157E+308"},
      {StringFormat::ToString(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {StringFormat::ToString(-std::numeric_limits<double>::infinity()), "-Infinity"},
      {Format("{0:N2}", std::numeric_limits<double>::infinity()), "Infinity"},
      {StringFormat::ToString(0.1f), "0.1"},
      {StringFormat::ToString(1234567.0f), "1234567"},
      {StringFormat::ToString(1e7f), "1E+07"},
      {StringFormat::ToString(3.4028235e38f), "3.4028235E+38"},
      {Format("{0}", 1.5f), "1.5"},
      {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
  });
}

// A 0 forces a digit while # shows one only if it is significant, so 0.5 under #.## loses its
// leading zero and 0 under # is empty. Sections run positive;negative;zero, and the negative one
// receives the magnitude: -2.5 gives (2.5) with no minus. Digits fill the placeholders from the
// right around literal text, as the phone number shows.
TEST(StringFormatTest, CustomPatterns) {
  ExpectRows({
      {Format("{0:0.0}", 1.5), "1.5"},
      {Format("{0:0.0}", 2.0), "2.0"},
      {Format("{0:0.0}", 2), "2.0"},
      {Format("{0:00}", 5), "05"},
      {Format("{0:00}:{1:00}", 3, 7), "03:07"},
      {Format("{0:#,##0}", 1234567), "1,234,567"},
      {Format("{0:#,##0.00}", -1234.5), "-1,234.50"},
      {Format("{0:0.##}", 1.0), "1"},
      {Format("{0:0.##}", 1.256), "1.26"},
      {Format("{0:#.##}", 0.5), ".5"},
      {Format("{0:#}", 0), ""},
      {Format("{0:0%}", 0.25), "25%"},
      {Format("{0:0.0;(0.0)}", -2.5), "(2.5)"},
      {Format("{0:0;neg;zero}", 0), "zero"},
      {Format("{0:'#'0}", 7), "#7"},
      {Format("{0:\\#0}", 7), "#7"},
      {Format("{0:(###) ###-####}", std::int64_t{5551234567}), "(555) 123-4567"},
      {Format("{0:0.0}", -0.01), "0.0"},  // no minus on a value shown as zero
      {Format("{0:.00}", 1.5), "1.50"},
  });
}

TEST(StringFormatTest, BadFormatStringsThrowWithAClearMessage) {
  struct Bad {
    // A plain function pointer delays the call, so the exception is raised inside the try below
    // and not while the array is being filled.
    std::string (*call)();
    const char* mentions;
  };
  const Bad cases[] = {
      {[] { return Format("{0", 1); }, "not closed"},
      {[] { return Format("{a}", 1); }, "argument index"},
      {[] { return Format("{ 0}", 1); }, "argument index"},
      {[] { return Format("a } b", 1); }, "'}'"},
      {[] { return Format("{1}", 1); }, "Index (zero based)"},
      {[] { return Format("{0,x}", 1); }, "alignment"},
      {[] { return Format("{0:a{b}", 1); }, "'{'"},
      {[] { return Format("{0:D2}", 1.5); }, "'D2'"},
      {[] { return Format("{0:X}", 1.5f); }, "'X'"},
      {[] { return Format("{0:Q}", 1); }, "'Q'"},
      {[] { return Format("{0:R}", 1); }, "'R'"},
      {[] { return Format("{0:F1000}", 1.0); }, "precision"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Non-fatal, so the remaining cases still run. An exception of another type is not caught
      // here and fails the whole test.
      ADD_FAILURE() << "no error for a case mentioning " << c.mentions;
    } catch (const FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Quorbit

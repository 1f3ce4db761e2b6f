// Text forms of DateTime: the standard and custom formats of the invariant culture and the
// ISO 8601 reader.
#include <string>

#include "engine/time/Clock.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Zero-pads the magnitude; the sign is added outside the width, so -5 at width 2 gives "-05".
// Longer numbers are not cut.
std::string Pad(std::int64_t v, int width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

[[noreturn]] void BadFormat(std::string_view format, const char* why) {
  throw FormatException("Input string was not in a correct format: date format \"" + std::string(format) + "\": " +
                        why + ".");
}

// The count is the number of z letters: for two and a half hours, 1 gives "+2", 2 gives "+02" and
// 3 gives "+02:30". The first two forms leave out the minutes.
std::string Offset(std::int64_t offsetTicks, int count) {
  const char sign = offsetTicks < 0 ? '-' : '+';
  // The sign is taken off before dividing, so hours and minutes are both positive and the sign is
  // written once.
  const std::int64_t minutesTotal = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
  const std::int64_t hours = minutesTotal / 60;
  const std::int64_t minutes = minutesTotal % 60;
  if (count == 1) return sign + std::to_string(hours);
  if (count == 2) return sign + Pad(hours, 2);
  return sign + Pad(hours, 2) + ":" + Pad(minutes, 2);
}

// An unspecified time is given the local offset too.
std::int64_t OffsetOf(const DateTime& dt) {
  return dt.Kind() == DateTimeKind::Utc ? 0 : engine::Clock::LocalOffsetTicks();
}

// Walks the pattern one run of equal letters at a time; the run's length selects the form. Cases
// that consume something other than the whole run overwrite count, which moves k at the end of the
// loop and must stay at least 1 for the loop to finish.
std::string Custom(const DateTime& dt, std::string_view format) {
  std::string out;
  const int year = dt.Year();
  const int hour = dt.Hour();
  const std::int64_t fraction = dt.Ticks() % TimeSpan::TicksPerSecond;
  std::size_t k = 0;
  const std::size_t n = format.size();
  while (k < n) {
    const char c = format[k];
    std::size_t count = 1;
    while (k + count < n && format[k + count] == c) ++count;
    switch (c) {
      case 'd':
        if (count <= 2) {
          out += Pad(dt.Day(), static_cast<int>(count));
        } else {
          const std::string name = kDayNames[static_cast<int>(dt.DayOfWeek())];
          out += count == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'M':
        if (count <= 2) {
          out += Pad(dt.Month(), static_cast<int>(count));
        } else {
          const std::string name = kMonthNames[dt.Month() - 1];
          out += count == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'y':
        // One or two letters write the year within its century, more write it in full: 2005 is
        // "5", "05" or "2005" for y, yy and yyyy.
        out += count <= 2 ? Pad(year % 100, static_cast<int>(count)) : Pad(year, static_cast<int>(count));
        break;
      // Midnight and noon both show as 12 on the twelve-hour clock.
      case 'h': out += Pad(hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(count > 2 ? 2 : count)); break;
      case 'H': out += Pad(hour, static_cast<int>(count > 2 ? 2 : count)); break;
      case 'm': out += Pad(dt.Minute(), static_cast<int>(count > 2 ? 2 : count)); break;
      case 's': out += Pad(dt.Second(), static_cast<int>(count > 2 ? 2 : count)); break;
      case 'f':
      case 'F': {
        if (count > 7) BadFormat(format, "more than seven fraction digits");
        // Padding to seven digits before cutting keeps leading zeros: 500,000 ticks are "0500000",
        // so "ff" gives "05". Further digits are cut off, not rounded.
        std::string digits = Pad(fraction, 7).substr(0, count);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // A zero fraction takes its decimal point with it.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const char* designator = hour < 12 ? "AM" : "PM";
        out += count == 1 ? std::string(1, designator[0]) : std::string(designator);
        break;
      }
      case 'K':
        if (dt.Kind() == DateTimeKind::Utc) out += 'Z';
        if (dt.Kind() == DateTimeKind::Local) out += Offset(OffsetOf(dt), 3);
        // Each K is handled on its own, so the rest of a run is left for the next pass. An
        // unspecified kind writes nothing.
        count = 1;
        break;
      case 'z': out += Offset(OffsetOf(dt), static_cast<int>(count > 3 ? 3 : count)); break;
      case '\'':
      case '"': {
        // Searches for the same quote character that opened the text, so the other kind may appear
        // inside it.
        const std::size_t close = format.find(c, k + 1);
        if (close == std::string_view::npos) BadFormat(format, "a quoted text is not closed");
        out += format.substr(k + 1, close - k - 1);
        // Covers the text and both quotes, replacing the run length, which for '' would have
        // counted the quotes themselves.
        count = close - k + 1;
        break;
      }
      case '\\':
        if (k + 1 >= n) BadFormat(format, "a '\\' ends the pattern");
        out += format[k + 1];
        // Takes the backslash and the one character after it, so two backslashes write one.
        count = 2;
        break;
      case '%':
        // "%d" and friends: one custom specifier on its own.
        if (k + 1 >= n || format[k + 1] == '%') BadFormat(format, "a '%' without a specifier");
        // Skips just the percent sign; the next pass reads the specifier.
        count = 1;
        break;
      default:
        out.append(count, c);  // ':', '/', '-', ' ' and other text stand for themselves
        break;
    }
    k += count;
  }
  return out;
}

// Returns the custom pattern behind a standard letter, or an empty view for an unknown one, which
// ToString turns into an exception. Quoted parts are copied as they stand: without its quotes the
// M in 'GMT' would be read as a month.
std::string_view StandardPattern(char letter) {
  switch (letter) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm': case 'M': return "MMMM dd";
    case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r': case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    // The same pattern as F; the difference is the conversion to UTC in ToString.
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y': case 'Y': return "yyyy MMMM";
    default: return {};
  }
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string DateTime::ToString() const { return Custom(*this, StandardPattern('G')); }

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty()) return ToString();
  // A single character is taken as a standard letter, so a lone custom specifier has to be written
  // with a percent sign, as in "%d".
  if (format.size() == 1) {
    const std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) BadFormat(format, "unknown standard format");
    // These name the time in UTC.
    const bool universal = format[0] == 'U' || ((format[0] == 'r' || format[0] == 'R' || format[0] == 'u') &&
                                                kind_ == DateTimeKind::Local);
    // U also converts an unspecified time, while r, R and u convert only a local one and write an
    // unspecified time unchanged.
    return Custom(universal ? ToUniversalTime() : *this, pattern);
  }
  return Custom(*this, format);
}

DateTime DateTime::Parse(std::string_view text) {
  // Kept for the error message, because the view is narrowed by the trimming below.
  const std::string original(text);
  // Always throws; the return type only lets callers write it as a return statement.
  auto fail = [&](const char* why) -> DateTime {
    throw FormatException("String '" + original + "' was not recognized as a valid ISO 8601 date and time: " +
                          why + ".");
  };
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  std::size_t pos = 0;
  // Reads exactly count digits and moves pos past them. After a failure pos may stand midway,
  // which is harmless as the callers then fail the whole parse.
  auto digits = [&](int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
      if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
      value = value * 10 + (text[pos] - '0');
    }
    return true;
  };
  // Moves on only when the character matches, so alternatives can be tried one after another.
  auto literal = [&](char c) {
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  if (!digits(4, year) || !literal('-') || !digits(2, month) || !literal('-') || !digits(2, day)) {
    return fail("expected yyyy-MM-dd");
  }
  // The year and month tests must precede DaysInMonth, which throws ArgumentOutOfRangeException
  // for bad values, and TryParse does not catch that. Four digits cannot exceed 9999, so only year
  // 0 needs excluding.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return fail("the date does not exist");
  }
  std::int64_t offset = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  if (pos < text.size()) {
    if (!literal('T') && !literal(' ')) return fail("expected 'T' after the date");
    if (!digits(2, hour) || !literal(':') || !digits(2, minute)) return fail("expected HH:mm");
    if (literal(':')) {
      if (!digits(2, second)) return fail("expected two digits of seconds");
      if (literal('.') || literal(',')) {
        int count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          if (++count > 7) return fail("more than seven fraction digits");
          fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (count == 0) return fail("a decimal point without digits");
        // Scales the digits to ticks: ".5" is read as 5 and becomes 5,000,000.
        for (int i = count; i < 7; ++i) fraction *= 10;
      }
    }
    // Checked here so that a bad time gives a FormatException and not the exception of
    // TimeToTicks.
    if (hour > 23 || minute > 59 || second > 59) return fail("the time of day does not exist");
    if (literal('Z') || literal('z')) {
      kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      const bool negative = text[pos++] == '-';
      int oh = 0, om = 0;
      if (!digits(2, oh)) return fail("expected the offset's hours");
      // The minutes may follow a colon, follow directly or be absent: "+02:30", "+0230" and "+02"
      // are all accepted.
      if (literal(':')) {
        if (!digits(2, om)) return fail("expected the offset's minutes");
      } else if (pos < text.size()) {
        if (!digits(2, om)) return fail("expected the offset's minutes");
      }
      if (oh > 14 || om > 59) return fail("the offset is out of range");
      offset = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
      kind = DateTimeKind::Utc;
    }
    if (pos != text.size()) return fail("unexpected text after the time");
  }
  // A positive offset is ahead of UTC, so it is subtracted: 06:31 at +02:00 becomes 04:31.
  const std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + fraction - offset;
  // The offset can push a valid date out of range, as with 0001-01-01T00:00+01:00. Testing here
  // keeps the error a FormatException and allows the Unchecked constructor.
  if (ticks < MinTicks || ticks > MaxTicks) return fail("the time in UTC is outside the range of dates");
  return DateTime(Unchecked{}, ticks, kind);
}

// On failure the result keeps its earlier value, since the assignment happens only after Parse
// returns.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
  try {
    result = Parse(text);
    return true;
  } catch (const FormatException&) {
    return false;
  }
}

}  // namespace Quorbit

#pragma once
// Abbreviated month names of a language, from ICU.
#include <string>
#include <string_view>

namespace engine {

// The abbreviated name of month 1..12 in the culture named by `cultureName` ("de-DE"); English
// ("Jan") for the invariant culture, an unknown one, or when ICU has no names.
std::string AbbreviatedMonthName(int month, std::string_view cultureName);
// The same in the current culture (CultureInfo::CurrentCulture()).
std::string AbbreviatedMonthName(int month);

}  // namespace engine

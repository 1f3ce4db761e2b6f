// A caught failure's text: a standard exception's own words; anything else thrown, and no
// failure at all, the caller's.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log/ExceptionText.h"

namespace engine {
namespace {

template <typename E>
std::exception_ptr Caught(E thrown) {
  try {
    throw thrown;
  } catch (...) {
    return std::current_exception();
  }
}

TEST(ExceptionTextTest, StandardExceptionsSayTheirOwnWordsOthersTheCallers) {
  struct Case {
    const char* name;
    std::exception_ptr failure;
    std::string text;
  };
  const Case cases[] = {
      {"a runtime error", Caught(std::runtime_error("disk full")), "disk full"},
      {"a derived one", Caught(std::out_of_range("index 7")), "index 7"},
      {"a thrown number", Caught(42), "unknown failure"},
      {"no failure", nullptr, "unknown failure"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExceptionText(c.failure, "unknown failure"), c.text) << c.name;
}

}  // namespace
}  // namespace engine

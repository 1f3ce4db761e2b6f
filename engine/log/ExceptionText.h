#pragma once
// The text of a caught failure, for a log line or a message built from it: the exception's
// what() when it is a standard one; else, and for no failure at all, the caller's own words
// (each caller keeps the wording its lines always had).
#include <exception>
#include <string>

namespace engine {

std::string ExceptionText(const std::exception_ptr& failure, const char* otherwise);

}  // namespace engine

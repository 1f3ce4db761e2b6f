#pragma once
// Errors of the stream layer. They are separate families on purpose: a reader of outside data
// tells "the bytes are damaged or cut short" (ZlibException, EndOfStreamException) apart from "the
// file system refused" (IOException), and only the first kind means the data itself is bad.
#include <stdexcept>
#include <string>

namespace engine::io {

// The file system or a stream refused an operation (open, read, write, seek, close).
class IOException : public std::runtime_error {
 public:
  explicit IOException(const std::string& message, int error = 0) : std::runtime_error(message), error_(error) {}
  // The errno behind it, 0 when there is none.
  int Error() const { return error_; }

 private:
  int error_;
};

// The data ended before a read of a known size could be satisfied.
class EndOfStreamException : public std::runtime_error {
 public:
  EndOfStreamException() : std::runtime_error("Unable to read beyond the end of the stream.") {}
  using std::runtime_error::runtime_error;
};

// A compressed stream is damaged, cut short or larger than its reader allows.
class ZlibException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::io

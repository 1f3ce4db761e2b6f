#pragma once
// Errors of the save-file container beyond those of the stream layer.
#include <stdexcept>
#include <string>

namespace Tessaro::Players::Files {

// The bytes of a save file cannot be what this system wrote (a header value out of range).
// Counts as unreadable data, like a zlib or decryption failure.
class DamagedFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file-level operation failed as a whole ("couldn't read").
class FileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Tessaro::Players::Files

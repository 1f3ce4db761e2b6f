#pragma once
// A cipher operation failed: above all a final block whose padding is wrong, which is what a wrong
// key or damaged ciphertext looks like to the decryptor.
#include <stdexcept>

namespace engine::crypto {

class CryptographicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::crypto

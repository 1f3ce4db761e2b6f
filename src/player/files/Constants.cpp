/*
 * Draws the cipher parameters from one key stream, where the order of the two GetBytes calls fixes
 * which bytes each gets.
 */
#include "src/player/files/Constants.h"

#include <algorithm>

namespace Tessaro::Players::Files {

Constants::Aes Constants::GetAes(engine::crypto::Pbkdf2& pbkdf) {
  Aes aes;
  const auto iv = pbkdf.GetBytes(aes.iv.size());
  const auto key = pbkdf.GetBytes(aes.key.size());
  std::copy(iv.begin(), iv.end(), aes.iv.begin());
  std::copy(key.begin(), key.end(), aes.key.begin());
  return aes;
}

}  // namespace Tessaro::Players::Files

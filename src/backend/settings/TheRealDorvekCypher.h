#pragma once
// The client's reversible, keyless byte scrambler for settings documents and their stored
// copies. It keeps a document from casual reading or editing and detects damage: a 14-byte
// header ("ZTDATA" and the checksum of the plain bytes as 8 hex digits) and a body whose byte
// i is shifted by addend + (i mod period). Every writer and reader of the form (the service
// that produces settings documents included) must use the same addend and period; they come
// from the backend settings (defaults 42 and 9) and docs/backend.md records them.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

// A document that is not in the scrambled form or fails its checksum.
class ApplicationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TheRealDorvekCypher {
 public:
  static constexpr std::string_view LABEL = "ZTDATA";
  static constexpr int LABEL_LENGTH = 6;
  static constexpr int CRC_LENGTH = 8;
  static constexpr int HEADER_LENGTH = 14;
  static constexpr std::uint32_t CRC_KEY = 3988292384u;  // 0xEDB88320
  static constexpr std::int32_t CRC_KEY_INT = -306674912;
  static constexpr int kDefaultAddend = 42;
  static constexpr int kDefaultPeriod = 9;

  static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plaintext);
  static std::vector<std::uint8_t> Encrypt(std::string_view plaintext);
  // Unscrambles `bytes` in place and returns the body as text (malformed UTF-8 reads as
  // U+FFFD). The header is the first 14 characters; fewer is an argument error. With
  // `checkCrc`, a wrong tag or checksum raises ApplicationException.
  static std::string Decrypt(std::span<std::uint8_t> bytes, bool checkCrc);
  static std::string Decrypt(std::string_view encrypted, bool checkCrc);
  // Whether the first 6 bytes start with the tag; fewer than 6 is an argument error.
  static bool CanDecrypt(std::span<const std::uint8_t> possiblyEncrypted);
  static bool CanDecrypt(std::string_view possiblyEncrypted);
  static std::string getHexCrc(std::span<const std::uint8_t> bytes);
  static void check(std::string_view header, std::string_view content);

  // The shift of the body. Throws std::invalid_argument for an addend outside 0-255 or a
  // period outside 1-255, leaving the current values.
  static void SetOffsets(int addend, int period);
  static int Addend();
  static int Period();
  static void ResetForTests();
};

// The same operations under other names, forwarding unchanged.
class TextureMaterial {
 public:
  static std::vector<std::uint8_t> change(std::string_view orig) { return TheRealDorvekCypher::Encrypt(orig); }
  static std::vector<std::uint8_t> change(std::span<const std::uint8_t> orig) { return TheRealDorvekCypher::Encrypt(orig); }
  static std::string Change(std::string_view changed, bool check) { return TheRealDorvekCypher::Decrypt(changed, check); }
  static std::string Change(std::span<std::uint8_t> changed, bool check) { return TheRealDorvekCypher::Decrypt(changed, check); }
  static bool MayChange(std::string_view possibly) { return TheRealDorvekCypher::CanDecrypt(possibly); }
  static bool MayChange(std::span<const std::uint8_t> possibly) { return TheRealDorvekCypher::CanDecrypt(possibly); }
};

}  // namespace Tessaro

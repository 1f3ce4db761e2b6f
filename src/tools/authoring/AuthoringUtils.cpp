/*
 * Converts pixels, numbers, colours and lists between the forms the tools read and the forms they
 * use, and fills or clears a few scene objects. The functions are independent of each other apart
 * from the parsing ones, which share the trimming and sign handling at the top. Unreadable numbers
 * and colours give the caller's fallback value instead of an exception. The one piece of shared
 * state is the list of names behind the drop-down.
 */
#include "src/tools/authoring/AuthoringUtils.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/model/PombleTypeEnumUtil.h"

namespace Quorbit {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a narrower view of the caller's characters and copies nothing, so that text must outlive
// the result.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading '+'.
std::string_view SignFree(std::string_view s) {
  // "+5" becomes "5". A lone "+" and "+-5" keep their sign, so from_chars rejects them instead of
  // reading "+-5" as -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

}  // namespace

std::vector<engine::Color32> TextureUtils::GetTopDownPixels(const engine::Texture2D& texture, std::int32_t width,
                                                            std::int32_t height) {
  const std::vector<std::uint32_t> bottomUp = texture.GetPixels32();
  std::vector<engine::Color32> out(bottomUp.size());
  for (std::int32_t r = 0; r < height; ++r) {
    // With a height of 4, target row 0 reads source row 3. The offsets are 64-bit so that row
    // times width cannot overflow.
    const std::int64_t source = static_cast<std::int64_t>(height - 1 - r) * width;
    const std::int64_t target = static_cast<std::int64_t>(r) * width;
    for (std::int32_t x = 0; x < width; ++x) {
      const auto s = static_cast<std::size_t>(source + x), t = static_cast<std::size_t>(target + x);
      // A width or height larger than the texture leads outside the array; those pixels are
      // skipped.
      if (s >= bottomUp.size() || t >= out.size()) continue;
      const std::uint32_t v = bottomUp[s];
      // The lowest byte is the first channel: 0xFF112233 unpacks to 0x33, 0x22, 0x11 and a last
      // channel of 0xFF.
      out[t] = engine::Color32(static_cast<std::uint8_t>(v & 0xFFu), static_cast<std::uint8_t>((v >> 8) & 0xFFu),
                               static_cast<std::uint8_t>((v >> 16) & 0xFFu), static_cast<std::uint8_t>(v >> 24));
    }
  }
  return out;
}

std::int32_t ParseUtil::ToInt(std::string_view s, std::int32_t failValue) {
  s = SignFree(Trim(s));
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12a" stops at the "a" and gives the fail value, as does a
  // number too large for 32 bits.
  return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : failValue;
}

float ParseUtil::ToFloat(std::string_view s, float failValue) {
  s = SignFree(Trim(s));
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : failValue;
}

std::vector<std::string> ParseUtil::GetCommaSeparatedTokens(std::string_view input, bool removeWhitespace) {
  std::string text;
  // Whitespace is dropped everywhere, also inside a token: "a b, c" gives "ab" and "c".
  for (char c : input)
    if (!removeWhitespace || !IsSpace(c)) text.push_back(c);
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Empty pieces are kept: "a,,b" gives three tokens, and an empty text gives one empty token.
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::vector<std::string>& ParseUtil::GetCommaSeparatedTokensValidated(std::string_view input,
                                                                      std::vector<std::string>& output,
                                                                      bool removeWhitespace) {
  // Entries already in the output stay. Without whitespace removal a token of blanks is not empty
  // and is kept.
  for (auto& token : GetCommaSeparatedTokens(input, removeWhitespace))
    if (!token.empty()) output.push_back(std::move(token));
  return output;
}

std::vector<std::string> ParseUtil::GetCommaSeparatedTokensValidated(std::string_view input, bool removeWhitespace) {
  std::vector<std::string> output;
  GetCommaSeparatedTokensValidated(input, output, removeWhitespace);
  return output;
}

engine::Color32 ParseUtil::HexToColor32(std::string_view hexcode, bool forceFullAlpha, const engine::Color& failColor) {
  engine::Color parsed;
  // The fail colour keeps its own alpha; forceFullAlpha applies to parsed colours only.
  if (!engine::ColorUtility::TryParseHtmlString(hexcode, parsed)) return engine::Color32(failColor);
  engine::Color32 c(parsed);
  if (forceFullAlpha) c.a = 255;
  return c;
}

float Remap::WrapRange(float x, float min, float max) {
  const float span = max - min;
  // With a range of 0 to 360, 370 gives 10 and -10 gives 350, because floor rounds down for
  // negatives too. The two bounds must differ.
  return x - span * std::floor(x / span);
}

float Remap::RemapRange(float value, float inMin, float inMax, float outMin, float outMax) {
  // Mapping 0-10 to 0-100 turns 5 into 50 and 15 into 150. The input bounds must differ, as their
  // distance is the divisor.
  return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float VectorUtil::Angle360(engine::Vector2 a, engine::Vector2 b) {
  const float angle = engine::Vector2::SignedAngle(a, b);
  // The signed angle is negative for clockwise turns: -90 becomes 270.
  return angle < 0.0f ? angle + 360.0f : angle;
}

void TransformUtil::DestroyAllChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = 0; i < parent->childCount(); ++i)
    if (engine::Transform* child = parent->GetChild(i)) engine::Destroy(child->gameObject());
}

void TransformUtil::DestroyAllChildren(engine::GameObject* parent) {
  if (parent != nullptr) DestroyAllChildren(parent->transform());
}

std::vector<std::string> DropdownUtil::PombleNameList;

void DropdownUtil::PopulateDropdownWithPombleIds(engine::Dropdown& dropdown) {
  // The names are built once and reused by later calls until the list is cleared.
  if (PombleNameList.empty())
    for (PombleType type : PombleTypeEnumUtil::AllPombleTypes)
      if (type != PombleType::None) PombleNameList.push_back(PombleTypeEnumUtil::AsString(type));
  dropdown.ClearOptions();
  dropdown.AddOptions(PombleNameList);
  const std::string red = PombleTypeEnumUtil::AsString(PombleType::Red);
  // Preselects Red by looking up its position, and without notifying, so filling the list does not
  // count as a user's choice.
  for (std::size_t i = 0; i < PombleNameList.size(); ++i)
    if (PombleNameList[i] == red) dropdown.SetValueWithoutNotify(static_cast<int>(i));
}

std::string DropdownUtil::FirstCharToUpper(const std::string* input) {
  if (input == nullptr) throw std::invalid_argument("input");
  if (input->empty()) throw std::invalid_argument("input cannot be empty");
  std::string out = *input;
  // Only a to z are changed, so "red" becomes "Red" while a digit or a non-ASCII first byte stays
  // as it is.
  if (out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace Quorbit

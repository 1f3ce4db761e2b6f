#pragma once
// Reads and writes the game's JSON records (level files, and the developer tools' own records)
// with one set of rules: keys are the field names, enumerations are their integer values,
// vectors are {"x", "y"} objects, pombles use the compact form of PombleDataConverter, and no
// type name is ever written or honoured ("$type" members are ignored like any unknown member).
//
// The templates are defined in DataEncoderJson.h; the level records below are instantiated once in
// DataEncoder.cpp so that callers need only this light header.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

struct AnimationDefinition;
struct LevelData;
struct LevelLoopData;
struct LevelMetaData;
struct LevelShotData;
struct PombleAnimationAxisData;
struct PombleData;
struct PositionableObstacleData;
struct RedererImageFormat;

class DataEncoder {
 public:
  class PombleDataConverter;

  // The record as compact JSON (no indentation). Throws nlohmann::json::exception (a
  // std::exception) for a value the format cannot hold, such as a non-finite float.
  template <class T>
  static std::string Encode(const T& record);

  // Nothing for empty (or blank) text and for the text "null"; otherwise the record. Malformed
  // JSON, a value of the wrong JSON type or a number that does not fit its field throws the JSON
  // reader's error (nlohmann::json::exception, a std::exception) whose message says where; there is
  // no partial result.
  template <class T>
  static std::optional<T> Decode(std::string_view text);

  static bool IsBlank(std::string_view text);
};

#define QUORBIT_DATA_ENCODER_RECORD(T)                                       \
  extern template std::string DataEncoder::Encode<T>(const T& record);        \
  extern template std::optional<T> DataEncoder::Decode<T>(std::string_view text);

QUORBIT_DATA_ENCODER_RECORD(AnimationDefinition)
QUORBIT_DATA_ENCODER_RECORD(LevelData)
QUORBIT_DATA_ENCODER_RECORD(LevelLoopData)
QUORBIT_DATA_ENCODER_RECORD(LevelMetaData)
QUORBIT_DATA_ENCODER_RECORD(LevelShotData)
QUORBIT_DATA_ENCODER_RECORD(PombleAnimationAxisData)
QUORBIT_DATA_ENCODER_RECORD(PombleData)
QUORBIT_DATA_ENCODER_RECORD(PositionableObstacleData)
QUORBIT_DATA_ENCODER_RECORD(RedererImageFormat)
QUORBIT_DATA_ENCODER_RECORD(std::vector<std::string>)

#undef QUORBIT_DATA_ENCODER_RECORD

}  // namespace Quorbit

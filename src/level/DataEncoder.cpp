/*
 * Tells blank text from text worth decoding and instantiates the encoder's templates for a fixed
 * set of record types.
 */
#include "src/level/DataEncoder.h"

#include "src/level/DataEncoderJson.h"
#include "src/level/LevelData.h"
#include "src/model/LevelLoopData.h"
#include "src/model/LevelShotData.h"
#include "src/level/RedererImageFormat.h"

namespace Quorbit {

// The JSON grammar's whitespace; text of nothing else decodes to nothing, like empty text.
bool DataEncoder::IsBlank(std::string_view text) {
  // Empty text also finds no other character and so counts as blank; a form feed does not.
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

#define QUORBIT_DATA_ENCODER_RECORD(T)                                \
  template std::string DataEncoder::Encode<T>(const T& record);        \
  template std::optional<T> DataEncoder::Decode<T>(std::string_view text);

// A type used with Encode or Decode but instantiated nowhere fails at link time, so a new record
// type needs its line here.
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

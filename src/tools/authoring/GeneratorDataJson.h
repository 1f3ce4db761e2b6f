#pragma once
// The generator data files in DataEncoder's JSON form: keys are the field names, enumerations
// their numbers, absent keys leave defaults, and the weighted groups are never read or written.
#include <string>

#include "src/level/DataEncoder.h"
#include "src/tools/authoring/LevelGenOptions.h"
#include "src/tools/authoring/LevelScripts.h"

namespace Quorbit {

extern template std::string DataEncoder::Encode<ProcGenProgressionData>(const ProcGenProgressionData& record);
extern template std::optional<ProcGenProgressionData> DataEncoder::Decode<ProcGenProgressionData>(std::string_view text);
extern template std::string DataEncoder::Encode<LevelScripts>(const LevelScripts& record);
extern template std::optional<LevelScripts> DataEncoder::Decode<LevelScripts>(std::string_view text);
extern template std::string DataEncoder::Encode<LevelGenOptions>(const LevelGenOptions& record);
extern template std::optional<LevelGenOptions> DataEncoder::Decode<LevelGenOptions>(std::string_view text);

}  // namespace Quorbit

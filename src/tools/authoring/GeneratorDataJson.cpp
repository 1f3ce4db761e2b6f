/*
 * Converts the generator's progression data, level scripts and level options to and from JSON, and
 * loads them from project files. ReadJson overloads fill a record key by key, to_json overloads
 * write it, and nested records go through further overloads of the same name. The DataEncoder
 * instantiations make both directions available to callers, and the Load methods fetch text
 * through DarivirOvizaResources before decoding it. A field has to be handled in both its reader
 * and its writer, or it is lost on a round trip such as the one CloneSlow makes.
 */
#include "src/tools/authoring/GeneratorDataJson.h"

#include <stdexcept>

#include "engine/assets/TextAsset.h"
#include "src/foundation/DebugLog.h"
#include "src/level/DataEncoderJson.h"
#include "src/tools/authoring/DarivirOvizaResources.h"

namespace Quorbit {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
// Casting to the underlying type makes the number explicit; an enumeration stored in one byte
// still becomes a JSON number, not a character.
template <class E>
ordered_json Enum(E e) {
  return ordered_json(static_cast<std::underlying_type_t<E>>(e));
}
template <class T>
ordered_json List(const std::vector<T>& items) {
  // Starts from an explicit array because a default JSON value is null: without it an empty vector
  // would be written as null instead of [].
  ordered_json out = ordered_json::array();
  // The parentheses matter: they convert the item through its to_json overload, while braces could
  // wrap the result in an extra one-element array.
  for (const auto& item : items) out.push_back(ordered_json(item));
  return out;
}
template <class E>
ordered_json EnumList(const std::vector<E>& items) {
  ordered_json out = ordered_json::array();
  for (E item : items) out.push_back(Enum(item));
  return out;
}
}  // namespace

// ---- readers ----

void ReadJson(const json& v, const JsonPath& p, ImporterMetaData& out) {
  // Readers fill the caller's object in place, so a member that is not assigned keeps the value it
  // already had. An exception part way leaves the members read so far changed.
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "importerDataVersionId", out.importerDataVersionId);
}
void ReadJson(const json& v, const JsonPath& p, LevelScripts::WeightedTag& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "tag", out.tag);
  ReadJsonMember(v, p, "weight", out.weight);
}
void ReadJson(const json& v, const JsonPath& p, LevelScripts::LevelScriptLayer& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "repeats", out.repeats);
  ReadJsonMember(v, p, "tags", out.tags);
  ReadJsonMember(v, p, "maxRegrowPercentage", out.maxRegrowPercentage);
}
void ReadJson(const json& v, const JsonPath& p, LevelScripts::LevelScript& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "name", out.name);
  ReadJsonMember(v, p, "levelSize", out.levelSize);
  ReadJsonMember(v, p, "layers", out.layers);
  ReadJsonMember(v, p, "tags", out.tags);
  ReadJsonMember(v, p, "UID", out.UID);
}
void ReadJson(const json& v, const JsonPath& p, LevelScripts& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "smallScripts", out.smallScripts);
  ReadJsonMember(v, p, "mediumScripts", out.mediumScripts);
  ReadJsonMember(v, p, "largeScripts", out.largeScripts);
  // All is read from its own key and is not built from the three size lists. A file that adds a
  // script to smallScripts alone does not add it to All.
  ReadJsonMember(v, p, "All", out.All);
  ReadJsonMember(v, p, "metaData", out.metaData);
}
void ReadJson(const json& v, const JsonPath& p, PowerupSpawnWeight& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "weight", out.weight);
  ReadJsonMember(v, p, "type", out.type);
}
void ReadJson(const json& v, const JsonPath& p, ObstacleSpawnWeight& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "type", out.type);
  ReadJsonMember(v, p, "weight", out.weight);
}
void ReadJson(const json& v, const JsonPath& p, RedereRpawnRateDef& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "pombleType", out.pombleType);
  ReadJsonMember(v, p, "weight", out.weight);
}
void ReadJson(const json& v, const JsonPath& p, ThreatLevel& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "rederer", out.rederer);
}
// The rates sit one level down, as {"threatLevel": {"rederer": [...]}, "weight": ...}. The
// ThreatLevel reader handles the inner object, so the nesting must stay the same here and in the
// writer.
void ReadJson(const json& v, const JsonPath& p, Threat& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "threatLevel", out.threatLevel);
  ReadJsonMember(v, p, "weight", out.weight);
}
void ReadJson(const json& v, const JsonPath& p, ModifierWeights& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "camo", out.camo);
  ReadJsonMember(v, p, "regrow", out.regrow);
  ReadJsonMember(v, p, "fortified", out.fortified);
  ReadJsonMember(v, p, "shielded", out.shielded);
  // The five probabilities are taken as they stand; nothing in this reader scales them or relates
  // them to one another.
  ReadJsonMember(v, p, "probabilityOfZero", out.probabilityOfZero);
  ReadJsonMember(v, p, "probabilityOfOne", out.probabilityOfOne);
  ReadJsonMember(v, p, "probabilityOfTwo", out.probabilityOfTwo);
  ReadJsonMember(v, p, "probabilityOfThree", out.probabilityOfThree);
  ReadJsonMember(v, p, "probabilityOfFour", out.probabilityOfFour);
}
void ReadJson(const json& v, const JsonPath& p, VictoryConditionsDefinition& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "conditions", out.conditions);
  ReadJsonMember(v, p, "victoryPombleTypes", out.victoryPombleTypes);
  ReadJsonMember(v, p, "victoryCounts", out.victoryCounts);
  ReadJsonMember(v, p, "victoryCountPercentages", out.victoryCountPercentages);
}
void ReadJson(const json& v, const JsonPath& p, TagAlt& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "disableTag", out.disableTag);
  ReadJsonMember(v, p, "replaceWithTag", out.replaceWithTag);
}
void ReadJson(const json& v, const JsonPath& p, LevelGenOptions& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "phaseName", out.phaseName);
  ReadJsonMember(v, p, "isFullCustom", out.isFullCustom);
  ReadJsonMember(v, p, "threats", out.threats);
  ReadJsonMember(v, p, "powerups", out.powerups);
  ReadJsonMember(v, p, "obstacles", out.obstacles);
  // An absent or null group leaves the defaults of out.modifierWeights in place. A group that is
  // present goes to its own reader, with the path extended by the key so that a problem inside it
  // is reported at the right place. The victory conditions below follow the same pattern.
  const auto mods = v.find("modifierWeights");
  if (mods != v.end() && !mods->is_null()) ReadJson(*mods, p.Member("modifierWeights"), out.modifierWeights);
  const auto victory = v.find("victoryConditions");
  if (victory != v.end() && !victory->is_null()) ReadJson(*victory, p.Member("victoryConditions"), out.victoryConditions);
  ReadJsonMember(v, p, "minimumShotsPerGame", out.minimumShotsPerGame);
  ReadJsonMember(v, p, "maximumShotsPerGame", out.maximumShotsPerGame);
  ReadJsonMember(v, p, "shotsMod", out.shotsMod);
  ReadJsonMember(v, p, "customLevelScript", out.customLevelScript);
  ReadJsonMember(v, p, "altTags", out.altTags);
  ReadJsonMember(v, p, "sizeOverride", out.sizeOverride);
  ReadJsonMember(v, p, "difficultyOverride", out.difficultyOverride);
  ReadJsonMember(v, p, "forceLevelScript", out.forceLevelScript);
  ReadJsonMember(v, p, "difficulty", out.difficulty);
  ReadJsonMember(v, p, "maxRegrowStrength", out.maxRegrowStrength);
}
void ReadJson(const json& v, const JsonPath& p, ProgressionPhase& out) {
  RequireJsonObject(v, p);
  ReadJsonMember(v, p, "name", out.name);
  const auto options = v.find("options");
  // Every phase needs its options: the generator reads them for every level.
  if (options == v.end() || options->is_null()) ThrowJsonRangeError(p.Member("options"), "is required");
  // The iterator may be dereferenced only because the check above leaves the function when options
  // is absent or null. Unlike the optional groups in LevelGenOptions, a phase without this key
  // fails the whole decode.
  ReadJson(*options, p.Member("options"), out.options);
  ReadJsonMember(v, p, "numberOfLevels", out.numberOfLevels);
  ReadJsonMember(v, p, "levelscriptTags", out.levelscriptTags);
}
void ReadJson(const json& v, const JsonPath& p, ProcGenProgressionData& out) {
  RequireJsonObject(v, p);
  // Decoding fills the phases but does not call Init on them; ProcGenProgressionData::Load does
  // that afterwards.
  ReadJsonMember(v, p, "phases", out.phases);
  ReadJsonMember(v, p, "metaData", out.metaData);
}

// ---- writers ----

void to_json(ordered_json& j, const ImporterMetaData& m) { j = {{"importerDataVersionId", m.importerDataVersionId}}; }
// ordered_json keeps keys in insertion order, so the order of the pairs is the order in the
// written text. Swapping two pairs gives the same record when read back but changes the output.
void to_json(ordered_json& j, const LevelScripts::WeightedTag& t) { j = {{"tag", t.tag}, {"weight", JsonFloat(t.weight)}}; }
void to_json(ordered_json& j, const LevelScripts::LevelScriptLayer& l) {
  j = {{"repeats", l.repeats}, {"tags", List(l.tags)}, {"maxRegrowPercentage", JsonFloat(l.maxRegrowPercentage)}};
}
void to_json(ordered_json& j, const LevelScripts::LevelScript& s) {
  j = {{"name", s.name}, {"levelSize", Enum(s.levelSize)}, {"layers", List(s.layers)}, {"tags", s.tags}, {"UID", s.UID}};
}
void to_json(ordered_json& j, const LevelScripts& s) {
  j = {{"smallScripts", List(s.smallScripts)}, {"mediumScripts", List(s.mediumScripts)},
       {"largeScripts", List(s.largeScripts)}, {"All", List(s.All)}, {"metaData", ordered_json(s.metaData)}};
}
// This record writes weight before type, while ObstacleSpawnWeight below writes type first; the
// order belongs to each record and is not a shared rule.
void to_json(ordered_json& j, const PowerupSpawnWeight& w) { j = {{"weight", JsonFloat(w.weight)}, {"type", Enum(w.type)}}; }
void to_json(ordered_json& j, const ObstacleSpawnWeight& w) { j = {{"type", Enum(w.type)}, {"weight", JsonFloat(w.weight)}}; }
void to_json(ordered_json& j, const RedereRpawnRateDef& r) {
  j = {{"pombleType", Enum(r.pombleType)}, {"weight", JsonFloat(r.weight)}};
}
// The double braces are needed for a record with one key. The library takes a list of pairs that
// start with a string as an object, so {{"rederer", x}} is an object, while {"rederer", x} would
// be a two-element array.
void to_json(ordered_json& j, const ThreatLevel& t) { j = {{"rederer", List(t.rederer)}}; }
void to_json(ordered_json& j, const Threat& t) {
  j = {{"threatLevel", ordered_json(t.threatLevel)}, {"weight", JsonFloat(t.weight)}};
}
void to_json(ordered_json& j, const ModifierWeights& m) {
  j = {{"camo", JsonFloat(m.camo)},
       {"regrow", JsonFloat(m.regrow)},
       {"fortified", JsonFloat(m.fortified)},
       {"shielded", JsonFloat(m.shielded)},
       {"probabilityOfZero", JsonFloat(m.probabilityOfZero)},
       {"probabilityOfOne", JsonFloat(m.probabilityOfOne)},
       {"probabilityOfTwo", JsonFloat(m.probabilityOfTwo)},
       {"probabilityOfThree", JsonFloat(m.probabilityOfThree)},
       {"probabilityOfFour", JsonFloat(m.probabilityOfFour)}};
}
void to_json(ordered_json& j, const VictoryConditionsDefinition& v) {
  j = {{"conditions", EnumList(v.conditions)},
       {"victoryPombleTypes", EnumList(v.victoryPombleTypes)},
       {"victoryCounts", v.victoryCounts},
       {"victoryCountPercentages", v.victoryCountPercentages}};
}
void to_json(ordered_json& j, const TagAlt& t) { j = {{"disableTag", t.disableTag}, {"replaceWithTag", t.replaceWithTag}}; }
void to_json(ordered_json& j, const LevelGenOptions& o) {
  // The members are added one by one, and the order of these assignments fixes the order of the
  // keys in the text.
  j = ordered_json::object();
  j["phaseName"] = o.phaseName;
  j["isFullCustom"] = o.isFullCustom;
  j["threats"] = List(o.threats);
  j["powerups"] = List(o.powerups);
  j["obstacles"] = List(o.obstacles);
  j["modifierWeights"] = ordered_json(o.modifierWeights);
  j["victoryConditions"] = ordered_json(o.victoryConditions);
  j["minimumShotsPerGame"] = o.minimumShotsPerGame;
  j["maximumShotsPerGame"] = o.maximumShotsPerGame;
  j["shotsMod"] = JsonFloat(o.shotsMod);
  j["customLevelScript"] = JsonOptional(o.customLevelScript);
  j["altTags"] = List(o.altTags);
  // The key is written even without an override, then as null. Both arms must be JSON values,
  // since a plain nullptr and the result of Enum differ in type.
  j["sizeOverride"] = o.sizeOverride ? Enum(*o.sizeOverride) : ordered_json(nullptr);
  j["difficultyOverride"] = o.difficultyOverride;
  j["forceLevelScript"] = o.forceLevelScript;
  j["difficulty"] = o.difficulty;
  j["maxRegrowStrength"] = Enum(o.maxRegrowStrength);
}
void to_json(ordered_json& j, const ProgressionPhase& p) {
  j = ordered_json::object();
  j["name"] = p.name;
  j["options"] = ordered_json(p.options);
  j["numberOfLevels"] = p.numberOfLevels;
  // A missing tag list and an empty one stay distinct in the text: the first is written as null,
  // the second as [].
  j["levelscriptTags"] = p.levelscriptTags ? ordered_json(*p.levelscriptTags) : ordered_json(nullptr);
}
void to_json(ordered_json& j, const ProcGenProgressionData& d) {
  j = {{"phases", List(d.phases)}, {"metaData", ordered_json(d.metaData)}};
}

// The header declares these six instantiations extern, so their code is produced here, where the
// readers and writers above are visible. Another record type used through DataEncoder in the same
// way needs its pair of lines in both places.
template std::string DataEncoder::Encode<ProcGenProgressionData>(const ProcGenProgressionData& record);
template std::optional<ProcGenProgressionData> DataEncoder::Decode<ProcGenProgressionData>(std::string_view text);
template std::string DataEncoder::Encode<LevelScripts>(const LevelScripts& record);
template std::optional<LevelScripts> DataEncoder::Decode<LevelScripts>(std::string_view text);
template std::string DataEncoder::Encode<LevelGenOptions>(const LevelGenOptions& record);
template std::optional<LevelGenOptions> DataEncoder::Decode<LevelGenOptions>(std::string_view text);

// ---- loaders ----

namespace {
// Puts the file path in front of a decoding error, since the decoder sees only text. Any standard
// exception leaves as std::runtime_error, so callers cannot tell the original types apart; an
// empty result passes through unchanged.
template <class T>
std::optional<T> DecodeNamed(const std::string& path, const std::string& text) {
  try {
    return DataEncoder::Decode<T>(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}
}  // namespace

// Copies by writing the options to JSON and reading them back, so the clone holds only what
// to_json writes and ReadJson reads; other fields start from their defaults. value() throws if
// decoding yields nothing.
LevelGenOptions LevelGenOptions::CloneSlow() const { return DataEncoder::Decode<LevelGenOptions>(DataEncoder::Encode(*this)).value(); }

// A missing file, or text that decodes to nothing, is logged and gives an empty result. Malformed
// data and refused paths throw instead, so callers have two kinds of failure to handle.
std::optional<ProcGenProgressionData> ProcGenProgressionData::Load(const std::string& path, const ProgressionPhase* pad) {
  const auto asset = DarivirOvizaResources::Load<engine::TextAsset>(path);
  if (!asset) {
    DebugLog::LogError("ProcGenProgressionData.Load(), could not load asset");
    return std::nullopt;
  }
  auto data = DecodeNamed<ProcGenProgressionData>(path, asset->text());
  if (!data) {
    DebugLog::LogError("ProcGenProgressionData.Load(), could not load asset");
    return std::nullopt;
  }
  // The pad phase is copied in at the front, which moves the file's phases up by one: three phases
  // become four, and the old phase 0 is now phase 1. This comes before Init so that the copy is
  // initialised too, while the caller's phase is left alone.
  if (pad != nullptr) data->phases.insert(data->phases.begin(), *pad);
  data->Init();
  return data;
}

void ProcGenProgressionData::Init() {
  // Iterates by reference, because Init has to change the stored phases and not copies of them.
  for (ProgressionPhase& phase : phases) phase.Init();
}

std::optional<LevelScripts> LevelScripts::Load() {
  const auto asset = DarivirOvizaResources::Load<engine::TextAsset>(Path);
  if (!asset) {
    DebugLog::LogError("LevelScripts.Load(), could not load asset");
    return std::nullopt;
  }
  // The decoded scripts are returned as they are, with no initialising step like the one for
  // progression data.
  return DecodeNamed<LevelScripts>(Path, asset->text());
}

std::optional<std::vector<std::int32_t>> ProcGenProgressionData::LoadLockedLevels() {
  const auto asset = DarivirOvizaResources::Load<engine::TextAsset>(LockedLevelsPath);
  if (!asset) {
    DebugLog::LogError(std::string("Could not load ") + LockedLevelsPath);
    return std::nullopt;
  }
  try {
    // This file bypasses DataEncoder: its top level is a bare array of numbers such as [3, 7, 12],
    // not an object with keys. An object, null or a string element makes the conversion throw, and
    // the handler adds the path.
    return json::parse(asset->text()).get<std::vector<std::int32_t>>();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(LockedLevelsPath) + ": " + e.what());
  }
}

}  // namespace Quorbit

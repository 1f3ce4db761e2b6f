#include "engine/prefs/FilePreferences.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormat = 1;

// JSON has no NaN or infinities; those floats are written as these texts.
Json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);
}

float FloatFromJson(const Json& j, const std::string& key) {
  if (j.is_number()) {
    // Beyond the float range the conversion is undefined, and no saved float gets there.
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      throw std::runtime_error("value of \"" + key + "\" is out of range");
    }
    return static_cast<float>(d);
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error("value of \"" + key + "\" is not a float");
}

PreferenceValue ValueFromJson(const Json& entry, const std::string& key) {
  if (!entry.is_object() || entry.size() != 1) {
    throw std::runtime_error("entry \"" + key + "\" is not an object with one typed value");
  }
  const auto first = entry.begin();
  const std::string& type = first.key();
  const Json& v = first.value();
  if (type == "int") {
    if (!v.is_number_integer()) throw std::runtime_error("value of \"" + key + "\" is not an int");
    auto i = v.get<std::int64_t>();
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
      throw std::runtime_error("value of \"" + key + "\" is out of range");
    }
    if (i < INT32_MIN || i > INT32_MAX) throw std::runtime_error("value of \"" + key + "\" is out of range");
    return static_cast<std::int32_t>(i);
  }
  if (type == "float") return FloatFromJson(v, key);
  if (type == "string") {
    if (!v.is_string()) throw std::runtime_error("value of \"" + key + "\" is not a string");
    return v.get<std::string>();
  }
  throw std::runtime_error("entry \"" + key + "\" has unknown type \"" + type + "\"");
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path path) : path_(std::move(path)) { Load(); }

namespace {

// The document through the JSON library, for the texts the writer below leaves to it.
std::string SerializeWithJson(const PreferenceStore::Map& values) {
  Json doc = Json::object();
  doc["format"] = kFormat;
  Json& out = doc["values"] = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out[key] = Json{{"int", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      out[key] = Json{{"float", FloatToJson(*f)}};
    } else {
      out[key] = Json{{"string", std::get<std::string>(value)}};
    }
  }
  // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Whether the text is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF), as
// the JSON library's writer accepts it unchanged.
bool IsWellFormedUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (end - p <= more) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int i = 2; i <= more; ++i)
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    p += more + 1;
  }
  return true;
}

// A JSON string as the library writes it without forcing ASCII: quotes, backslashes and
// control characters escaped, everything else as it is.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    switch (ch) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (static_cast<unsigned char>(ch) <= 0x1F) {
          static constexpr char kHex[] = "0123456789abcdef";
          const auto u = static_cast<unsigned char>(ch);
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0x0F];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace

std::string FilePreferences::Serialize(const PreferenceStore::Map& values) {
  std::string out;
  SerializeInto(values, out);
  return out;
}

void FilePreferences::SerializeInto(const PreferenceStore::Map& values, std::string& out) {
  out.clear();
  for (const auto& [key, value] : values) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!IsWellFormedUtf8(key) || (text != nullptr && !IsWellFormedUtf8(*text))) {
      // The library's replacement of ill-formed bytes is left to the library.
      out = SerializeWithJson(values);
      return;
    }
  }
  // The library's own layout: two-space indents, ": " after names, an empty object as "{}".
  out += "{\n  \"format\": ";
  char number[64];
  out.append(number, std::to_chars(number, number + sizeof number, kFormat).ptr);
  out += ",\n  \"values\": ";
  if (values.empty()) {
    out += "{}";
  } else {
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
      if (!first) out += ",\n";
      first = false;
      out += "    ";
      AppendQuoted(out, key);
      out += ": {\n      ";
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out += "\"int\": ";
        out.append(number, std::to_chars(number, number + sizeof number, *i).ptr);
      } else if (const auto* f = std::get_if<float>(&value)) {
        out += "\"float\": ";
        if (std::isnan(*f)) {
          out += "\"NaN\"";
        } else if (std::isinf(*f)) {
          out += *f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        } else {
          // The library's own shortest round-trip form of the double, as its writer prints it.
          out.append(number, nlohmann::detail::to_chars(number, number + sizeof number, static_cast<double>(*f)));
        }
      } else {
        out += "\"string\": ";
        AppendQuoted(out, std::get<std::string>(value));
      }
      out += "\n    }";
    }
    out += "\n  }";
  }
  out += "\n}\n";
}

PreferenceStore::Map FilePreferences::Parse(const std::string& text) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw std::runtime_error("not valid JSON");
  if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
    throw std::runtime_error("unknown or missing \"format\"");
  }
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) throw std::runtime_error("\"values\" is not an object");
  PreferenceStore::Map map;
  for (const auto& [key, entry] : values->items()) map.insert_or_assign(key, ValueFromJson(entry, key));
  return map;
}

void FilePreferences::Load() {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(path_, ec);
  if (ec || status.type() == fs::file_type::not_found) {
    if (ec && ec != std::errc::no_such_file_or_directory) {
      corrupt_ = true;
      Debug::LogWarning("PlayerPrefs: cannot read \"" + path_.string() + "\" (" + ec.message() +
                        "); starting with empty preferences");
    }
    return;  // no file yet: a first run
  }
  try {
    if (!fs::is_regular_file(status)) throw std::runtime_error("not a regular file");
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw std::runtime_error("read error");
    store_.Replace(Parse(buf.str()));
  } catch (const std::exception& e) {
    corrupt_ = true;
    store_.DeleteAll();
    Debug::LogWarning("PlayerPrefs: cannot read \"" + path_.string() + "\" (" + e.what() +
                      "); starting with empty preferences");
  }
}

bool FilePreferences::BackUpCorruptFile() {
  namespace fs = std::filesystem;
  auto backup = path_;
  backup += ".corrupt";
  std::error_code ec;
  fs::copy_file(path_, backup, fs::copy_options::overwrite_existing, ec);
  if (!ec) return true;
  std::error_code statEc;
  if (fs::symlink_status(path_, statEc).type() == fs::file_type::not_found) return true;  // nothing left to lose
  // Replacing the file without its copy would lose the only bytes a player could still recover.
  Debug::LogError("PlayerPrefs: not saving over the unreadable \"" + path_.string() + "\": cannot keep a copy as \"" +
                  backup.string() + "\" (" + ec.message() + ")");
  return false;
}

bool FilePreferences::Save() {
  // One save at a time, each writing the snapshot it takes, so the file ends with the newest.
  std::lock_guard lock(saveMutex_);
  if (corrupt_ && !BackUpCorruptFile()) return false;
  std::string error;
  // Games keep tokens and ids in their preferences: a new file is readable by the player only.
  store_.Read([this](const PreferenceStore::Map& values) { SerializeInto(values, saveText_); });
  if (!AtomicFile::Write(path_, saveText_, AtomicFile::Privacy::Secret, &error)) {
    Debug::LogError("PlayerPrefs: save failed: " + error);
    return false;
  }
  corrupt_ = false;
  return true;
}

bool FilePreferences::loadedCorruptFile() const {
  std::lock_guard lock(saveMutex_);
  return corrupt_;
}

}  // namespace engine

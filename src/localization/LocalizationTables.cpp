/*
 * Turns the text of a table into key and value pairs, and sorts addresses by their form. Both
 * readers go through their input in order and pass each pair to TryAddLocEntry, so empty values,
 * repeated keys and line breaks are treated alike in both formats. The XML reader parses the whole
 * document before walking it and throws on malformed input, while the comma-separated reader scans
 * line by line and skips what it cannot use. Nothing is kept between calls.
 */
#include <pugixml.hpp>

#include <sstream>
#include <vector>

#include "src/localization/LocalizationUtils.h"

namespace Quorbit {

namespace {

// The result has the same length as the input, byte for byte; ResourcesLocation relies on this
// when it applies a position found here to the original address.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The size test must come first, as the subtraction would wrap around for a shorter string.
bool EndsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Collects the string a node prints to.
struct StringWriter final : pugi::xml_writer {
  std::string out;
  // Appends because printing one node can arrive in several pieces.
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Prints the children only, so the element's own tag is left out, and raw format adds no
// indentation: <T id="a">Hi <b>you</b></T> gives Hi <b>you</b>.
std::string InnerXml(const pugi::xml_node& element) {
  StringWriter w;
  for (pugi::xml_node child : element.children())
    child.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  return w.out;
}

// In document order, with a stack of its own rather than the thread's: a downloaded table nested
// tens of thousands of levels deep must not overflow it.
void Collect(const pugi::xml_node& root, LocTable& table) {
  std::vector<pugi::xml_node> resumeAt;  // per open element: the sibling after it (may be empty)
  pugi::xml_node child = root.first_child();
  while (child || !resumeAt.empty()) {
    // The current level is finished, so the walk goes on after its parent. That sibling may be
    // empty too, in which case the next round climbs another level.
    if (!child) {
      child = resumeAt.back();
      resumeAt.pop_back();
      continue;
    }
    const pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_doctype) throw XmlTableException("document type definitions are not allowed");
    if (child.type() == pugi::node_element) {
      // A "T" is never descended into, which keeps a nested "T" inside its value; one without an
      // "id" is passed over.
      if (std::string_view(child.name()) == "T") {
        const pugi::xml_attribute id = child.attribute("id");
        if (id) LocalizationUtils::TryAddLocEntry(table, id.value(), InnerXml(child));
      } else {
        resumeAt.push_back(next);
        child = child.first_child();
        continue;
      }
    }
    child = next;
  }
}

}  // namespace

bool LocalizationUtils::IsXML(std::string_view text) { return StartsWith(text, "<?xml"); }

LocTable LocalizationUtils::ReadAsXML(std::string_view text) {
  pugi::xml_document doc;
  // Whitespace-only text is part of a value; document types are parsed only to be refused.
  const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype | pugi::parse_declaration |
                         pugi::parse_comments;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
  if (!r) {
    throw XmlTableException(std::string("malformed XML at offset ") + std::to_string(r.offset) + ": " +
                            r.description());
  }
  if (!doc.document_element()) throw XmlTableException("malformed XML: no root element");
  LocTable table;
  // Starts at the document, not its root element, so that a document type beside the root is met
  // and refused.
  Collect(doc, table);
  return table;
}

LocTable LocalizationUtils::ReadAsCSV(std::string_view text) {
  LocTable table;
  std::size_t pos = 0;
  const std::size_t n = text.size();
  // With pos equal to n the last round sees an empty line, which is skipped, and pos then passes n
  // to end the loop.
  while (pos <= n) {
    std::size_t end = pos;
    while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = text.substr(pos, end - pos);
    // Steps onto the LF of a CRLF pair so that it counts as one line end; the line itself was cut
    // before this.
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    pos = end + 1;
    if (line.empty() || line == "," || StartsWith(line, "//")) continue;
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, comma);
    std::string_view value = line.substr(comma + 1);
    // The comma has to go before the quotes: from "a, b", with its trailing comma the result is a,
    // b, whereas the closing quote would otherwise not be last.
    if (EndsWith(value, ",")) value.remove_suffix(1);
    if (StartsWith(value, "\"")) value.remove_prefix(1);
    if (EndsWith(value, "\"")) value.remove_suffix(1);
    TryAddLocEntry(table, key, value);
  }
  return table;
}

void LocalizationUtils::TryAddLocEntry(LocTable& table, std::string_view key, std::string_view value) {
  if (key.empty() || value.empty()) return;
  std::string k(key);
  if (table.find(k) != table.end()) return;
  std::string v;
  v.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Other backslashes stay as written, including one at the very end, which the bound keeps from
    // reading past the value.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      v += '\n';
      ++i;
    } else {
      v += value[i];
    }
  }
  table.emplace(std::move(k), std::move(v));
}

bool LocalizationUtils::IsResourcesLocation(std::string_view address) {
  return Lower(address).find("/resources/") != std::string::npos;
}

std::string LocalizationUtils::ResourcesLocation(std::string_view address) {
  static constexpr std::string_view kMarker = "/resources/";
  const std::size_t at = Lower(address).rfind(kMarker);
  if (at == std::string::npos) return std::string(address);
  std::string rest(address.substr(at + kMarker.size()));
  const std::size_t slash = rest.rfind('/');
  const std::size_t dot = rest.rfind('.');
  // The dot must follow the last slash, so "v1.2/English" keeps its folder name whole while
  // "v1.2/English.txt" loses only ".txt".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) rest.resize(dot);
  return rest;
}

bool LocalizationUtils::IsCSV(std::string_view address) { return EndsWith(Lower(address), ".csv"); }

}  // namespace Quorbit

#include "src/backend/endpoints/UtilsEndpoints.h"

#include "src/backend/endpoints/EndpointDefinitions.h"

namespace Tessaro {

namespace {

using P = const Text&;

Json TextMapJson(const TextMap& values) {
  Json out = Json::object();
  for (const auto& [key, value] : values) out[key] = value;
  return out;
}

void ReadDocument(const Json& value, const JsonPath& path, ESDocument& out) {
  const Json& o = Quorbit::OrderedJson::RequireObject(value, path);
  // Ids are texts; a numeric id is taken as its decimal text.
  if (const auto id = o.find("id"); id != o.end() && !id->is_null()) {
    if (id->is_number_integer()) {
      out.ID = id->dump();
    } else {
      std::string text;
      ReadReply(*id, path.Member("id"), text);
      out.ID = std::move(text);
    }
  }
  ReadReplyMember(o, path, "createdAt", out.CreatedAt);
  out.Document = o;
}

DocumentPage ReadPage(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  std::int32_t total = 0;
  std::int32_t next = 0;
  std::optional<std::vector<Json>> results;
  ReadReplyMember(data, root, "total", total);
  ReadReplyMember(data, root, "next", next);
  ReadReplyMember(data, root, "results", results);
  std::vector<ESDocument> documents;
  if (results) {
    documents.reserve(results->size());
    const JsonPath at = root.Member("results");
    for (std::size_t i = 0; i < results->size(); ++i) {
      ESDocument document;
      ReadDocument((*results)[i], at.Element(i), document);
      documents.push_back(std::move(document));
    }
  }
  return DocumentPage(total, next, 0, std::move(documents));
}

}  // namespace

std::string ESDocument::GetDataURL(std::int32_t appID, Environments environment, const std::string& index) const {
  return UrlsExtensions::CdnUrl(environment) + "/appdocs/" + std::to_string(appID) + "/es/" + index + "/" +
         ID.value_or("");
}

engine::Task<ESDocument> Utils_ESCreate::Call(P index, const Json& payload, const std::optional<Json>& data) {
  Json args{{"index", Arg(index)}, {"payload", payload}};
  if (data) args["data"] = *data;
  return SendMessage(Message("Utils_ESCreate", "/utility/es/create", Serialise(args)));
}

TESSARO_CALL(Utils_ESUpdate, "Utils_ESUpdate", "/utility/es/update",
             (P index, P id, const TextMap& modify, bool skipQueue),
             {{"index", Arg(index)}, {"id", Arg(id)}, {"modify", TextMapJson(modify)}, {"skipQueue", skipQueue}})
TESSARO_CALL(Utils_ESSearch, "Utils_ESSearch", "/utility/es/search",
             (P index, P query, std::int32_t limit, std::int32_t offset, P hint, const std::optional<TextMap>& options),
             {{"index", Arg(index)},
              {"query", Arg(query)},
              {"limit", limit},
              {"offset", offset},
              {"hint", Arg(hint)},
              {"options", options ? TextMapJson(*options) : Json::object()}})
TESSARO_CALL(Utils_ESFullSearch, "Utils_ESFullSearch", "/utility/es/search/full",
             (P index, const Json& query, const Json& options, std::int32_t limit, std::int32_t offset, P hint),
             {{"index", Arg(index)},
              {"query", query},
              {"options", options},
              {"limit", limit},
              {"offset", offset},
              {"hint", Arg(hint)}})

ESDocument Utils_ESCreate::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  ESDocument document;
  ReadDocument(RequireWrapper(data, root, "document"), root.Member("document"), document);
  return document;
}

TESSARO_RECEIVE_FIELD(Utils_ESUpdate, "success")
DocumentPage Utils_ESSearch::Receive(const std::string& json) { return ReadPage(json); }
DocumentPage Utils_ESFullSearch::Receive(const std::string& json) { return ReadPage(json); }

}  // namespace Tessaro

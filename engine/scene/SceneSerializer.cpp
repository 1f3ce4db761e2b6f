/*
 * Turns scene and template JSON into detached object trees and writes such trees back as text.
 * Loading goes from LoadText through a recursive Reader, which builds each object with its
 * placement, components and children; references are resolved once all roots exist. One
 * LoadContext is shared by the whole load and carries the failures, warnings and references.
 * Saving checks all names first, then builds an ordered document recursively, so members keep the
 * order in which they are written.
 */
#include "engine/scene/SceneSerializer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::string ObjectWhere(const std::string& path) { return "object \"" + path + "\""; }

// Call only after everything known has been read or marked: whatever is left counts as unknown. It
// warns instead of failing, so a file with extra members still loads.
void WarnUnread(LoadContext& ctx, const FieldReader& reader) {
  for (auto& key : reader.UnreadMembers()) ctx.Warn(reader.where(), "unknown member \"" + key + "\" ignored");
}

// A missing member leaves the transform's own default in place, since each setter runs only when
// Read found a value.
void ReadPlacement(FieldReader& in, Transform& t, bool rect) {
  Vector3 rot, scale = Vector3::one();
  if (rect) {
    // The cast holds because ReadObject passes the same flag to CreateDetached, which then makes a
    // RectTransform.
    auto& r = static_cast<RectTransform&>(t);
    Vector2 v;
    if (in.Read("anchorMin", v)) r.SetAnchorMin(v);
    if (in.Read("anchorMax", v)) r.SetAnchorMax(v);
    if (in.Read("pivot", v)) r.SetPivot(v);
    if (in.Read("size", v)) r.SetSizeDelta(v);
    Vector3 pos;
    if (in.Read("pos", pos)) r.SetAnchoredPosition3D(pos);
  } else {
    Vector3 pos;
    if (in.Read("pos", pos)) t.SetLocalPosition(pos);
  }
  if (in.Read("rot", rot)) t.SetLocalRotation(Quaternion::Euler(rot));
  if (in.Read("scale", scale)) t.SetLocalScale(scale);
}

class Reader {
 public:
  explicit Reader(LoadContext& ctx) : ctx_(ctx) {}

  // Builds one object and, recursively, its subtree. The lines after each Fail count on it not
  // returning, such as the use of nameIt.
  std::unique_ptr<GameObject> ReadObject(const json& j, const std::string& parentPath, std::size_t index, int depth) {
    // Stands in for the path until the name is known: the third root is "#2", the first child of
    // "A/B" is "A/B/#0".
    std::string unnamed = (parentPath.empty() ? "" : parentPath + "/") + "#" + std::to_string(index);
    // Roots have depth 0, so an object at exactly kMaxDepth still loads. The check comes before
    // any child is read and so bounds the recursion.
    if (depth > SceneSerializer::kMaxDepth) ctx_.Fail(ObjectWhere(unnamed), "objects are nested too deeply");
    if (!j.is_object()) ctx_.Fail(ObjectWhere(unnamed), "must be a JSON object");
    auto nameIt = j.find("name");
    if (nameIt == j.end()) ctx_.Fail(ObjectWhere(unnamed), "missing member \"name\"");
    if (!nameIt->is_string()) ctx_.Fail(ObjectWhere(unnamed), "member \"name\" must be a string");
    const std::string name = nameIt->get<std::string>();
    // "/" separates the names of a reference path; such a name could never be referred to.
    if (name.find('/') != std::string::npos)
      ctx_.Fail(ObjectWhere(unnamed), "name \"" + name + "\" must not contain \"/\"");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = ObjectWhere(path);

    FieldReader in(j, ctx_, where);
    // The name was read directly from the JSON above; without this mark WarnUnread would report it
    // as unknown.
    in.MarkRead("name");
    bool hasRect = in.Has("rect"), hasTransform = in.Has("transform");
    if (hasRect && hasTransform) in.Fail("has both \"rect\" and \"transform\"");
    // The kind of transform is fixed at creation, which is why "rect" is looked for before
    // anything else is read.
    auto go = GameObject::CreateDetached(name, hasRect);

    bool active = true;
    in.Read("active", active);
    go->SetActive(active);
    ReadLayer(in, *go);
    std::string tag;
    if (in.Read("tag", tag)) go->SetTag(tag);

    if (const json* placement = in.Member(hasRect ? "rect" : "transform")) {
      const char* kind = hasRect ? "rect" : "transform";
      if (!placement->is_object()) in.FailMember(kind, "must be a JSON object");
      FieldReader pin(*placement, ctx_, where + ": " + kind);
      ReadPlacement(pin, *go->transform(), hasRect);
      WarnUnread(ctx_, pin);
    }
    if (const json* comps = in.Member("components")) {
      if (!comps->is_array()) in.FailMember("components", "must be an array");
      for (std::size_t i = 0; i < comps->size(); ++i) ReadComponent((*comps)[i], i, where, *go);
    }
    if (const json* children = in.Member("children")) {
      if (!children->is_array()) in.FailMember("children", "must be an array");
      // The child is complete, with its own subtree, before it is attached. Children are appended
      // in file order, which keeps sibling order.
      for (std::size_t i = 0; i < children->size(); ++i)
        SceneRuntime::AttachChild(go.get(), ReadObject((*children)[i], path, i, depth + 1));
    }
    WarnUnread(ctx_, in);
    return go;
  }

 private:
  void ReadLayer(FieldReader& in, GameObject& go) {
    const json* layer = in.Member("layer");
    if (!layer) return;
    if (layer->is_string()) {
      const auto& n = layer->get_ref<const std::string&>();
      // A negative index means that no layer has this name. Failing here keeps a misspelt layer
      // from passing unnoticed.
      int index = LayerMask::NameToLayer(n);
      if (index < 0) in.Fail("unknown layer \"" + n + "\"");
      go.SetLayer(index);
      return;
    }
    // The parser gives every non-negative integer as unsigned.
    if (layer->is_number_unsigned() && layer->get<std::uint64_t>() <= 31) {
      go.SetLayer(static_cast<int>(layer->get<std::uint64_t>()));
      return;
    }
    in.FailMember("layer", "must be a layer name or a number from 0 to 31");
  }

  void ReadComponent(const json& j, std::size_t index, const std::string& where, GameObject& go) {
    // The error location uses the position until the type is known, then the type name.
    std::string cwhere = where + ": component #" + std::to_string(index);
    if (!j.is_object()) ctx_.Fail(cwhere, "must be a JSON object");
    auto typeIt = j.find("type");
    if (typeIt == j.end()) ctx_.Fail(cwhere, "missing member \"type\"");
    if (!typeIt->is_string()) ctx_.Fail(cwhere, "member \"type\" must be a string");
    const std::string type = typeIt->get<std::string>();
    const auto* entry = ComponentRegistry::Find(type);
    if (!entry) ctx_.Fail(where, "unknown component type \"" + type + "\"");
    cwhere = where + ": component \"" + type + "\"";
    auto component = entry->create();
    FieldReader in(j, ctx_, cwhere);
    in.MarkRead("type");
    try {
      entry->read(*component, in);
    } catch (const SceneLoadException&) {
      throw;
    } catch (const std::exception& e) {
      ctx_.Fail(cwhere, e.what());
    }
    WarnUnread(ctx_, in);
    // Attached only after its fields are read, so a failing read leaves no half-filled component
    // on the object.
    go.AddComponentInstance(std::move(component));
  }

  LoadContext& ctx_;
};

// The longer suffix is tried first: "Level.scene.json" gives "Level", where ".json" alone would
// leave "Level.scene". A name that consists of nothing but the suffix is not cut down to an empty
// string.
std::string StemOf(std::string_view fileName) {
  std::string name = std::filesystem::path(std::string(fileName)).filename().string();
  for (const char* suffix : {".scene.json", ".json"}) {
    std::string_view s(suffix);
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return name.substr(0, name.size() - s.size());
  }
  return name;
}

// Binary mode hands the bytes on unchanged. An empty file gives an empty string, which LoadText
// then rejects as malformed JSON.
std::string ReadWholeFile(const std::string& path, const std::string& fileName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneLoadException(fileName + ": cannot open \"" + path + "\"");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw SceneLoadException(fileName + ": cannot read \"" + path + "\"");
  return ss.str();
}

// A path that ends in a separator has no file name, so the whole path is shown instead.
std::string DisplayName(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

// --- writing ---

// A name with "/" would make a file that does not load; refuse before anything is written.
void CheckNames(const GameObject& go, const std::string& parentPath) {
  const std::string path = parentPath.empty() ? go.name() : parentPath + "/" + go.name();
  if (go.name().find('/') != std::string::npos)
    throw std::invalid_argument("Cannot save object \"" + path + "\": object names must not contain \"/\"");
  for (int i = 0, n = go.transform()->childCount(); i < n; ++i)
    CheckNames(*go.transform()->GetChild(i)->gameObject(), path);
}

void WritePlacement(ordered_json& out, const Transform& t) {
  ordered_json p = ordered_json::object();
  // Placement holds only numbers and no references to other objects, so an empty context is
  // enough.
  SaveContext none({});
  FieldWriter w(p, none);
  if (auto* r = dynamic_cast<const RectTransform*>(&t)) {
    w.Write("anchorMin", r->anchorMin());
    w.Write("anchorMax", r->anchorMax());
    w.Write("pivot", r->pivot());
    Vector3 pos = r->anchoredPosition3D();
    // A flat position such as (10, 20, 0) is written as a Vector2; any other z needs all three
    // values.
    if (pos.z == 0.0f) {
      w.Write("pos", r->anchoredPosition());
    } else {
      w.Write("pos", pos);
    }
    w.Write("size", r->sizeDelta());
  } else {
    w.Write("pos", t.localPosition());
  }
  w.Write("rot", t.localEulerAngles());
  w.Write("scale", t.localScale());
  // The member's name tells ReadObject which kind of transform to create, so it has to follow the
  // actual type.
  out[dynamic_cast<const RectTransform*>(&t) ? "rect" : "transform"] = std::move(p);
}

ordered_json WriteObject(const GameObject& go, const SaveContext& ctx) {
  ordered_json o = ordered_json::object();
  o["name"] = go.name();
  o["active"] = go.activeSelf();
  std::string layerName = LayerMask::LayerToName(go.layer());
  // A layer without a name is saved by number; ReadLayer accepts both forms.
  if (layerName.empty()) {
    o["layer"] = go.layer();
  } else {
    o["layer"] = layerName;
  }
  // The default tag is left out, and ReadObject sets a tag only when the member is present.
  if (go.tag() != "Untagged") o["tag"] = go.tag();
  WritePlacement(o, *go.transform());
  ordered_json comps = ordered_json::array();
  auto all = go.GetAllComponents();
  // Starts at 1 because the first entry is the transform, which WritePlacement has already
  // written.
  for (std::size_t i = 1; i < all.size(); ++i) {
    const Component& c = *all[i];
    // typeid on the reference gives the exact runtime type, so a class derived from a registered
    // one needs its own entry.
    const auto* entry = ComponentRegistry::Find(std::type_index(typeid(c)));
    // The rest of the object is still saved; only this component is missing when the file is
    // loaded again.
    if (!entry) {
      Debug::LogWarning("Component " + detail::ReadableTypeName(typeid(c)) + " on '" + go.name() +
                        "' has no scene-file type; it is not saved");
      continue;
    }
    ordered_json cj = ordered_json::object();
    cj["type"] = entry->name;
    FieldWriter w(cj, ctx);
    entry->write(c, w);
    comps.push_back(std::move(cj));
  }
  o["components"] = std::move(comps);
  ordered_json children = ordered_json::array();
  for (int i = 0, n = go.transform()->childCount(); i < n; ++i)
    children.push_back(WriteObject(*go.transform()->GetChild(i)->gameObject(), ctx));
  o["children"] = std::move(children);
  return o;
}

}  // namespace

// No lifecycle hook is called from here: the trees come back detached, and whoever attaches them
// activates them. An exception on the way frees whatever was built.
SceneDocument SceneSerializer::LoadText(std::string_view text, std::string_view fileName) {
  LoadContext ctx{std::string(fileName)};
  // Tolerate a UTF-8 byte order mark.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    ctx.Fail("", std::string("malformed JSON: ") + e.what());
  }
  if (!doc.is_object()) ctx.Fail("", "the file must hold a JSON object");
  FieldReader top(doc, ctx, "");
  SceneDocument out;
  // The file name supplies the default; a "name" member in the document replaces it.
  out.name = StemOf(fileName);
  top.Read("name", out.name);
  const json* roots = top.Member("roots");
  if (!roots) ctx.Fail("", "missing member \"roots\"");
  if (!roots->is_array()) ctx.Fail("", "member \"roots\" must be an array");
  Reader reader(ctx);
  for (std::size_t i = 0; i < roots->size(); ++i) out.roots.push_back(reader.ReadObject((*roots)[i], "", i, 0));
  WarnUnread(ctx, top);
  std::vector<GameObject*> rootPtrs;
  for (auto& r : out.roots) rootPtrs.push_back(r.get());
  // Left to the end because a reference may name an object that appears later in the file or under
  // another root.
  ctx.ResolveAll(rootPtrs);
  return out;
}

SceneDocument SceneSerializer::LoadFile(const std::string& path) {
  std::string name = DisplayName(path);
  return LoadText(ReadWholeFile(path, name), name);
}

// Uses the full scene format, "roots" array included, and drops the document's name.
std::unique_ptr<GameObject> SceneSerializer::LoadTemplateText(std::string_view text, std::string_view fileName) {
  auto doc = LoadText(text, fileName);
  if (doc.roots.size() != 1)
    throw SceneLoadException(std::string(fileName) + ": a template must have exactly one root, not " +
                             std::to_string(doc.roots.size()));
  return std::move(doc.roots.front());
}

std::unique_ptr<GameObject> SceneSerializer::LoadTemplate(const std::string& path) {
  std::string name = DisplayName(path);
  return LoadTemplateText(ReadWholeFile(path, name), name);
}

// All roots are checked before any output is built. Null and destroyed roots are skipped in both
// loops, so a list of nothing else gives an empty "roots" array.
std::string SceneSerializer::Save(std::string_view name, const std::vector<const GameObject*>& roots) {
  for (const GameObject* r : roots)
    if (r && r->IsAlive()) CheckNames(*r, "");
  SaveContext ctx(roots);
  ordered_json doc = ordered_json::object();
  doc["name"] = std::string(name);
  ordered_json arr = ordered_json::array();
  for (const GameObject* r : roots)
    if (r && r->IsAlive()) arr.push_back(WriteObject(*r, ctx));
  doc["roots"] = std::move(arr);
  return doc.dump(2) + "\n";
}

std::string SceneSerializer::Save(const Scene& scene) {
  std::vector<const GameObject*> roots;
  for (GameObject* r : scene.GetRootGameObjects()) roots.push_back(r);
  return Save(scene.name(), roots);
}

std::string SceneSerializer::SaveTemplate(const GameObject* root) {
  if (!root) throw std::invalid_argument("SaveTemplate needs an object");
  // The root's name becomes the document name, and the single entry meets the one-root rule of
  // LoadTemplateText.
  return Save(root->name(), {root});
}

// Takes finished text, so a Save that throws has not touched the file on disk.
void SceneSerializer::SaveFile(const std::string& path, const std::string& text) {
  std::string error;
  if (!AtomicFile::Write(path, text, &error)) throw std::runtime_error("Cannot save the scene: " + error);
}

}  // namespace engine

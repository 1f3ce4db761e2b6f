/*
 * Builds an AnimatorController from JSON and refuses unknown names, wrong types and duplicate
 * names as it reads. FromJson takes the parameters first, because every transition condition is
 * checked against them, and then the layers. ReadLayer reads all of a layer's states and
 * transitions before it turns destination names into state indices, since a transition may lead to
 * a later state. Bad members throw through Fail with their path, so no half-built controller is
 * returned. Load puts a per-address cache in front of this; the AssetReader entry parses its
 * source on each call.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationJson.h"
#include "engine/assets/JsonAssets.h"

namespace engine {

namespace {

using animjson::ArrayMember;
using animjson::Fail;

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

// Missing and null count as the same: an empty string, or a failure when required. A required
// member that is present but empty passes. With where as states[0] and key as name, the failure
// reads: states[0] needs "name".
std::string StringMember(const nlohmann::json& obj, const char* key, std::string_view source, const std::string& where,
                         bool required = false) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) Fail(source, where + " needs \"" + key + "\"");
    return {};
  }
  if (!it->is_string()) Fail(source, where + "." + key + " must be a string");
  return it->get<std::string>();
}

float FloatMember(const nlohmann::json& obj, const char* key, float fallback, std::string_view source,
                  const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_number()) Fail(source, where + "." + key + " must be a number");
  // Tested after the narrowing to float, so 1e39, which a double can hold, fails as infinite.
  const float v = it->get<float>();
  if (!std::isfinite(v)) Fail(source, where + "." + key + " must be finite");
  return v;
}

bool BoolMember(const nlohmann::json& obj, const char* key, bool fallback, std::string_view source,
                const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) Fail(source, where + "." + key + " must be true or false");
  return it->get<bool>();
}

// Names must match in case too; on false, out is left as it was, so callers must test the result.
bool ParseType(std::string_view s, PT& out) {
  if (s == "Bool") out = PT::Bool;
  else if (s == "Int") out = PT::Int;
  else if (s == "Float") out = PT::Float;
  else if (s == "Trigger") out = PT::Trigger;
  else return false;
  return true;
}

bool ParseMode(std::string_view s, CM& out) {
  if (s == "If") out = CM::If;
  else if (s == "IfNot") out = CM::IfNot;
  else if (s == "Greater") out = CM::Greater;
  else if (s == "Less") out = CM::Less;
  else if (s == "Equals") out = CM::Equals;
  else if (s == "NotEqual") out = CM::NotEqual;
  else return false;
  return true;
}

// Keeps a condition from comparing a value its parameter type does not use. Triggers pass as
// bools, as both are kept in boolValue, and equality is for Int only: Equals on a Float parameter
// is refused.
bool ModeFits(CM mode, PT type) {
  switch (mode) {
    case CM::If:
    case CM::IfNot:
      return type == PT::Bool || type == PT::Trigger;
    case CM::Greater:
    case CM::Less:
      return type == PT::Int || type == PT::Float;
    case CM::Equals:
    case CM::NotEqual:
      return type == PT::Int;
  }
  return false;
}

// A transition whose destination name is still to be turned into an index. The pointer goes into a
// layer's transition vectors, so these must not reallocate until ReadLayer has resolved the list.
struct PendingTransition {
  AnimatorStateTransition* transition;
  std::string destination;
  std::string where;
};

AnimatorStateTransition ReadTransition(const nlohmann::json& t, const std::vector<AnimatorControllerParameter>& params,
                                       std::string_view source, const std::string& where, std::string& destination) {
  if (!t.is_object()) Fail(source, where + " must be an object");
  destination = StringMember(t, "to", source, where, true);
  AnimatorStateTransition out;
  out.hasExitTime = BoolMember(t, "hasExitTime", false, source, where);
  out.exitTime = FloatMember(t, "exitTime", 1.0f, source, where);
  out.duration = FloatMember(t, "duration", 0.0f, source, where);
  if (out.duration < 0.0f) Fail(source, where + ".duration must not be negative");
  if (out.exitTime < 0.0f) Fail(source, where + ".exitTime must not be negative");
  out.canTransitionToSelf = BoolMember(t, "canTransitionToSelf", true, source, where);
  const auto& conds = ArrayMember(t, "conditions", source, where + ".");
  for (std::size_t i = 0; i < conds.size(); ++i) {
    const std::string w = where + ".conditions[" + std::to_string(i) + "]";
    if (!conds[i].is_object()) Fail(source, w + " must be an object");
    AnimatorCondition c;
    const std::string mode = StringMember(conds[i], "mode", source, w, true);
    if (!ParseMode(mode, c.mode)) Fail(source, w + ": unknown mode \"" + mode + "\"");
    c.parameter = StringMember(conds[i], "parameter", source, w, true);
    c.threshold = FloatMember(conds[i], "threshold", 0.0f, source, w);
    const AnimatorControllerParameter* p = nullptr;
    // Parameter names are unique by now, so at most one matches. p is used for the checks only;
    // the condition keeps the name.
    for (const auto& q : params)
      if (q.name == c.parameter) p = &q;
    if (!p) Fail(source, w + ": unknown parameter \"" + c.parameter + "\"");
    if (!ModeFits(c.mode, p->type)) Fail(source, w + ": mode " + mode + " does not fit parameter \"" + c.parameter + "\"");
    out.conditions.push_back(std::move(c));
  }
  // Nothing to wait for: it would fire every frame.
  if (out.conditions.empty() && !out.hasExitTime) Fail(source, where + " needs conditions or an exit time");
  return out;
}

// where is empty when the layer is the controller object itself, and a path such as layers[1]
// otherwise; joined with dots it gives error paths like layers[1].states[0].transitions[2].
AnimatorControllerLayer ReadLayer(const nlohmann::json& l, const std::vector<AnimatorControllerParameter>& params,
                                  std::string_view source, const std::string& where,
                                  const AnimatorController::ClipResolver& resolve) {
  if (!l.is_object()) Fail(source, where + " must be an object");
  AnimatorControllerLayer layer;
  std::string name = StringMember(l, "name", source, where);
  if (!name.empty()) layer.name = std::move(name);
  std::vector<PendingTransition> pending;

  const auto& states = ArrayMember(l, "states", source, where.empty() ? "" : where + ".");
  if (states.empty()) Fail(source, (where.empty() ? std::string("the controller") : where) + " has no states");
  layer.states.reserve(states.size());  // transitions point into it
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string w = (where.empty() ? "" : where + ".") + "states[" + std::to_string(i) + "]";
    const auto& s = states[i];
    if (!s.is_object()) Fail(source, w + " must be an object");
    AnimatorState state;
    state.name = StringMember(s, "name", source, w, true);
    // Looked up before the push, so the state is compared with the earlier ones only. Unique names
    // make the lookups by name below unambiguous.
    if (layer.FindState(state.name) >= 0) Fail(source, w + ": a second state named \"" + state.name + "\"");
    state.nameHash = Animator::StringToHash(state.name);
    state.speed = FloatMember(s, "speed", 1.0f, source, w);
    // A clip is an address, an inline object or absent; null and an empty address also leave the
    // state without one, which is allowed.
    auto clip = s.find("clip");
    if (clip != s.end() && !clip->is_null()) {
      if (clip->is_string()) {
        state.clipAddress = clip->get<std::string>();
        if (!state.clipAddress.empty()) state.clip = resolve(state.clipAddress);
      } else if (clip->is_object()) {
        state.clip = AnimationClip::FromJson(*clip, std::string(source) + ": " + w + ".clip");
      } else {
        Fail(source, w + ".clip must be an address or a clip");
      }
    }
    layer.states.push_back(std::move(state));
    const auto& ts = ArrayMember(s, "transitions", source, w + ".");
    auto& stored = layer.states.back().transitions;
    // pending keeps the address of each element, and growth past the reserved size would move
    // them.
    stored.reserve(ts.size());
    for (std::size_t k = 0; k < ts.size(); ++k) {
      const std::string tw = w + ".transitions[" + std::to_string(k) + "]";
      std::string to;
      stored.push_back(ReadTransition(ts[k], params, source, tw, to));
      pending.push_back({&stored.back(), std::move(to), tw});
    }
  }
  const auto& any = ArrayMember(l, "anyStateTransitions", source, where.empty() ? "" : where + ".");
  layer.anyStateTransitions.reserve(any.size());
  for (std::size_t k = 0; k < any.size(); ++k) {
    const std::string tw = (where.empty() ? "" : where + ".") + "anyStateTransitions[" + std::to_string(k) + "]";
    std::string to;
    layer.anyStateTransitions.push_back(ReadTransition(any[k], params, source, tw, to));
    pending.push_back({&layer.anyStateTransitions.back(), std::move(to), tw});
  }
  // Runs after the last state is read, so forward references work: with states Idle and Run, a
  // transition to Run gets destinationState 1.
  for (auto& p : pending) {
    p.transition->destinationState = layer.FindState(p.destination);
    if (p.transition->destinationState < 0) Fail(source, p.where + ": no state named \"" + p.destination + "\"");
  }
  const std::string def = StringMember(l, "defaultState", source, where);
  if (!def.empty()) {
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) Fail(source, "defaultState \"" + def + "\" is not a state");
  }
  return layer;
}

animjson::AddressCache<AnimatorController>& Cache() {
  static animjson::AddressCache<AnimatorController> c;
  return c;
}

}  // namespace

// The index is what destinationState and defaultState store, so the order of states must not
// change once they are set; -1 means no such state.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorControllerLayer::FindStateByHash(int nameHash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string_view source,
                                                                 const ClipResolver& resolveClip) {
  if (!j.is_object()) Fail(source, "a controller must be an object");
  // A caller's resolver decides where clips given by address come from; without one they go
  // through AnimationClip::Load. Inline clips do not use it.
  ClipResolver resolve = resolveClip ? resolveClip : ClipResolver([](std::string_view a) { return AnimationClip::Load(a); });
  auto controller = std::make_shared<AnimatorController>(StringMember(j, "name", source, "controller"));

  const auto& params = ArrayMember(j, "parameters", source, "");
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string w = "parameters[" + std::to_string(i) + "]";
    const auto& p = params[i];
    if (!p.is_object()) Fail(source, w + " must be an object");
    AnimatorControllerParameter param;
    param.name = StringMember(p, "name", source, w, true);
    const std::string type = StringMember(p, "type", source, w, true);
    if (!ParseType(type, param.type)) Fail(source, w + ": unknown type \"" + type + "\"");
    for (const auto& q : controller->parameters)
      if (q.name == param.name) Fail(source, w + ": a second parameter named \"" + param.name + "\"");
    param.nameHash = Animator::StringToHash(param.name);
    auto d = p.find("default");
    if (d != p.end() && !d->is_null()) {
      switch (param.type) {
        case PT::Bool:
        case PT::Trigger:
          if (!d->is_boolean()) Fail(source, w + ".default must be true or false");
          param.boolValue = d->get<bool>();
          break;
        case PT::Int:
          // Numbers written with a fraction are refused even when whole: 3 passes, 3.0 does not.
          if (!d->is_number_integer()) Fail(source, w + ".default must be an integer");
          param.intValue = d->get<int>();
          break;
        case PT::Float:
          param.floatValue = FloatMember(p, "default", 0.0f, source, w);
          break;
      }
    }
    controller->parameters.push_back(std::move(param));
  }

  auto layers = j.find("layers");
  if (layers == j.end() || layers->is_null()) {
    // Short form: with no layers member the controller object itself is read as its only layer, so
    // its name becomes the layer's name too. A layers member that is present must hold at least
    // one entry.
    controller->layers.push_back(ReadLayer(j, controller->parameters, source, "", resolve));
  } else {
    if (!layers->is_array() || layers->empty()) Fail(source, "layers must be a non-empty array");
    for (std::size_t i = 0; i < layers->size(); ++i)
      controller->layers.push_back(
          ReadLayer((*layers)[i], controller->parameters, source, "layers[" + std::to_string(i) + "]", resolve));
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view address) {
  // When FromJson or the JSON load throws, nothing has been stored yet, so the next call tries
  // again.
  return Cache().Get(address, [](std::string_view a) -> std::shared_ptr<const AnimatorController> {
    return FromJson(Assets::LoadJson(a), a);
  });
}

// Controllers already handed out live on through their shared_ptr; later loads of the same address
// build new ones.
void AnimatorController::ClearCache() { Cache().Clear(); }

std::shared_ptr<Object> AssetReader<AnimatorController>::Read(const AssetSource& source) {
  // The false turns off the parser's own exceptions; malformed text gives a discarded value, which
  // becomes an AnimationDataException that names the file.
  auto j = nlohmann::json::parse(source.ReadText(), nullptr, false);
  if (j.is_discarded()) throw AnimationDataException(source.file.string() + ": malformed JSON");
  return AnimatorController::FromJson(j, source.file.string());
}

}  // namespace engine

#include "engine/async/RoutineScheduler.h"

#include <utility>

#include "engine/core/Numeric.h"
#include "engine/core/ScratchList.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

const Object* OwnerObject(const std::weak_ptr<detail::ObjectControl>& owner) {
  auto control = owner.lock();
  return control ? control->ptr : nullptr;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler& RoutineScheduler::Main() {
  // Never destroyed: routine frames may refer to objects torn down at exit in any order.
  static RoutineScheduler* main = new RoutineScheduler();
  return *main;
}

RoutineHandle RoutineScheduler::Start(Routine routine) { return Launch(std::move(routine), {}, false); }

RoutineHandle RoutineScheduler::Start(Routine routine, std::weak_ptr<detail::ObjectControl> owner) {
  return Launch(std::move(routine), std::move(owner), true);
}

RoutineHandle RoutineScheduler::Launch(Routine routine, std::weak_ptr<detail::ObjectControl> owner, bool owned) {
  if (!routine || routine.Done()) return {};
  if (owned && !OwnerObject(owner)) return {};
  auto id = nextId_++;
  auto& e = entries_[id];
  e.stack.push_back(std::move(routine));
  e.owner = std::move(owner);
  e.owned = owned;
  Step(id);
  return RoutineHandle(id);
}

bool RoutineScheduler::OwnerAlive(const Entry& e) const { return !e.owned || OwnerObject(e.owner) != nullptr; }

bool RoutineScheduler::EligibleThisFrame(const Entry& e) const {
  // Frame mode: any wait begun in another frame (so not in this frame's Update or this pass).
  if (frameMode_) return e.frameStamp != currentFrame_;
  // Pass mode: begun during the previous pass or earlier, not since.
  return e.passStamp + 1 < passSerial_;
}

void RoutineScheduler::Step(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& e = it->second;  // map nodes stay put while other entries come and go
  e.active = true;
  for (;;) {
    auto frame = e.stack.back().Frame();
    if (!frame.done()) frame.resume();
    if (e.stopped) break;
    if (frame.done()) {
      auto error = frame.promise().TakeError();
      e.stack.pop_back();
      if (e.stack.empty()) {
        if (error) Debug::LogException(error, OwnerObject(e.owner));
        break;
      }
      e.stack.back().Frame().promise().SetChildError(std::move(error));
      continue;
    }
    if (auto child = frame.promise().TakeChild()) {
      e.stack.emplace_back(child);
      continue;
    }
    auto instruction = frame.promise().TakeInstruction();
    if (std::holds_alternative<std::monostate>(instruction)) continue;  // yielded an empty routine
    try {
      if (ApplyInstruction(e, std::move(instruction))) continue;
    } catch (...) {
      Debug::LogException(std::current_exception(), OwnerObject(e.owner));
      break;
    }
    e.active = false;
    return;
  }
  e.active = false;
  Erase(id);
}

bool RoutineScheduler::ApplyInstruction(Entry& e, Routine::Instruction instruction) {
  e.frameStamp = Time::frameCount();
  e.passStamp = passSerial_;
  e.predicate = nullptr;
  e.waited = 0.0f;
  if (std::holds_alternative<WaitForNextFrame>(instruction)) {
    e.wait = Wait::NextFrame;
  } else if (auto* eof = std::get_if<WaitForEndOfFrame>(&instruction)) {
    (void)eof;
    e.wait = Wait::EndOfFrame;
    e.passStamp = endOfFramePass_;
  } else if (auto* s = std::get_if<WaitForSeconds>(&instruction)) {
    e.wait = Wait::Seconds;
    e.seconds = s->seconds;
  } else if (auto* r = std::get_if<WaitForSecondsRealtime>(&instruction)) {
    e.wait = Wait::Realtime;
    // In double and saturated, so a huge or infinite wait stays unreachable instead of
    // overflowing (NaN and negative waits end next frame).
    e.dueNanos = FloatToLong(static_cast<double>(Clock::MonotonicNanos()) + static_cast<double>(r->seconds) * 1e9);
  } else if (auto* u = std::get_if<WaitUntil>(&instruction)) {
    e.wait = Wait::Until;
    e.predicate = std::move(u->predicate);
  } else if (auto* w = std::get_if<WaitWhile>(&instruction)) {
    e.wait = Wait::While;
    e.predicate = std::move(w->predicate);
  }
  // A condition already met lets the routine go on at once, like a nested routine that ends at
  // its first step. A missing predicate counts as met.
  if (e.wait == Wait::Until || e.wait == Wait::While) return ConditionMet(e);
  return false;
}

bool RoutineScheduler::ConditionMet(Entry& e) {
  if (!e.predicate) return true;
  bool value = e.predicate();
  return e.wait == Wait::Until ? value : !value;
}

void RoutineScheduler::Wake(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.wait = Wait::None;
  it->second.predicate = nullptr;
  Step(id);
}

template <typename F>
void RoutineScheduler::ForEachIdle(F&& visit) {
  // Ids first: visiting may start, stop or finish routines.
  ScratchList<std::uint64_t> idList;
  std::vector<std::uint64_t>& ids = *idList;
  ids.reserve(entries_.size());
  for (const auto& [id, e] : entries_) ids.push_back(id);
  for (auto id : ids) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    Entry& e = it->second;
    if (e.active || e.stopped) continue;
    if (!OwnerAlive(e)) {
      Erase(id);
      continue;
    }
    visit(id, e);
  }
}

void RoutineScheduler::ResumeFrame() {
  auto frame = Time::frameCount();
  frameMode_ = !anyPass_ || frame != lastPassFrame_;
  anyPass_ = true;
  lastPassFrame_ = frame;
  currentFrame_ = frame;
  ++passSerial_;  // odd: in a pass

  ForEachIdle([this](std::uint64_t id, Entry& e) {
    if (e.wait == Wait::None || e.wait == Wait::EndOfFrame || !EligibleThisFrame(e)) return;
    bool wake = false;
    try {
      switch (e.wait) {
        case Wait::NextFrame: wake = true; break;
        case Wait::Seconds:
          e.waited += Time::deltaTime();
          wake = e.waited >= e.seconds;
          break;
        case Wait::Realtime: wake = Clock::MonotonicNanos() >= e.dueNanos; break;
        case Wait::Until:
        case Wait::While: wake = ConditionMet(e); break;
        default: break;
      }
    } catch (...) {
      Debug::LogException(std::current_exception(), OwnerObject(e.owner));
      Erase(id);
      return;
    }
    if (wake) Wake(id);
  });
  ++passSerial_;  // even: between passes
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++endOfFramePass_;
  ForEachIdle([this](std::uint64_t id, Entry& e) {
    if (e.wait == Wait::EndOfFrame && e.passStamp < endOfFramePass_) Wake(id);
  });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = entries_.find(handle.Id());
  if (it == entries_.end()) return;
  if (it->second.active) {
    it->second.stopped = true;  // running now: ends when it next yields
    return;
  }
  Erase(handle.Id());
}

void RoutineScheduler::StopAll(const std::weak_ptr<detail::ObjectControl>& owner) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, e] : entries_) {
    if (e.owned && !e.owner.owner_before(owner) && !owner.owner_before(e.owner)) ids.push_back(id);
  }
  for (auto id : ids) Stop(RoutineHandle(id));
}

void RoutineScheduler::Erase(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // Moved out first: destroying the frames runs their destructors, which may start or stop
  // routines. Innermost first: a nested routine may refer to its outer routine's locals.
  Entry dead = std::move(it->second);
  entries_.erase(it);
  while (!dead.stack.empty()) dead.stack.pop_back();
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto& [id, e] : entries_) {
    if (!e.stopped && OwnerAlive(e)) ++n;
  }
  return n;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = entries_.find(handle.Id());
  return it != entries_.end() && !it->second.stopped && OwnerAlive(it->second);
}

void RoutineScheduler::Clear() {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, e] : entries_) ids.push_back(id);
  for (auto id : ids) Stop(RoutineHandle(id));
}

}  // namespace engine

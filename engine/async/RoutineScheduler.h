#pragma once
// Runs routines: the frame loop calls ResumeFrame() after Update and ResumeEndOfFrame() after
// drawing. Main thread only.
//
// A routine starts at once and runs to its first yield inside Start(). In ResumeFrame a routine
// waiting for the next frame, for seconds or on a condition is looked at only if it began that
// wait in an earlier frame: one started during this frame's Update resumes next frame. Frames are
// told apart by Time::frameCount(), which the frame loop advances before Update. When it has not
// moved since the previous pass (a test driving the scheduler by hand), each ResumeFrame counts as
// a frame: a wait begun during a pass is looked at in the next pass, one begun between passes (as
// in that frame's Update) in the pass after that.
//
// A routine may have an owner (an engine object's liveness block); once the owner is gone the
// routine is dropped without resuming. An exception escaping a routine is logged through
// Debug::LogException and ends that routine only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Object.h"

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t id_ = 0;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // The scheduler the frame loop drives.
  static RoutineScheduler& Main();

  // Starts a routine with no owner: it runs until it ends or is stopped.
  RoutineHandle Start(Routine routine);
  // Starts a routine that lives only as long as `owner`. With an owner already gone nothing runs
  // and the handle is empty.
  RoutineHandle Start(Routine routine, std::weak_ptr<detail::ObjectControl> owner);
  template <typename T>
  RoutineHandle Start(Routine routine, const Ref<T>& owner) {
    return Start(std::move(routine), std::weak_ptr<detail::ObjectControl>(owner.ControlBlock()));
  }
  RoutineHandle Start(Routine routine, const Object& owner) {
    return Start(std::move(routine), std::weak_ptr<detail::ObjectControl>(owner.Control()));
  }

  // Ends a routine (a routine stopping itself ends at its next yield). Unknown handles are ignored.
  void Stop(RoutineHandle handle);
  // Ends every routine of this owner.
  void StopAll(const std::weak_ptr<detail::ObjectControl>& owner);
  void StopAll(const Object& owner) { StopAll(std::weak_ptr<detail::ObjectControl>(owner.Control())); }

  void ResumeFrame();
  void ResumeEndOfFrame();

  // Routines that are still running (owners alive).
  std::size_t Count() const;
  bool IsRunning(RoutineHandle handle) const;
  // Ends every routine.
  void Clear();

 private:
  enum class Wait { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame };
  struct Entry {
    std::vector<Routine> stack;  // the started routine, then the nested ones it waits on
    std::weak_ptr<detail::ObjectControl> owner;
    bool owned = false;
    bool active = false;   // being run now (somewhere up the call stack)
    bool stopped = false;
    Wait wait = Wait::None;
    float waited = 0.0f;  // scaled seconds so far, summed in float like the game's own timers
    float seconds = 0.0f;
    std::int64_t dueNanos = 0;
    std::function<bool()> predicate;
    std::int32_t frameStamp = 0;   // Time::frameCount() when the wait began
    std::uint64_t passStamp = 0;   // pass serial when the wait began
  };

  bool OwnerAlive(const Entry& e) const;
  bool EligibleThisFrame(const Entry& e) const;
  // Runs the top of the stack until it waits on something or the routine ends.
  void Step(std::uint64_t id);
  void Wake(std::uint64_t id);
  // Records the wait; true when the routine may go on at once (a condition already met).
  bool ApplyInstruction(Entry& e, Routine::Instruction instruction);
  static bool ConditionMet(Entry& e);
  void Erase(std::uint64_t id);
  // Calls visit(id, entry) for each routine that is neither running nor stopped, dropping those
  // whose owner is gone.
  template <typename F>
  void ForEachIdle(F&& visit);
  RoutineHandle Launch(Routine routine, std::weak_ptr<detail::ObjectControl> owner, bool owned);

  std::map<std::uint64_t, Entry> entries_;
  std::uint64_t nextId_ = 1;
  // Odd while a ResumeFrame pass runs, even between passes.
  std::uint64_t passSerial_ = 0;
  std::uint64_t endOfFramePass_ = 0;
  bool frameMode_ = true;
  std::int32_t currentFrame_ = 0;
  bool anyPass_ = false;
  std::int32_t lastPassFrame_ = 0;
};

}  // namespace engine

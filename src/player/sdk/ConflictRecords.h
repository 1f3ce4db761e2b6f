#pragma once
// What a sync hands the game when it needs a choice, each a pair of waits: the SDK waits for the
// choice, and the game may wait, through the task the choice returns, for the SDK's work on it to
// end. The first choice wins; later calls change nothing and return the same task.
#include <memory>
#include <optional>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace Tessaro::Players {

// The cloud copy carries another device's GUID than the local file. `RemoteData` is empty when
// the cloud copy could not be decoded.
template <class DataT>
class DataConflict {
 public:
  DataConflict(std::optional<DataT> localData, std::optional<DataT> remoteData, engine::Task<bool> parentTask)
      : LocalData(std::move(localData)), RemoteData(std::move(remoteData)), ParentTask(std::move(parentTask)) {}

  std::optional<DataT> LocalData;
  std::optional<DataT> RemoteData;
  // The whole sync's task: true when it ended well.
  engine::Task<bool> ParentTask;
  // false: local, true: remote.
  engine::TaskCompletionSource<bool> DataChoiceTaskCompletionSource;

  engine::Task<bool> UseLocal() {
    DataChoiceTaskCompletionSource.TrySetResult(false);
    return ParentTask;
  }
  engine::Task<bool> UseRemote() {
    DataChoiceTaskCompletionSource.TrySetResult(true);
    return ParentTask;
  }
  engine::Task<bool> LocalOrRemoteChoice() const { return DataChoiceTaskCompletionSource.Task(); }
};

// The cloud copy was written by the service's administrators; the sync waits for Proceed.
class DataInvalid {
 public:
  explicit DataInvalid(engine::Task<bool> parentTask) : ParentTask(std::move(parentTask)) {}

  engine::Task<bool> ParentTask;
  engine::TaskCompletionSource<bool> proceedTaskCompletionSource;

  engine::Task<bool> Proceed() {
    proceedTaskCompletionSource.TrySetResult(true);
    return ParentTask;
  }
  engine::Task<bool> CanProceed() const { return proceedTaskCompletionSource.Task(); }
};

// Another device holds the account's play session; the check waits for PlayHere. The task
// PlayHere returns ends when the sync that follows the choice has ended.
class PlaySessionConflict {
 public:
  engine::TaskCompletionSource<bool> playHereTaskCompletionSource;
  engine::TaskCompletionSource<bool> finishedResolvingTaskCompletionSource;

  engine::Task<bool> PlayHere() {
    playHereTaskCompletionSource.TrySetResult(true);
    return finishedResolvingTaskCompletionSource.Task();
  }
  engine::Task<bool> PlayHereChoice() const { return playHereTaskCompletionSource.Task(); }
  void SetResolved() { finishedResolvingTaskCompletionSource.TrySetResult(true); }
};

}  // namespace Tessaro::Players

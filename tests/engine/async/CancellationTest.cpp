/*
 * Pins down what a cancellation source promises to its tokens and registrations. A source hands
 * out tokens, a token takes callbacks, and the registration it returns controls whether a callback
 * is still there when Cancel runs them. The tests follow callbacks through cancelling, disposal
 * and loss of the source, often by counting calls or shared_ptr owners. Timed cancellation needs
 * two steps, moving the fake clock and then pumping.
 */
#include "engine/async/Cancellation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::OperationCanceledException;

class CancellationTest : public asynctest::AsyncFixture {};

TEST_F(CancellationTest, CallbacksRunOnceNewestFirstAndDisposedOnesNotAtAll) {
  CancellationTokenSource source;
  std::vector<std::string> log;
  auto a = source.Token().Register([&] { log.push_back("a"); });
  auto b = source.Token().Register([&] { log.push_back("b"); });
  auto c = source.Token().Register([&] { log.push_back("c"); });
  // Removing b here leaves only a and c for Cancel, and the Unregister that follows returns false
  // because nothing is left to remove.
  b.Dispose();
  EXPECT_FALSE(b.Unregister());
  source.Cancel();
  // The second Cancel finds the callbacks already used up, so the log stays at c, a.
  source.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
  EXPECT_FALSE(a.Unregister()) << "already ran";
  EXPECT_TRUE(source.Token().IsCancellationRequested());
}

TEST_F(CancellationTest, DestroyingTheRegistrationUnregisters) {
  CancellationTokenSource source;
  int calls = 0;
  { auto r = source.Token().Register([&] { ++calls; }); }
  source.Cancel();
  EXPECT_EQ(calls, 0);
}

TEST_F(CancellationTest, RegisteringOnACanceledTokenRunsAtOnceAndNoneNeverRuns) {
  CancellationTokenSource source;
  source.Cancel();
  int calls = 0;
  // The callback runs inside Register itself, so calls is already 1 when r is assigned.
  auto r = source.Token().Register([&] { ++calls; });
  EXPECT_EQ(calls, 1);

  auto none = CancellationToken::None();
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  // This token can never be canceled, so the callback is accepted but not run and calls stays at
  // 1.
  auto never = none.Register([&] { ++calls; });
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  EXPECT_EQ(calls, 1);
}

TEST_F(CancellationTest, ThrowIfCancellationRequestedThrowsTheCanceledException) {
  CancellationTokenSource source;
  EXPECT_NO_THROW(source.Token().ThrowIfCancellationRequested());
  source.Cancel();
  try {
    source.Token().ThrowIfCancellationRequested();
    FAIL() << "no throw";
  } catch (const OperationCanceledException& e) {
    EXPECT_STREQ(e.what(), "The operation was canceled.");
    EXPECT_TRUE(e.Token() == source.Token());
  }
  // Binding to the base reference compiles only if the task exception derives from the operation
  // one, and it keeps the temporary alive for the next line.
  const OperationCanceledException& asBase = engine::TaskCanceledException();
  EXPECT_NE(std::string(asBase.what()), "");
}

TEST_F(CancellationTest, AThrowingCallbackDoesNotStopTheOthersAndIsRethrown) {
  CancellationTokenSource source;
  int calls = 0;
  auto a = source.Token().Register([&] { ++calls; });
  // The order is c, b, a: c counts 1, b throws, and a must still run to make 2 before the error
  // leaves Cancel.
  auto b = source.Token().Register([] { throw std::runtime_error("callback"); });
  auto c = source.Token().Register([&] { ++calls; });
  EXPECT_THROW(source.Cancel(), std::runtime_error);
  EXPECT_EQ(calls, 2);
}

TEST_F(CancellationTest, DisposeOrLosingEverySourceReleasesCallbacks) {
  auto held = std::make_shared<int>(0);
  CancellationToken token;
  CancellationTokenSource disposed;
  // The lambda's copy of held makes the count 2. Since kept stays alive, the drop to 1 below can
  // only come from Dispose letting go of the callback.
  auto kept = disposed.Token().Register([held] {});
  EXPECT_EQ(held.use_count(), 2);
  disposed.Dispose();
  EXPECT_EQ(held.use_count(), 1);
  disposed.Cancel();
  EXPECT_FALSE(disposed.IsCancellationRequested());

  // Declared outside the block so that it outlives the source. The count falling to 1 then shows
  // that losing the source frees the callback, not the registration's destructor.
  engine::CancellationTokenRegistration outlives;
  {
    CancellationTokenSource dropped;
    token = dropped.Token();
    outlives = token.Register([held] {});
    EXPECT_EQ(held.use_count(), 2);
  }  // no source can cancel the token any more
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_FALSE(token.IsCancellationRequested());
}

TEST_F(CancellationTest, CancelAfterUsesRealTimeOnThePump) {
  CancellationTokenSource source;
  source.CancelAfter(50);
  clock->AdvanceMilliseconds(49);
  engine::MainThread::Pump();
  EXPECT_FALSE(source.IsCancellationRequested());
  clock->AdvanceMilliseconds(1);
  engine::MainThread::Pump();
  EXPECT_TRUE(source.IsCancellationRequested());

  CancellationTokenSource stopped;
  stopped.CancelAfter(10);
  // A delay of -1 stops the pending timer instead of starting one, which leaves the queue empty.
  // Anything lower, such as -2, is out of range.
  stopped.CancelAfter(-1);
  EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
  EXPECT_THROW(stopped.CancelAfter(-2), std::out_of_range);

  // A dropped source with a pending timer still cancels its tokens.
  CancellationToken token;
  {
    CancellationTokenSource temporary;
    token = temporary.Token();
    temporary.CancelAfter(5);
  }
  clock->AdvanceMilliseconds(5);
  engine::MainThread::Pump();
  EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(CancellationTest, ASourceMadeAfterACanceledOneStartsUncanceled) {
  // A source's state takes the storage a dropped one gave back (a play list cancels and drops a
  // source per track and makes the next): what the new one holds must be its own.
  CancellationToken first;
  // One slot per track, so a callback left over from an earlier source would push its slot to 2.
  std::vector<int> calls(3, 0);
  for (int track = 0; track < 3; ++track) {
    auto source = std::make_unique<CancellationTokenSource>();
    const CancellationToken token = source->Token();
    EXPECT_FALSE(token.IsCancellationRequested()) << "track " << track;
    // Only the first token is kept past its pass, so its canceled state must survive while later
    // sources come and go.
    if (track == 0) first = token;
    auto registration = token.Register([&calls, track] { ++calls[static_cast<std::size_t>(track)]; });
    source->Cancel();
    source.reset();
  }
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 1})) << "each callback ran once, with its own source";
  EXPECT_TRUE(first.IsCancellationRequested()) << "a token held on stays canceled";
  CancellationTokenSource fresh;
  EXPECT_FALSE(fresh.Token().IsCancellationRequested());
}

}  // namespace

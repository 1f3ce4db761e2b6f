/*
 * Checks how WhenAll and WhenAny combine several tasks into one. Completion sources let each test
 * finish the inputs in a chosen order, which separates input order from finishing order.
 */
#include "engine/async/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AsyncFixture.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;

class WhenAllTest : public asynctest::AsyncFixture {};

TEST_F(WhenAllTest, ResultsComeInInputOrderWhateverTheFinishingOrder) {
  TaskCompletionSource<int> a, b, c;
  auto all = engine::WhenAll(std::vector<Task<int>>{a.Task(), b.Task(), c.Task()});
  c.SetResult(3);
  a.SetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  b.SetResult(2);
  ASSERT_TRUE(all.IsCompletedSuccessfully());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(engine::WhenAll(std::vector<Task<int>>{}).Result().empty());
}

TEST_F(WhenAllTest, FaultsWithTheFirstFaultInInputOrderOnceAllAreDone) {
  TaskCompletionSource<> a, b, c;
  auto all = engine::WhenAll(std::vector<Task<>>{a.Task(), b.Task(), c.Task()});
  // The third input fails before the second, yet the second's logic_error must win, as it comes
  // earlier in the list. The two types are unrelated, so the check below can't match the wrong
  // one.
  c.SetException(std::make_exception_ptr(std::runtime_error("third")));
  b.SetException(std::make_exception_ptr(std::logic_error("second")));
  EXPECT_FALSE(all.IsCompleted()) << "waits for every input";
  a.SetResult();
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_THROW(all.Result(), std::logic_error);
}

TEST_F(WhenAllTest, IsCanceledWhenNoneFaultedButOneWasCanceled) {
  TaskCompletionSource<int> a;
  auto all = engine::WhenAll(std::vector<Task<int>>{a.Task(), Task<int>::FromCanceled()});
  // Cancellation was there from the start, but the combined task reports it once the remaining
  // input is done.
  a.SetResult(1);
  EXPECT_TRUE(all.IsCanceled());
}

TEST_F(WhenAllTest, VariadicFormTakesAnyMixOfTasks) {
  TaskCompletionSource<int> number;
  TaskCompletionSource<> plain;
  auto all = engine::WhenAll(number.Task(), plain.Task());
  plain.SetResult();
  EXPECT_FALSE(all.IsCompleted());
  number.SetResult(1);
  EXPECT_TRUE(all.IsCompletedSuccessfully());
  // A null task among the inputs is refused by the call itself, not through the returned task.
  EXPECT_THROW(engine::WhenAll(std::vector<Task<>>{Task<>()}), std::invalid_argument);
}

TEST_F(WhenAllTest, WhenAnyGivesTheFirstToFinish) {
  TaskCompletionSource<int> a, b;
  auto any = engine::WhenAny(std::vector<Task<int>>{a.Task(), b.Task()});
  EXPECT_FALSE(any.IsCompleted());
  b.SetException(std::make_exception_ptr(std::runtime_error("b")));
  // The later success must not replace the task that finished first.
  a.SetResult(1);
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_TRUE(any.Result() == b.Task()) << "a fault finishes it too";
  EXPECT_TRUE(any.Result().IsFaulted());
}

TEST_F(WhenAllTest, WhenAnyTakesAnAlreadyFinishedInputAtOnce) {
  TaskCompletionSource<int> pending;
  auto done = Task<int>::FromResult(2);
  // Two inputs are finished already. The result of 2 shows that the one earlier in the list is
  // taken.
  auto any = engine::WhenAny(std::vector<Task<int>>{pending.Task(), done, Task<int>::FromResult(3)});
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_EQ(any.Result().Result(), 2);
  EXPECT_THROW(engine::WhenAny(std::vector<Task<int>>{}), std::invalid_argument);
}

}  // namespace

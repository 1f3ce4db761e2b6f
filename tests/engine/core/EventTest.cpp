#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndTokensUnsubscribe) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
  auto a = ev.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  auto b = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev(1);
  a.Dispose();
  ev(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, HandlerMayUnsubscribeItselfAndOthersDuringRaise) {
  engine::Event<> ev;
  std::vector<int> calls;
  engine::EventToken second;
  auto first = ev.Subscribe([&] {
    calls.push_back(1);
    second.Dispose();  // removed during the raise: not called this time
  });
  second = ev.Subscribe([&] { calls.push_back(2); });
  auto third = ev.Subscribe([&] {
    calls.push_back(3);
    (void)ev.Subscribe([&] { calls.push_back(4); });  // added during the raise: next raise only
  });
  ev();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, TokenOutlivingEventIsHarmless) {
  engine::EventToken t;
  {
    engine::Event<> ev;
    t = ev.Subscribe([] {});
  }
  t.Dispose();
  SUCCEED();
}

}  // namespace

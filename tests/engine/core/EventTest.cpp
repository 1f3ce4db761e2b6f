#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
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

// A raise inside a raise walks the list as it stands then, and the outer raise goes on with its
// own snapshot: a handler added before the inner raise is called there only, and one removed in
// the inner raise is not called by the outer one either.
TEST(Event, NestedRaiseKeepsTheOuterSnapshot) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
  auto note = [&](const char* name, int depth) { calls.push_back(name + std::to_string(depth)); };
  engine::EventToken c;
  engine::EventToken e;
  auto a = ev.Subscribe([&](int depth) {
    note("a", depth);
    if (depth != 1) return;
    e = ev.Subscribe([&](int d) { note("e", d); });
    ev(2);
  });
  auto b = ev.Subscribe([&](int depth) {
    note("b", depth);
    if (depth == 2) c.Dispose();
  });
  c = ev.Subscribe([&](int depth) { note("c", depth); });
  auto d = ev.Subscribe([&](int depth) { note("d", depth); });
  ev(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "d2", "e2", "b1", "d1"}));
  calls.clear();
  ev(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "d3", "e3"}));
}

// A handler that removes itself, and with it the last hold on what it captured, runs to its end.
TEST(Event, HandlerRemovingItselfFinishesItsCall) {
  engine::Event<> ev;
  engine::EventToken self;
  std::vector<std::string> calls;
  auto text = std::make_shared<std::string>("still here");
  self = ev.Subscribe([&calls, &self, text] {
    self.Dispose();
    calls.push_back(*text);
  });
  text.reset();
  ev();
  ev();
  EXPECT_EQ(calls, (std::vector<std::string>{"still here"}));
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

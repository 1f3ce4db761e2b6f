/*
 * Exercises the reference-counted asset store through its handles. A load request returns a
 * pending handle, a later Pump finishes it, and from then on Status, Result, ErrorText, Task and
 * the completion handlers report the outcome. Handles for one key share a single load, each
 * holding one reference, and the load goes away when the last is released. Failures travel the
 * same path as failed handles. Since the store is static, the tests release what they load and
 * often check that no active load remains.
 */
#include "engine/assets/AssetStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "tests/engine/assets/StoreFixture.h"

namespace {

using engine::AssetStore;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::TextAsset;
using store_test::OtherAsset;
using store_test::StoreTest;
using store_test::TestLoadout;

TEST_F(StoreTest, FirstLoadCompletesAtALaterPumpAndAHeldKeyIsDoneAtOnce) {
  auto first = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  EXPECT_TRUE(first.IsValid());
  EXPECT_FALSE(first.IsDone());
  EXPECT_EQ(first.Status(), AsyncOperationStatus::None);
  EXPECT_EQ(first.Result(), nullptr);
  Pump();
  ASSERT_TRUE(first.IsDone());
  EXPECT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(first.Result()->text(), "{ \"level\": 7 }\n");
  EXPECT_EQ(first.ErrorText(), "");

  // The key is still held by `first`, so this request joins the finished load and needs no pump.
  auto second = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(second.Result(), first.Result());
  first.Release();
  second.Release();
}

TEST_F(StoreTest, OneLoadPerKeyByAddressAndGuidWithAReferenceCount) {
  // Address and GUID lead to the same entry, so the two requests share one load: one file read,
  // two references.
  auto byAddress = AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/Basic.asset");
  auto byGuid = AssetStore::LoadAssetAsync<TestLoadout>("b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0");
  Pump();
  EXPECT_EQ(AssetStore::FileReads(), 1u);
  EXPECT_EQ(AssetStore::ReferenceCount("Data/Virezes/Basic.asset"), 2);
  ASSERT_NE(byAddress.Result(), nullptr);
  EXPECT_EQ(byAddress.Result(), byGuid.Result());
  EXPECT_EQ(byAddress.Result()->power, 3);

  // A weak pointer watches the asset without keeping it alive; a shared one would make the expiry
  // check below fail.
  std::weak_ptr<TestLoadout> weak = byAddress.Result();
  byAddress.Release();
  EXPECT_EQ(AssetStore::ReferenceCount("Data/Virezes/Basic.asset"), 1);
  EXPECT_TRUE(byGuid.IsValid());
  byGuid.Release();
  EXPECT_EQ(AssetStore::ReferenceCount("Data/Virezes/Basic.asset"), 0);
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
  EXPECT_TRUE(weak.expired()) << "the store let go of the asset at zero";
}

TEST_F(StoreTest, ReleaseThroughTwoCopiesOfAHandleCountsOnce) {
  auto keep = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  auto h = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  // A copy shares the reference of the original. The count is 2 here, from keep and h; releasing h
  // makes it 1, and releasing the copy changes nothing.
  auto copy = h;
  Pump();
  h.Release();
  copy.Release();  // the same handle: ignored
  EXPECT_FALSE(h.IsValid());
  EXPECT_FALSE(copy.IsValid());
  EXPECT_TRUE(keep.IsValid());
  EXPECT_EQ(AssetStore::ReferenceCount("Data/X.json"), 1);
  // Acquire gives a handle of its own.
  auto more = keep.Acquire();
  // Unlike a copy, an acquired handle adds a reference, so it stays usable after `keep` is
  // released.
  EXPECT_EQ(AssetStore::ReferenceCount("Data/X.json"), 2);
  keep.Release();
  EXPECT_TRUE(more.IsDone());
  more.Release();
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
  // Acquiring from an empty handle gives another invalid handle.
  EXPECT_FALSE(AsyncOperationHandle<TextAsset>().Acquire().IsValid());
}

// The loader returns an untyped handle, so loads of different asset types fit in one table. Every
// string in `mentions` must occur somewhere in the error text.
struct FailureCase {
  const char* what;
  std::function<AsyncOperationHandle<>()> load;
  std::vector<std::string> mentions;
};

TEST_F(StoreTest, FailuresAreFailedHandlesNamingKeyFileAndMember) {
  const std::string dir = store_test::kStoreFixture.string();
  const std::vector<FailureCase> cases = {
      {"unknown key", [] { return AssetStore::LoadAssetAsync<TextAsset>("Nope"); }, {"Asset not found: \"Nope\""}},
      {"unknown key is not a path", [] { return AssetStore::LoadAssetAsync<TextAsset>("Data/X"); },
       {"Asset not found: \"Data/X\""}},
      {"climbing key", [] { return AssetStore::LoadAssetAsync<TextAsset>("../store/Data/X.json"); },
       {"Asset not found"}},
      {"other data asset type", [] { return AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/Other.asset"); },
       {"Data/Virezes/Other.asset", dir + "/Data/Virezes/Other.asset", "OtherAsset", "TestLoadout"}},
      {"unknown $type", [] { return AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/Unknown.asset"); },
       {"Data/Virezes/Unknown.asset", "Unknown.asset", "\"$type\"", "NoSuchType"}},
      {"bad member", [] { return AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/BadMember.asset"); },
       {"BadMember.asset", "\"power\"", "TestLoadout"}},
      {"malformed data asset", [] { return AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/Truncated.asset"); },
       {"Truncated.asset", "malformed JSON"}},
      {"wrong kind", [] { return AssetStore::LoadAssetAsync<engine::GameObject>("Data/X.json"); },
       {"Data/X.json", "Json", "not a Prefab"}},
      {"malformed template", [] { return AssetStore::LoadAssetAsync<engine::GameObject>("Prefabs/Bad.prefab.json"); },
       {"Prefabs/Bad.prefab.json", "NoSuchComponent"}},
  };
  for (const auto& c : cases) {
    auto h = c.load();
    EXPECT_FALSE(h.IsDone()) << c.what << ": a failure is reported at a later pump too";
    // Taken while the load is still pending, so this also checks that a task handed out early is
    // faulted by the later pump.
    auto task = h.Task();
    Pump();
    ASSERT_TRUE(h.IsDone()) << c.what;
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed) << c.what;
    EXPECT_EQ(h.Result(), nullptr) << c.what;
    for (const auto& m : c.mentions) EXPECT_NE(h.ErrorText().find(m), std::string::npos) << c.what << ": " << h.ErrorText();
    ASSERT_TRUE(task.IsFaulted()) << c.what;
    // An exception_ptr can't be read directly; rethrowing it gives access to the message, which
    // must equal the handle's ErrorText.
    try {
      std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), h.ErrorText()) << c.what;
    }
    h.Release();
  }
}

// A type mismatch belongs to the handle, not to the load. The asset is loaded as TestLoadout, so a
// handle of that type succeeds at once on the same load while the OtherAsset handle reads as
// failed and names the real type.
TEST_F(StoreTest, TypedHandleOfAnotherTypeReadsAsFailedWhileTheLoadItselfSucceeds) {
  auto asOther = AssetStore::LoadAssetAsync<OtherAsset>("Data/Virezes/Basic.asset");
  Pump();
  EXPECT_EQ(asOther.Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(asOther.ErrorText().find("TestLoadout"), std::string::npos) << asOther.ErrorText();
  auto asLoadout = AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/Basic.asset");
  EXPECT_EQ(asLoadout.Status(), AsyncOperationStatus::Succeeded);
  asOther.Release();
  asLoadout.Release();
}

// Handlers of all handles on a load run in the order they were added, so b comes between a's two;
// going handle by handle would give a1, a2, b. Releasing a inside its own handler is allowed, and
// b keeps the load alive.
TEST_F(StoreTest, CompletionHandlersRunInOrderAtOnceWhenDoneAndNeverAfterTheirHandleIsReleased) {
  std::vector<std::string> calls;
  auto a = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  auto b = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  a.OnCompleted([&](const AsyncOperationHandle<TextAsset>&) { calls.push_back("a1"); });
  b.OnCompleted([&](const AsyncOperationHandle<TextAsset>&) { calls.push_back("b"); });
  a.OnCompleted([&](const AsyncOperationHandle<TextAsset>& h) {
    calls.push_back("a2 releases a");
    h.Release();
  });
  auto c = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  c.OnCompleted([&](const AsyncOperationHandle<TextAsset>&) { calls.push_back("c"); });
  c.Release();  // released before it finished: its handler never runs
  Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2 releases a"}));
  // The load is already done, so the handler runs inside this call, without a pump.
  b.OnCompleted([&](const AsyncOperationHandle<TextAsset>&) { calls.push_back("late"); });
  EXPECT_EQ(calls.back(), "late");
  b.Release();
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
}

TEST_F(StoreTest, ReleasingTheLastReferenceWhileLoadingDropsTheLoad) {
  auto h = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  // The last reference goes before any pump, so the file is never read. The next request for the
  // key starts from the beginning and is pending again.
  h.Release();
  Pump();
  EXPECT_EQ(AssetStore::FileReads(), 0u);
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
  auto again = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  EXPECT_FALSE(again.IsDone()) << "a fresh load";
  Pump();
  EXPECT_TRUE(again.IsDone());
  again.Release();
}

// Held completions stay queued however often the store is pumped. Ending the hold only lets them
// go on at the next pump, so no handler runs inside HoldCompletions.
TEST_F(StoreTest, HeldCompletionsWaitUntilTheHoldEnds) {
  AssetStore::HoldCompletions(true);
  auto h = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  Pump(3);
  EXPECT_FALSE(h.IsDone());
  EXPECT_EQ(AssetStore::HeldCompletionCount(), 1u);
  AssetStore::HoldCompletions(false);
  EXPECT_FALSE(h.IsDone()) << "completes at the next pump, not inside the call";
  Pump();
  EXPECT_TRUE(h.IsDone());
  h.Release();
}

TEST_F(StoreTest, LabelLoadsHandOutMembersInCatalogueOrder) {
  // The second member is already loaded; the callback still sees catalogue order.
  auto heavy = AssetStore::LoadAssetAsync<TestLoadout>("Data/Virezes/Heavy.asset");
  Pump();
  std::vector<int> seen;
  // Heavy has power 9 and Basic 3. Handing members out as they become ready would give 9 first;
  // the callback must see 3, 9 instead, and nothing before the pump even though one member is
  // ready.
  auto list = AssetStore::LoadAssetsAsync<TestLoadout>("Loadouts", [&](const std::shared_ptr<TestLoadout>& l) {
    seen.push_back(l->power);
  });
  EXPECT_FALSE(list.IsDone());
  EXPECT_TRUE(seen.empty());
  Pump();
  ASSERT_EQ(list.Status(), AsyncOperationStatus::Succeeded) << list.ErrorText();
  EXPECT_EQ(seen, (std::vector<int>{3, 9}));
  ASSERT_EQ(list.Result().size(), 2u);
  EXPECT_EQ(list.Result()[1], heavy.Result());
  // The list holds a reference of its own on each member: one from `heavy` plus one from the list.
  // Releasing the list leaves Heavy at 1 and drops Basic to 0.
  EXPECT_EQ(AssetStore::ReferenceCount("Data/Virezes/Heavy.asset"), 2);
  list.Release();
  EXPECT_EQ(AssetStore::ReferenceCount("Data/Virezes/Heavy.asset"), 1);
  EXPECT_EQ(AssetStore::ReferenceCount("Data/Virezes/Basic.asset"), 0);
  heavy.Release();

  // A null callback is accepted. A label without members is a failure that names the label, not an
  // empty success.
  auto unused = AssetStore::LoadAssetsAsync<TestLoadout>("NoSuchLabel", nullptr);
  Pump();
  EXPECT_EQ(unused.Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(unused.ErrorText().find("\"NoSuchLabel\""), std::string::npos) << unused.ErrorText();
  unused.Release();
}

TEST_F(StoreTest, ReleasingAListFromItsOwnCallbackStopsIt) {
  int calls = 0;
  // Declared before the load because the callback captures it by reference. The callback first
  // runs at the pump, when the handle has been assigned.
  AsyncOperationHandle<std::vector<std::shared_ptr<TestLoadout>>> list;
  list = AssetStore::LoadAssetsAsync<TestLoadout>("Loadouts", [&](const std::shared_ptr<TestLoadout>&) {
    ++calls;
    list.Release();
  });
  Pump();
  // The label has two members, but releasing the list in the first call cancels the second and
  // gives up the references on both.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(list.IsValid());
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
}

TEST_F(StoreTest, CompletedOperationsAndLocations) {
  // A null Result alone does not mean failure: this operation succeeds without an asset, while the
  // one with an error text fails and its task is faulted.
  auto ok = AssetStore::CreateCompletedOperation<TextAsset>(nullptr, "");
  EXPECT_TRUE(ok.IsDone());
  EXPECT_EQ(ok.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(ok.Result(), nullptr);
  auto bad = AssetStore::CreateCompletedOperation<TextAsset>(nullptr, "it broke");
  EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(bad.ErrorText(), "it broke");
  EXPECT_TRUE(bad.Task().IsFaulted());

  // Location lookups are done at once, without a pump. An unknown key gives an empty list here,
  // where loading it would fail.
  EXPECT_TRUE(AssetStore::LoadResourceLocationsAsync("Nope").Result().empty());
  auto byAddress = AssetStore::LoadResourceLocationsAsync("Data/X.json").Result();
  ASSERT_EQ(byAddress.size(), 1u);
  EXPECT_EQ(byAddress[0].guid, "7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e");
  auto byLabel = AssetStore::LoadResourceLocationsAsync("Loadouts").Result();
  ASSERT_EQ(byLabel.size(), 2u);
  EXPECT_EQ(byLabel[0].address, "Data/Virezes/Basic.asset");
}

}  // namespace

// The component and settings-asset singletons, and the routine runner built on the first.
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineWorldFixture.h"
#include "src/foundation/CoroutineRunner.h"
#include "src/foundation/MonoBehaviourSingleton.h"
#include "src/foundation/ScriptableObjectSingleton.h"

namespace Quorbit::testing {
namespace {

using engine::GameObject;

class SingletonTest : public EngineWorldTest {
 protected:
  void SetUp() override {
    EngineWorldTest::SetUp();
    CoroutineRunner::ResetForTests();
  }
  void TearDown() override {
    CoroutineRunner::ResetForTests();
    EngineWorldTest::TearDown();
  }
  static int ObjectsNamed(const std::string& name) {
    int n = 0;
    GameObject::ForEachSceneObject(true, [&](GameObject* go) {
      n += go->name() == name;
      return true;
    });
    return n;
  }
};

TEST_F(SingletonTest, InstanceCreatesOneSurvivingObjectNamedAfterTheType) {
  CoroutineRunner* first = CoroutineRunner::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CoroutineRunner::Instance(), first);
  EXPECT_EQ(first->gameObject()->name(), "CoroutineRunner_Singleton_DDOL");
  EXPECT_EQ(ObjectsNamed("CoroutineRunner_Singleton_DDOL"), 1);
  EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SingletonTest, AfterQuitInstanceAnswersNoneAndCreatesNothing) {
  CoroutineRunner::Instance();
  loop->Quit();
  EXPECT_TRUE(CoroutineRunner::IsApplicationQuitting());
  EXPECT_EQ(CoroutineRunner::Instance(), nullptr);
  engine::SceneManager::ResetForTests();  // even with the old instance gone
  EXPECT_EQ(CoroutineRunner::Instance(), nullptr);
  EXPECT_EQ(ObjectsNamed("CoroutineRunner_Singleton_DDOL"), 0);
}

TEST_F(SingletonTest, ASecondComponentDestroysItselfAndLeavesItsObject) {
  CoroutineRunner* first = CoroutineRunner::Instance();
  GameObject* other = GameObject::Create("Other");
  engine::Ref<CoroutineRunner> second = other->AddComponent<CoroutineRunner>();
  EXPECT_FALSE(second);
  EXPECT_TRUE(engine::Ref<GameObject>(other));
  EXPECT_EQ(other->GetComponent<CoroutineRunner>(), nullptr);
  EXPECT_EQ(CoroutineRunner::Instance(), first);
}

TEST_F(SingletonTest, AComponentAwakeBeforeTheFirstCallIsAdoptedWhereItIs) {
  engine::Scene menu = engine::SceneManager::CreateScene("Menu");
  engine::SceneManager::SetActiveScene(menu);
  GameObject* placed = GameObject::Create("Placed");
  CoroutineRunner* runner = placed->AddComponent<CoroutineRunner>();
  EXPECT_EQ(CoroutineRunner::Instance(), runner);
  EXPECT_EQ(placed->scene().name(), "Menu");
  EXPECT_EQ(ObjectsNamed("CoroutineRunner_Singleton_DDOL"), 0);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedOnTheNextCall) {
  CoroutineRunner* first = CoroutineRunner::Instance();
  engine::DestroyImmediate(first->gameObject());
  CoroutineRunner* second = CoroutineRunner::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isActiveAndEnabled());
}

engine::Routine Frames(int n, int* ran) {
  for (int i = 0; i < n; ++i) co_yield engine::WaitForNextFrame{};
  ++*ran;
}

engine::Routine Throws() {
  co_yield engine::WaitForNextFrame{};
  throw std::runtime_error("routine failed");
}

TEST_F(SingletonTest, RunnerCountsRoutinesFromStartToEndHoweverTheyEnd) {
  int ran = 0;
  CoroutineRunner::Run(Frames(1, &ran));
  CoroutineRunner::Run(Frames(3, &ran));
  CoroutineRunner::Run(Throws());
  CoroutineRunner* runner = CoroutineRunner::Instance();
  EXPECT_EQ(runner->nActiveCoroutines, 3);
  loop->RunFrame(0.016f);
  loop->RunFrame(0.016f);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(runner->nActiveCoroutines, 1);  // the failed one counts as ended
  EXPECT_TRUE(capture->sink().Contains(engine::LogType::Exception, "routine failed"));
  for (int i = 0; i < 3; ++i) loop->RunFrame(0.016f);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(runner->nActiveCoroutines, 0);
}

TEST_F(SingletonTest, RunnerDropsRoutinesOnceTheApplicationQuits) {
  engine::Application::Quit();  // before any runner exists
  int ran = 0;
  CoroutineRunner::Run(Frames(0, &ran));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(ObjectsNamed("CoroutineRunner_Singleton_DDOL"), 0);
}

class TestSettings : public ScriptableObjectSingleton<TestSettings> {
 public:
  explicit TestSettings(std::string n) : ScriptableObjectSingleton(std::move(n)) {}
};

TEST_F(SingletonTest, SettingsSingletonFindsTheFirstLoadedAssetAndSearchesAgainWhileNone) {
  EXPECT_EQ(TestSettings::Instance(), nullptr);
  auto first = std::make_unique<TestSettings>("first");
  auto second = std::make_unique<TestSettings>("second");
  EXPECT_EQ(TestSettings::Instance(), first.get());
  first.reset();
  EXPECT_EQ(TestSettings::Instance(), second.get());
  second.reset();
  EXPECT_EQ(TestSettings::Instance(), nullptr);
}

}  // namespace
}  // namespace Quorbit::testing

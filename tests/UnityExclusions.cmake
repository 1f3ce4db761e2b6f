# Test sources that are compiled alone when the tests are compiled several at a time
# (QUORBIT_UNITY_TESTS): each shares a helper's name, a `using` alias or a namespace-level
# name with a test beside it, or replaces operator new. Rename the clash away to take a file
# off this list; a new test that clashes shows as a redefinition or an ambiguity in the ci build.
set(QUORBIT_UNITY_EXCLUDED_TESTS
  foundation/CountingNew.cpp
  presentation/display/CountingNew.cpp
  economy/CountingNew.cpp
  tutorials/ingame/CountingNew.cpp
  behaviours/LevelPlaythroughWithBehavioursTest.cpp
  foundation/SeededRandomTest.cpp
  shell/views/NavigationTest.cpp
  behaviours/MovementBehavioursTest.cpp
  behaviours/StatusTargetsTest.cpp
  behaviours/LoadoutTemplatesTest.cpp
  behaviours/LevelPlaythroughTargetingTest.cpp
  behaviours/SeekingAttacksTest.cpp
  behaviours/EffectBehavioursTest.cpp
  behaviours/SpawningBehavioursTest.cpp
  level/LevelReplayTest.cpp
  engine/ui/RightToLeftWrapTest.cpp
  engine/render/RenderTest.cpp
  engine/assets/AssetsTest.cpp
  backend/lobbies/PaymentEndpointsTest.cpp
  player/GamePlayerServiceFlowTest.cpp
  player/sdk/AccountControllerTest.cpp
  player/sdk/FakeCloud.cpp
  player/sdk/PlayerScheduleTest.cpp
  player/sdk/PlayerSyncTest.cpp
  player/sdk/SdkPlayerServiceTest.cpp
  backend/endpoints/RequestTableTest.cpp
  backend/lobbies/GuildEndpointsTest.cpp
  behaviours/LoadoutTemplatesSceneTest.cpp
  behaviours/StormPowerUpsTest.cpp
  behaviours/FlyerStrikePowerUpsTest.cpp
  engine/async/TaskTest.cpp
  engine/core/AtomicFileTest.cpp
  foundation/SpatialPartitionGridAllocationTest.cpp
  foundation/RandomTest.cpp
  level/LevelSceneParityTest.cpp
  level/PowerUpHandlerTest.cpp
  player/PlayerIndexRebuildTest.cpp
  player/files/KillDuringSaveTest.cpp
  playscreen/PlayWidgetsTest.cpp
  tutorials/views/ThemeAndBookTutorialsTest.cpp
  tutorials/ingame/CancelAtEachWaitTest.cpp
)

# Read by ctest after the end-to-end tests are listed: the runs longer than about 20 s also carry
# the label "slow", so the quick run (-LE slow) leaves them out.
set_tests_properties(MenuRoadTest.FromTheTitleThroughEveryMenuScreenToTheQuitPopup PROPERTIES LABELS "e2e;slow")
set_tests_properties(FirstSessionRoadTest.ANewPlayerIsGuidedFromTheStoryToLevelFour PROPERTIES LABELS "e2e;slow")
set_tests_properties(HubRoadTest.TitleStoryLevelOneHubPreGameLevelTwoHomeAndQuit PROPERTIES LABELS "e2e;slow")
set_tests_properties(DeveloperLevelTest.TestLevelsFromThePickerStartAndPlay PROPERTIES LABELS "e2e;slow")
set_tests_properties(IntroPlaysTest.BombAtTheBigGroup PROPERTIES LABELS "e2e;slow")
set_tests_properties(IntroPlaysTest.BombElsewhere PROPERTIES LABELS "e2e;slow")
set_tests_properties(IntroPlaysTest.HeroFilledByTheLastPop PROPERTIES LABELS "e2e;slow")
set_tests_properties(IntroPlaysTest.AllShotsMissed PROPERTIES LABELS "e2e;slow")
set_tests_properties(LevelRoadTest.LevelSixBonusRoundEndsBySkipAndLevelSevenByItsCountdown PROPERTIES LABELS "e2e;slow")

# Read by ctest after the content tests are listed: the golden views start the game and draw whole
# screens, so they also carry the label "slow" and the quick run (-LE slow) leaves them out.
set_tests_properties(GoldenViewsTest.TitleLevelOneMidAndWonAndTheHubLookAsStored PROPERTIES LABELS "slow")
set_tests_properties(GoldenViewsTest.TheRoadAndThePausePanelWithDebugMarksOn PROPERTIES LABELS "slow")
set_tests_properties(GoldenViewsTest.TheWinPanelInArabicLooksAsStored PROPERTIES LABELS "slow")

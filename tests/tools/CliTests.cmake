# Its command line: help, bad usage (exit 2), and one evaluated fixture level in a temporary
# levels folder (nothing is written into data/).
if(TARGET quorbit-tools)
  set(_qt $<TARGET_FILE:quorbit-tools>)
  add_test(NAME tools_cli_help COMMAND ${_qt} levelrun measure --help)
  add_test(NAME tools_cli_bad_option COMMAND sh -c "\"$0\" levelrun measure --start 1 --end 2 --automaton vellquist --bogus; test $? -eq 2" ${_qt})
  add_test(NAME tools_cli_bad_automaton COMMAND sh -c "\"$0\" levelrun evaluate --start 1 --end 2 --automaton nobody; test $? -eq 2" ${_qt})
  add_test(NAME tools_cli_no_subcommand COMMAND sh -c "\"$0\" levelrun; test $? -eq 2" ${_qt})
  add_test(NAME tools_cli_evaluate_fixture COMMAND sh -c
    "d=$(mktemp -d) && cp \"$1\" \"$d/progression_level_00000007.json\" && QUORBIT_DATA=\"$2\" \"$0\" levelrun evaluate --start 7 --end 8 --automaton grubbett --seed 3 --levels \"$d\" --events \"$d/events\" > \"$d/out\" 2>\"$d/err\"; rc=$?; cat \"$d/out\"; grep -q '\"level_index\":\"7\"' \"$d/events\" || rc=98; grep -q progression_level_00000008.json \"$d/err\" || rc=97; rm -rf \"$d\"; test $rc -eq 1"
    ${_qt} ${PROJECT_SOURCE_DIR}/tests/fixtures/levels/progression_level_00000037.json ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(tools_cli_evaluate_fixture PROPERTIES PASS_REGULAR_EXPRESSION "level 7 runs [0-9]+ failures")
  set_tests_properties(tools_cli_help tools_cli_bad_option tools_cli_bad_automaton tools_cli_no_subcommand
                       tools_cli_evaluate_fixture PROPERTIES LABELS tools)
endif()

# Every shipped level evaluated by Vellquist without a time-out (copied to a temporary folder).
if(TARGET quorbit-tools)
  add_test(NAME tools_cli_evaluate_shipped_levels COMMAND sh -c
    "d=$(mktemp -d) && cp \"$1\"/Data/LevelData/Levels/*.json \"$d\"/ && QUORBIT_DATA=\"$1\" \"$0\" levelrun evaluate --start 1 --end 30 --automaton vellquist --seed 11 --jobs 4 --levels \"$d\" > \"$d/out\" 2>/dev/null; rc=$?; cat \"$d/out\"; n=$(grep -c '^level ' \"$d/out\"); t=$(grep -c timeouts \"$d/out\"); rm -rf \"$d\"; test $rc -eq 0 -a $n -eq 30 -a $t -eq 0"
    ${_qt} ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(tools_cli_evaluate_shipped_levels PROPERTIES LABELS "tools;slow" TIMEOUT 600)
endif()

# The committed generated levels 31-5000: each decodes, loads, keeps its record, stays under the
# shot limit and can reach its victory counts (levels 1-30 are hand-made and locked).
if(TARGET quorbit-tools)
  add_test(NAME tools_cli_check_shipped_levels COMMAND ${_qt} generate --authoring ${PROJECT_SOURCE_DIR}/authoring
           --data ${PROJECT_SOURCE_DIR}/data check --start 31 --end 5000 --jobs 4)
  set_tests_properties(tools_cli_check_shipped_levels PROPERTIES LABELS tools TIMEOUT 600)
endif()

# The template commands: the authored set passes the check; a project without files fails it
# with one line per fault; a bad width range is bad usage; the listing filters by tag.
if(TARGET quorbit-tools)
  add_test(NAME tools_cli_templates_check COMMAND ${_qt} templates check
           --authoring ${PROJECT_SOURCE_DIR}/authoring --data ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(tools_cli_templates_check PROPERTIES PASS_REGULAR_EXPRESSION "templates check: no faults")
  add_test(NAME tools_cli_templates_check_empty COMMAND sh -c
    "d=$(mktemp -d) && \"$0\" templates check --authoring \"$d\" --data \"$d\" > \"$d/out\" 2>/dev/null; rc=$?; cat \"$d/out\"; rm -rf \"$d\"; test $rc -eq 1"
    ${_qt})
  set_tests_properties(tools_cli_templates_check_empty PROPERTIES PASS_REGULAR_EXPRESSION "index.json is missing")
  add_test(NAME tools_cli_templates_bad_width COMMAND sh -c "\"$0\" templates list --width 9 2>/dev/null; test $? -eq 2" ${_qt})
  add_test(NAME tools_cli_templates_list COMMAND ${_qt} templates list --tag pulsate --width 10-110
           --authoring ${PROJECT_SOURCE_DIR}/authoring --data ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(tools_cli_templates_list PROPERTIES
    PASS_REGULAR_EXPRESSION "template move_pulsate__movable_pulsate__1 #2 size 23x5.*medium: [0-9]+ tags")
  set_tests_properties(tools_cli_templates_check tools_cli_templates_check_empty tools_cli_templates_bad_width
                       tools_cli_templates_list PROPERTIES LABELS tools)
endif()

# The generator commands.
include(${CMAKE_CURRENT_LIST_DIR}/GenerateCliTests.cmake)

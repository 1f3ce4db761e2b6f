# The generator's commands: help and bad usage, bad inputs stopping before anything is written,
# and the end-to-end run over the fixture project (tests/tools/generate_e2e.sh).
if(TARGET quorbit-tools)
  set(_qt $<TARGET_FILE:quorbit-tools>)
  set(_fx ${PROJECT_SOURCE_DIR}/tests/fixtures/authoring)
  add_test(NAME tools_cli_generate_help COMMAND ${_qt} generate run --help)
  add_test(NAME tools_cli_generate_bad_option COMMAND sh -c "\"$0\" generate run --bogus 2>/dev/null; test $? -eq 2" ${_qt})
  add_test(NAME tools_cli_generate_bad_jobs COMMAND sh -c "\"$0\" generate run --jobs 0 2>/dev/null; test $? -eq 2" ${_qt})
  # An authoring project without files fails the templates check and writes nothing.
  add_test(NAME tools_cli_generate_bad_input COMMAND sh -c
    "d=$(mktemp -d) && \"$0\" generate --authoring \"$d\" --data \"$1\" --out \"$d/out\" run --count 40 > \"$d/log\" 2>&1; rc=$?; cat \"$d/log\"; test -e \"$d/out\" && rc=99; rm -rf \"$d\"; test $rc -eq 1"
    ${_qt} ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(tools_cli_generate_bad_input PROPERTIES PASS_REGULAR_EXPRESSION "templates check failed")
  add_test(NAME tools_cli_generate_test_phase COMMAND ${_qt} generate --authoring ${_fx} --data ${PROJECT_SOURCE_DIR}/data
           --seed 3 test 1 --test-data)
  set_tests_properties(tools_cli_generate_test_phase PROPERTIES PASS_REGULAR_EXPRESSION "victory conditions passed")
  add_test(NAME tools_cli_generate_run_e2e COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/generate_e2e.sh ${_qt} ${_fx}
           ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(tools_cli_generate_help tools_cli_generate_bad_option tools_cli_generate_bad_jobs
                       tools_cli_generate_bad_input tools_cli_generate_test_phase PROPERTIES LABELS tools)
  set_tests_properties(tools_cli_generate_run_e2e PROPERTIES LABELS tools TIMEOUT 300)
endif()

# The game, the tools and test binaries started from a folder that is neither the source nor the
# build folder: each finds the data folder from its own location (or from --data), never from
# the working folder.
set(_elsewhere "${PROJECT_BINARY_DIR}/elsewhere")
file(MAKE_DIRECTORY "${_elsewhere}")
set(_startup_faults "Start-up step [0-9]+ failed|Could not load scene|Asset not found|unusable")
if(TARGET quorbit)
  add_test(NAME any_folder_game_starts COMMAND quorbit --headless --frames 600 WORKING_DIRECTORY "${_elsewhere}")
  add_test(NAME any_folder_game_starts_with_data COMMAND quorbit --headless --frames 600
           --data "${PROJECT_SOURCE_DIR}/data" WORKING_DIRECTORY "${_elsewhere}")
  # A data folder that is not there is named in the start-up's failure.
  add_test(NAME any_folder_game_data_missing COMMAND quorbit --headless --frames 60
           --data "${_elsewhere}/no-such-data" WORKING_DIRECTORY "${_elsewhere}")
  set_tests_properties(any_folder_game_starts any_folder_game_starts_with_data PROPERTIES
                       FAIL_REGULAR_EXPRESSION "${_startup_faults}" LABELS any-folder
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  set_tests_properties(any_folder_game_data_missing PROPERTIES PASS_REGULAR_EXPRESSION "no-such-data"
                       LABELS any-folder ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
if(TARGET quorbit-tools)
  add_test(NAME any_folder_tools_templates COMMAND quorbit-tools templates check WORKING_DIRECTORY "${_elsewhere}")
  set_tests_properties(any_folder_tools_templates PROPERTIES PASS_REGULAR_EXPRESSION "templates check: no faults"
                       LABELS any-folder)
endif()
# Test binaries whose content checks read the shipped data, run whole from the same folder. Each
# of their tests also runs on its own from the source folder; the sanitizer run leaves these
# second runs ("whole-binary") out: where the process starts does not change what it checks.
foreach(_t test_behaviours test_economy test_level test_playscreen)
  if(TARGET ${_t})
    add_test(NAME any_folder_${_t} COMMAND ${_t} WORKING_DIRECTORY "${_elsewhere}")
    set_tests_properties(any_folder_${_t} PROPERTIES LABELS "any-folder;whole-binary" TIMEOUT 600
                         ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endforeach()

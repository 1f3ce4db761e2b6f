# Run by ctest: the game started headless over a copy of the data folder in which one file the
# start needs is removed or damaged. Each run must end with a non-zero code and one message that
# names the file, and never stop on the loading screen's "Task failed".
# GAME: the executable; DATA: the shipped data folder; WORK: a scratch folder.
set(cases
  "catalog.json"
  "Scenes/Title.scene.json"
  "Scenes/MainMenu.scene.json"
  "Scenes/GamePlay.scene.json"
  "Loc/English.csv")
foreach(file ${cases})
  foreach(fault missing damaged)
    set(copy "${WORK}/data-${fault}")
    file(REMOVE_RECURSE "${copy}")
    # Hard links: a copy of the whole folder in a moment; the faulty file is replaced, never written through.
    execute_process(COMMAND cp -al "${DATA}" "${copy}" RESULT_VARIABLE copied)
    if(NOT copied EQUAL 0)
      message(FATAL_ERROR "cannot copy ${DATA} to ${copy}")
    endif()
    file(REMOVE "${copy}/${file}")
    if(fault STREQUAL "damaged")
      file(WRITE "${copy}/${file}" "{ \"roots\": [ { \"name\": ")
    endif()
    execute_process(COMMAND "${GAME}" --headless --frames 1500 --data "${copy}"
                    WORKING_DIRECTORY "${WORK}" TIMEOUT 300
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(all "${out}${err}")
    set(what "${file} ${fault}")
    if(code EQUAL 0 OR NOT code MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${what}: exit code ${code}\n${all}")
    endif()
    string(REGEX MATCHALL "The game cannot start: [^\n]*" messages "${all}")
    list(LENGTH messages count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${what}: ${count} messages instead of one\n${all}")
    endif()
    if(NOT messages STREQUAL "The game cannot start: its file \"${file}\" is ${fault}. Please reinstall the game.")
      message(FATAL_ERROR "${what}: the message does not name the file: ${messages}")
    endif()
    if(all MATCHES "Task failed")
      message(FATAL_ERROR "${what}: the loading screen says \"Task failed\"\n${all}")
    endif()
    file(REMOVE_RECURSE "${copy}")
  endforeach()
endforeach()

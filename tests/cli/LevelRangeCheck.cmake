# Run by ctest: `quorbit --headless --level N` for a level that is not shipped (0, and one past the
# last) must stop at once with a non-zero code and one short line naming the shipped range.
# GAME: the executable; DATA: the data folder.
file(GLOB levels "${DATA}/Data/LevelData/Levels/progression_level_*.json")
list(LENGTH levels last)
math(EXPR past "${last} + 1")
foreach(level 0 ${past})
  execute_process(COMMAND "${GAME}" --headless --frames 0 --level ${level}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    message(FATAL_ERROR "--level ${level}: exit code 0")
  endif()
  if(NOT err MATCHES "the levels are 1 to ${last}\n$")
    message(FATAL_ERROR "--level ${level}: the message does not name the range 1 to ${last}: ${err}")
  endif()
  string(LENGTH "${err}" length)
  if(length GREATER 120)
    message(FATAL_ERROR "--level ${level}: a message of ${length} characters: ${err}")
  endif()
endforeach()

# The game's sound clips are not committed: authoring/sounds/make_sounds.py writes them from its
# recipe table into data/Audio/Generated (git-ignored) whenever the script or the table changes,
# or the folder is missing. Everything that links the presentation layer waits for them, so the
# game and the tests that load the real sound lists always find their clips.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_sound_dir "${PROJECT_SOURCE_DIR}/authoring/sounds")
set(_sound_out "${PROJECT_SOURCE_DIR}/data/Audio/Generated")
add_custom_command(
  OUTPUT "${_sound_out}/.stamp"
  COMMAND Python3::Interpreter "${_sound_dir}/make_sounds.py" --out "${_sound_out}"
  DEPENDS "${_sound_dir}/make_sounds.py" "${_sound_dir}/recipes.json"
  COMMENT "Generating the sound clips (authoring/sounds)"
  VERBATIM)
add_custom_target(quorbit_sounds ALL DEPENDS "${_sound_out}/.stamp")
if(TARGET game_presentation)
  add_dependencies(game_presentation quorbit_sounds)
endif()

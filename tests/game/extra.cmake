# The game suite also runs the built program for its process-level cases (the save subcommand and
# the events file option); the program's path reaches the tests through a compile definition.
if(TARGET cashlane)
  target_compile_definitions(game_tests PRIVATE CASHLANE_PROGRAM="$<TARGET_FILE:cashlane>")
  add_dependencies(game_tests cashlane)
endif()

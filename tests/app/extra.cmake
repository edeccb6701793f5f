# Process-level tests of the program.
add_test(NAME cli.options_and_store COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/cli_test.sh $<TARGET_FILE:cashlane>)

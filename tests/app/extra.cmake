# Process-level tests of the program: a shell script for options and the store, and a GoogleTest
# program that runs the built `cashlane` for the save subcommand and the events file option.
add_test(NAME cli.options_and_store COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/cli_test.sh $<TARGET_FILE:cashlane>)

file(GLOB app_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp)
# The difficulty tools' suites, where the build has them (not in the browser build).
if(TARGET cashlane_difficulty)
  file(GLOB difficulty_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/difficulty/*.cpp)
  list(APPEND app_test_sources ${difficulty_test_sources})
endif()
add_executable(app_tests ${app_test_sources})
target_link_libraries(app_tests PRIVATE cashlane_pilots content test_support GTest::gtest_main)
if(TARGET cashlane_difficulty)
  target_link_libraries(app_tests PRIVATE cashlane_difficulty)
endif()
target_compile_options(app_tests PRIVATE ${CASHLANE_WARNINGS})
target_compile_definitions(app_tests PRIVATE CASHLANE_PROGRAM="$<TARGET_FILE:cashlane>")
add_dependencies(app_tests cashlane)
gtest_discover_tests(app_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  PROPERTIES ENVIRONMENT "${CASHLANE_TEST_ENVIRONMENT}")
# The run's frame figures and the save across a closing page are tested in process, without the
# program around them.
target_sources(app_tests PRIVATE ${PROJECT_SOURCE_DIR}/app/frame_stats.cpp ${PROJECT_SOURCE_DIR}/app/save_across_close.cpp)

# A windowed run recorded with real keys, clicks and typing, and replayed (under Xvfb).
find_program(XVFB_RUN_APP xvfb-run)
if(XVFB_RUN_APP)
  add_test(NAME cli.record_replay_xtest
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/record_replay_xtest.sh $<TARGET_FILE:cashlane>)
  set_tests_properties(cli.record_replay_xtest PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300
    RESOURCE_LOCK xvfb)
endif()

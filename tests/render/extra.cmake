# Render tests, read at the end of the top-level directory (deferred from platform/render):
# render_tests (no display needed), render_gl_tests and the screenshot smoke test (under
# xvfb-run). Windowed processes run without the leak checker: Mesa and D-Bus keep allocations
# past exit in libraries that are already unloaded, so their reports cannot be suppressed.
if(NOT CASHLANE_TESTS OR NOT TARGET platform_render)
  return()
endif()
find_package(GTest REQUIRED)

set(render_test_dir ${PROJECT_SOURCE_DIR}/tests/render)
file(GLOB render_test_sources CONFIGURE_DEPENDS ${render_test_dir}/*.cpp)
set(render_gl_test_sources ${render_test_dir}/renderer.cpp ${render_test_dir}/renderer_ui.cpp)
set(render_frame_test_sources ${render_test_dir}/frame_allocations.cpp)
list(REMOVE_ITEM render_test_sources ${render_gl_test_sources} ${render_frame_test_sources})

add_executable(render_tests ${render_test_sources})
target_link_libraries(render_tests PRIVATE platform_render test_support GTest::gtest_main)
target_compile_options(render_tests PRIVATE ${CASHLANE_WARNINGS})
gtest_discover_tests(render_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES ENVIRONMENT "${CASHLANE_TEST_ENVIRONMENT}")

find_program(XVFB_RUN xvfb-run)
set(xvfb_command ${XVFB_RUN} -a -s "-screen 0 1280x1024x24")

add_executable(render_gl_tests ${render_gl_test_sources})
target_link_libraries(render_gl_tests PRIVATE platform_render test_support GTest::gtest_main)
target_compile_options(render_gl_tests PRIVATE ${CASHLANE_WARNINGS})

# The game's whole frame in a window: the main scene, with heap allocations counted.
add_executable(render_frame_tests ${render_frame_test_sources})
target_link_libraries(render_frame_tests PRIVATE content platform_render test_support GTest::gtest_main)
target_compile_options(render_frame_tests PRIVATE ${CASHLANE_WARNINGS})

add_executable(screenshot_check ${render_test_dir}/tools/screenshot_check.cpp)
target_link_libraries(screenshot_check PRIVATE platform_render)
target_compile_options(screenshot_check PRIVATE ${CASHLANE_WARNINGS})

if(XVFB_RUN)
  add_test(NAME render.gl_tests COMMAND ${xvfb_command} $<TARGET_FILE:render_gl_tests>)
  # One X server at a time: xvfb-run -a picks its display number racily.
  set_tests_properties(render.gl_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300
    RESOURCE_LOCK xvfb)
  add_test(NAME render.frame_tests COMMAND ${xvfb_command} $<TARGET_FILE:render_frame_tests>)
  set_tests_properties(render.frame_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300
    RESOURCE_LOCK xvfb)
  # The game's own screenshots, checked by screenshot_check: each script is a test of its name.
  if(TARGET cashlane)
    foreach(script window_shapes_xtest readable_labels_xtest screenshot_smoke)
      add_test(NAME render.${script}
        COMMAND bash ${render_test_dir}/${script}.sh $<TARGET_FILE:cashlane> $<TARGET_FILE:screenshot_check>)
      set_tests_properties(render.${script} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300
        RESOURCE_LOCK xvfb)
    endforeach()
  endif()
else()
  message(WARNING "xvfb-run not found: the windowed render tests are left out")
endif()

# Key presses in the real window through the X test extension (xdotool).
if(TARGET cashlane AND XVFB_RUN)
  add_test(NAME render.key_steering_xtest
    COMMAND bash ${render_test_dir}/key_steering_xtest.sh $<TARGET_FILE:cashlane>)
  set_tests_properties(render.key_steering_xtest PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300
    RESOURCE_LOCK xvfb)
endif()

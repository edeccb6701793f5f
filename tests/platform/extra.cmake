# The sound output's tests need SDL2_mixer (SDL's dummy and disk audio drivers, no device).
if(TARGET platform_audio)
  target_link_libraries(platform_tests PRIVATE platform_audio)
else()
  get_target_property(platform_test_sources platform_tests SOURCES)
  list(FILTER platform_test_sources EXCLUDE REGEX "/audio/mixer_output\\.cpp$")
  set_property(TARGET platform_tests PROPERTY SOURCES ${platform_test_sources})
endif()

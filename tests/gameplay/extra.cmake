# The pickup sound test plays through the SDL2_mixer output on SDL's dummy audio driver.
if(TARGET platform_audio)
  target_link_libraries(gameplay_tests PRIVATE platform_audio)
  target_compile_definitions(gameplay_tests PRIVATE CASHLANE_HAS_SOUND=1)
endif()

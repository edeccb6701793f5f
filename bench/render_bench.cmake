# The windowed benchmark links the renderer when it is built (read at the end of the
# top-level directory, deferred from platform/render).
if(TARGET render_bench AND TARGET platform_render)
  target_link_libraries(render_bench PRIVATE platform_render)
  target_compile_definitions(render_bench PRIVATE CASHLANE_HAS_RENDER=1)
endif()

# The browser build (emcmake, from scripts/build-web.sh): the libraries built from Debian's source
# packages in CASHLANE_WEB_DEPS take the target names the desktop build gets from pkg-config and
# CMake packages, so that the code folders' CMakeLists.txt serve both builds.
if(NOT CASHLANE_WEB_DEPS OR NOT EXISTS ${CASHLANE_WEB_DEPS}/.complete)
  message(FATAL_ERROR "the browser build needs CASHLANE_WEB_DEPS, the library folder scripts/build-web.sh makes")
endif()
set(CASHLANE_TESTS OFF CACHE BOOL "" FORCE)
set(CASHLANE_BENCH OFF CACHE BOOL "" FORCE)
set(CASHLANE_FUZZ OFF CACHE BOOL "" FORCE)
set(CASHLANE_SANITIZE OFF CACHE BOOL "" FORCE)

set(web_lib ${CASHLANE_WEB_DEPS}/lib)
# emcc has old SDL headers of its own on its path: ours come first.
set(web_sdl_include ${CASHLANE_WEB_DEPS}/include/SDL2 ${CASHLANE_WEB_DEPS}/include)

# The header-only libraries come from the host's Debian packages; only their own folders are put
# on the include path (all of /usr/include would bring the host's C headers in).
set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_host_headers})
foreach(folder glm nlohmann CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_host_headers}/${folder} SYMBOLIC)
endforeach()

function(cashlane_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

cashlane_web_target(PkgConfig::SQLITE3 INCLUDES ${CASHLANE_WEB_DEPS}/include LIBS ${web_lib}/libsqlite3.a)
cashlane_web_target(PkgConfig::SDL2 INCLUDES "${web_sdl_include}" LIBS ${web_lib}/libSDL2.a)
cashlane_web_target(PkgConfig::SDL2_TTF INCLUDES "${web_sdl_include}"
  LIBS "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a")
# By its path: emcc rewrites -lSDL2_mixer into a download of its own.
cashlane_web_target(PkgConfig::SDL2_MIXER INCLUDES "${web_sdl_include}" LIBS "${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a")
cashlane_web_target(PkgConfig::STB INCLUDES ${CASHLANE_WEB_DEPS}/include/stb LIBS ${web_lib}/libstb.a)
cashlane_web_target(PkgConfig::EPOXY)  # WebGL2 comes with emcc's GLES 3 headers
cashlane_web_target(glm::glm INCLUDES ${web_host_headers})
cashlane_web_target(nlohmann_json::nlohmann_json INCLUDES ${web_host_headers})
cashlane_web_target(CLI11::CLI11 INCLUDES ${web_host_headers})
cashlane_web_target(Threads::Threads)
cashlane_web_target(PkgConfig::CURL)  # the browser's fetch makes the HEAD requests
set(SDL2_MIXER_FOUND TRUE)

# Headers the browser's C++ library lacks (platform/web/include/coroutine).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/include)

# The web build's libraries, under the same target names as the desktop's, so the rest of the
# build is the same. WebGL 2, OpenAL and web requests come with Emscripten; SDL2, SDL2_ttf,
# FreeType, zlib, Bullet and libsodium are built from Debian's source packages into the
# cache that scripts/web-deps fills (ZEN_WEB_PREFIX); nlohmann-json and glm are the host's
# headers, linked into that prefix.
if(NOT ZEN_WEB_PREFIX)
  if(DEFINED ENV{ZEN_WEB_CACHE})
    set(ZEN_WEB_PREFIX "$ENV{ZEN_WEB_CACHE}/prefix")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(ZEN_WEB_PREFIX "$ENV{XDG_CACHE_HOME}/zentoro-web/prefix")
  else()
    set(ZEN_WEB_PREFIX "$ENV{HOME}/.cache/zentoro-web/prefix")
  endif()
endif()
set(ZEN_WEB_PREFIX "${ZEN_WEB_PREFIX}" CACHE PATH "Where scripts/web-deps put the web libraries")
if(NOT EXISTS "${ZEN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${ZEN_WEB_PREFIX}: run scripts/web-deps first")
endif()

function(zen_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${ZEN_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${ZEN_WEB_PREFIX}/include${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${ARG_OPTIONS}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

zen_web_library(ZLIB::ZLIB LIBS z INCLUDES /)
zen_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES /SDL2)
zen_web_library(PkgConfig::SDL2TTF LIBS SDL2_ttf freetype z INCLUDES /SDL2)
zen_web_library(PkgConfig::BULLET LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath
  INCLUDES /bullet)
zen_web_library(PkgConfig::SODIUM LIBS sodium INCLUDES /)
zen_web_library(nlohmann_json::nlohmann_json INCLUDES /)
zen_web_library(glm::glm INCLUDES /)
# Emscripten's own: WebGL 2 behind the GLES 3 headers, OpenAL over Web Audio, and fetch in
# place of curl.
zen_web_library(PkgConfig::GLES OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
zen_web_library(PkgConfig::OPENAL OPTIONS "-lopenal")
zen_web_library(PkgConfig::CURL OPTIONS "-sFETCH")

# Exceptions stay on, as on the desktop (the stores and readers catch what the standard
# library throws). The shims fill what this toolchain's libc++ lacks.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)

# The page loads zentoro.js, which loads zentoro.wasm and zentoro.data: the level files and
# other content data, and the font, at the paths the game reads them from.
function(zen_web_executable target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=_main,_zentoro_state,_zentoro_position_of,_zentoro_frames,_zentoro_reward,_zentoro_request,_zentoro_request_result,_free"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/zentoro-content"
    "SHELL:--exclude-file '*.cpp'" "SHELL:--exclude-file '*.h'" "SHELL:--exclude-file '*.md'"
    "SHELL:--preload-file ${font}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font})
  # The page around the game, beside its files.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/index.html
      $<TARGET_FILE_DIR:${target}>/index.html
    VERBATIM)
endfunction()

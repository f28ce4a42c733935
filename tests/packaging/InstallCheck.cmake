# Installs the game into a temporary prefix, moves the prefix elsewhere and plays a scripted
# tournament to its result with the installed executable alone: the source and build trees are
# hidden behind empty folders where the system lets us (a private mount namespace), and the
# installed executable must not name them. Then the desktop files pass their validators.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DAPP_ID=... -DSCRIPT=...
#         -DBINDIR=bin -DDATADIR=share -P InstallCheck.cmake
cmake_minimum_required(VERSION 3.22)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "install check: ${text}")
endfunction()

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("${ARGN} failed (${rc}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/run)

# Install, then move the whole tree: the game must find its content from where it now is.
run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/staged --strip)
file(RENAME ${WORK_DIR}/staged ${WORK_DIR}/moved)
set(prefix ${WORK_DIR}/moved)
set(game ${prefix}/${BINDIR}/zentoro)
set(share ${prefix}/${DATADIR})
if(NOT EXISTS ${game})
  fail("no executable at ${game}")
endif()

# Every data file of the source's content folder is installed.
file(GLOB_RECURSE data RELATIVE ${SOURCE_DIR}/content ${SOURCE_DIR}/content/*)
list(FILTER data EXCLUDE REGEX "(\\.(cpp|h)|(^|/)README\\.md)$")
foreach(file IN LISTS data)
  if(NOT EXISTS ${share}/zentoro/${file})
    fail("content file ${file} is not installed")
  endif()
endforeach()

# The icon at each size, a PNG of that size; the entry, the metainfo and the man page.
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    fail("no ${size}x${size} icon")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${header} 32 16 dims)
  string(REPLACE "0x" "" want ${want})
  string(LENGTH ${want} n)
  math(EXPR pad "8 - ${n}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header MATCHES "^89504e47" OR NOT dims STREQUAL "${zeros}${want}${zeros}${want}")
    fail("${icon} is not a ${size}x${size} PNG")
  endif()
endforeach()
foreach(file applications/${APP_ID}.desktop metainfo/${APP_ID}.metainfo.xml man/man6/zentoro.6.gz
        doc/zentoro/copyright doc/zentoro/changelog.gz)
  if(NOT EXISTS ${share}/${file})
    fail("${file} is not installed")
  endif()
endforeach()
run_checked(desktop-file-validate ${share}/applications/${APP_ID}.desktop)
run_checked(appstreamcli validate --no-net ${share}/metainfo/${APP_ID}.metainfo.xml)
run_checked(appstreamcli validate-tree --no-net ${prefix})

# Nothing of the build machine's trees is written into the executable.
file(STRINGS ${game} named REGEX "${SOURCE_DIR}|${BUILD_DIR}")
if(named)
  fail("the installed executable names the source or build folder: ${named}")
endif()

# Hide the source and build trees where a private mount namespace is allowed (root, CI).
set(hide "")
execute_process(COMMAND unshare --mount --propagation private true RESULT_VARIABLE rc
  OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  set(mounts "mount -t tmpfs none '${SOURCE_DIR}'")
  string(FIND "${BUILD_DIR}/" "${SOURCE_DIR}/" inside)
  if(NOT inside EQUAL 0)
    string(APPEND mounts " && mount -t tmpfs none '${BUILD_DIR}'")
  endif()
  set(hide unshare --mount --propagation private sh -c "${mounts} && exec \"$0\" \"$@\"")
  message(STATUS "install check: the source and build trees are hidden while the game runs")
else()
  message(STATUS "install check: no private mounts here; the game runs from the moved prefix")
endif()

file(COPY ${SCRIPT} DESTINATION ${WORK_DIR}/run)
get_filename_component(script ${SCRIPT} NAME)
file(APPEND ${WORK_DIR}/run/${script} "wait 8\ndump result.json\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=ZENTORO_CONTENT_DIR ${hide} ${game} --headless
    --mode tournament --seed 3 --script ${script} --data-dir data
  WORKING_DIRECTORY ${WORK_DIR}/run RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/run/result.json)
  fail("the installed game did not play the tournament (${rc}):\n${log}")
endif()

# The tournament ended on the result screen, which shows the score and credits its coins.
file(READ ${WORK_DIR}/run/result.json dump)
string(JSON over GET "${dump}" gameOver)
string(JSON score GET "${dump}" match score)
string(JSON shown GET "${dump}" texts txt_Score)
string(JSON coins GET "${dump}" player coins)
string(JSON best GET "${dump}" player tourHighScore)
string(JSON visible GET "${dump}" visible)
if(NOT over OR NOT visible MATCHES "\"gameOverMenu\"" OR NOT shown STREQUAL score OR
   NOT coins EQUAL score OR NOT best EQUAL score)
  fail("the tournament did not end on its result: gameOver ${over}, score ${score}, shown "
    "${shown}, coins ${coins}, best ${best}, visible ${visible}")
endif()
# And the record on disk holds them, read back by the installed executable.
execute_process(COMMAND ${game} prefs get PlayerData --data-dir data
  WORKING_DIRECTORY ${WORK_DIR}/run RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
string(JSON saved ERROR_VARIABLE bad GET "${record}" m_Coins)
if(NOT rc EQUAL 0 OR bad OR NOT saved EQUAL score)
  fail("the saved record does not hold the ${score} coins won: ${record}${err}")
endif()

# Without its content the installed game says where it looked, in one line, and exits 2.
file(REMOVE_RECURSE ${share}/zentoro)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=ZENTORO_CONTENT_DIR ${game} --headless --mode tournament
  WORKING_DIRECTORY ${WORK_DIR}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(STRIP "${out}" line)
if(NOT rc EQUAL 2 OR NOT line MATCHES "^zentoro: cannot find the game's content: looked in .*share/zentoro\"" OR
   line MATCHES "\n")
  fail("a missing content folder gave exit code ${rc} and:\n${out}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "install check: installed, moved and played a tournament to its result (score ${score})")

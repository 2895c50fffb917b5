# The browser build (emscripten): the same game, tests and play scripts compiled to wasm.
#
# Configured by `./run.sh web` with emscripten's toolchain file and DERRICK_WEB_PREFIX, the
# folder of the libraries web/libraries.sh builds. It yields:
#   derrick        the command line under node (play scripts, the tests), with the host's
#                  files; `derrick-node` in the build folder runs it like the native program
#   derrick_tests  the unit tests under node (and derrick_stand_ins, tests/derrick_stand_ins-node)
#   page/          the web page: index.html, derrick.js / .wasm / .data, the service worker,
#                  the manifest and the icons
if(NOT DERRICK_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs DERRICK_WEB_PREFIX (run ./run.sh web)")
endif()
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
list(APPEND CMAKE_FIND_ROOT_PATH ${DERRICK_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${DERRICK_WEB_PREFIX})
# A new prefix (new library versions) is taken even by a build folder that found the old.
set(GTest_DIR ${DERRICK_WEB_PREFIX}/lib/cmake/GTest CACHE PATH "" FORCE)
set(nlohmann_json_DIR ${DERRICK_WEB_PREFIX}/share/cmake/nlohmann_json CACHE PATH "" FORCE)

# Linking runs emcc's own node scripts, which need Debian's node modules (acorn); this
# machine's node may not be Debian's.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# A page built without shared memory can start no thread: the art is rasterised on one.
set(DERRICK_THREADS OFF)

# Debian's emcc ignores exceptions unless told: try / catch must work, compiled and linked.
# Its clang 14 also takes a coroutine that starts its own next pass for endless recursion.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1
                 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-functions.json")

# The libraries by path: emcc takes -lSDL2 and friends for its own ports, which download.
# SDL2's folder comes first as a plain -I, before the SDL 1.3 headers in emscripten's sysroot.
set(WEB_LIB ${DERRICK_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_compile_options(PkgConfig::SDL2 INTERFACE -I${DERRICK_WEB_PREFIX}/include/SDL2)
set(WEB_LIBRARIES ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libSDL2_ttf.a
    ${WEB_LIB}/libfreetype.a ${WEB_LIB}/libSDL2.a)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${WEB_LIBRARIES})

# The command-line programs run under node and see the host's files.
set(WEB_NODE_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
    --pre-js ${WEB_DIR}/node-environment.js)
set(DERRICK_NODE ${NODE_EXECUTABLE})
if(NOT DERRICK_NODE)
  find_program(DERRICK_NODE node REQUIRED)
endif()
# node 18 and later would fetch the wasm file as a URL.
set(CMAKE_CROSSCOMPILING_EMULATOR ${DERRICK_NODE} --no-experimental-fetch)

# Runs the node build as the native program is run: tests/run-play.sh takes it as is.
function(derrick_web_command target)
  set(folder ${CMAKE_BINARY_DIR}/${ARGN})
  file(GENERATE OUTPUT ${folder}/${target}-node
       CONTENT "#!/bin/sh\nexec '${DERRICK_NODE}' --no-experimental-fetch '$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endfunction()

# How the tests run the games.
set(DERRICK_PROGRAM ${CMAKE_BINARY_DIR}/derrick-node)
set(DERRICK_STAND_INS_PROGRAM ${CMAKE_BINARY_DIR}/tests/derrick_stand_ins-node)

# Called once the executables exist (after the game's own targets are defined).
function(derrick_web_targets)
  target_link_options(derrick PRIVATE ${WEB_NODE_LINK})
  derrick_web_command(derrick)
  if(TARGET derrick_tests)
    target_link_options(derrick_tests PRIVATE ${WEB_NODE_LINK})
    target_link_options(derrick_stand_ins PRIVATE ${WEB_NODE_LINK})
    derrick_web_command(derrick_stand_ins tests)
  endif()

  # The page's files: the assets with the sounds as Ogg Vorbis and the fonts cut to the
  # letters the game writes, bundled into derrick.data.
  set(staged ${CMAKE_BINARY_DIR}/page-assets)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
  add_custom_command(
    OUTPUT ${staged}/stamp
    COMMAND ${WEB_DIR}/stage-assets.sh ${CMAKE_CURRENT_SOURCE_DIR} ${staged}
    DEPENDS ${asset_files} ${WEB_DIR}/stage-assets.sh ${WEB_DIR}/font-letters.py
    COMMENT "Staging the page's assets"
    VERBATIM)
  add_custom_target(derrick_page_assets DEPENDS ${staged}/stamp)

  add_executable(derrick_page src/app/main.cpp)
  target_link_libraries(derrick_page PRIVATE ${DERRICK_LAYERS})
  set_target_properties(derrick_page PROPERTIES OUTPUT_NAME derrick
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  add_dependencies(derrick_page derrick_page_assets)
  target_link_options(derrick_page PRIVATE -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall" --preload-file ${staged}/assets@/assets
    --pre-js ${WEB_DIR}/page-module.js)
  set_property(TARGET derrick_page APPEND PROPERTY LINK_DEPENDS
               ${staged}/stamp ${WEB_DIR}/page-module.js ${WEB_DIR}/library-functions.json)
  # The page around it: its credits (the notices of every library linked in, emscripten's
  # runtime, the header-only json library and the cut fonts, from their packages), its
  # words, and the service worker that names every file of this build.
  file(GLOB page_sources CONFIGURE_DEPENDS ${WEB_DIR}/page/*)
  file(GLOB string_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/strings/*.json)
  set(credit_args "")
  foreach(library ${WEB_LIBRARIES})
    list(APPEND credit_args --library ${library})
  endforeach()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/page/sw.js
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/notices.py page
            ${CMAKE_BINARY_DIR}/page/credits.txt --prefix ${DERRICK_WEB_PREFIX} ${credit_args}
            --file /usr/include/nlohmann/json.hpp --file /usr/share/emscripten/emcc.py
            --fonts ${staged}/font-origins.txt
    COMMAND ${WEB_DIR}/finish-page.sh ${WEB_DIR} ${CMAKE_BINARY_DIR}/page
    DEPENDS derrick_page ${page_sources} ${WEB_DIR}/finish-page.sh ${WEB_DIR}/service-worker.js
            ${WEB_DIR}/page-words.py ${CMAKE_CURRENT_SOURCE_DIR}/tools/notices.py ${string_tables}
            ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites/menu/backdrop.svg
    COMMENT "Finishing the page"
    VERBATIM)
  add_custom_target(derrick_page_files ALL DEPENDS ${CMAKE_BINARY_DIR}/page/sw.js)

  # The page in Debian's Chromium, driven by npm's playwright-core (./run.sh test brings it
  # into the cache and names its node_modules folder here).
  if(DERRICK_TESTS AND DERRICK_PLAYWRIGHT)
    find_program(DERRICK_CHROMIUM chromium REQUIRED)
    add_test(NAME web/page
             COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${DERRICK_PLAYWRIGHT}
                     DERRICK_PAGE=${CMAKE_BINARY_DIR}/page DERRICK_CHROMIUM=${DERRICK_CHROMIUM}
                     ${DERRICK_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/page.test.cjs)
    set_tests_properties(web/page PROPERTIES TIMEOUT 300)
  endif()
endfunction()


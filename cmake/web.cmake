# The browser build (emscripten): the same game, tests and play scripts compiled to wasm.
#
# Configured by `./run.sh web` with emscripten's toolchain file and DERRICK_WEB_PREFIX, the
# folder of the libraries web/libraries.sh builds. It yields:
#   derrick        the command line under node (play scripts, the tests), with the host's
#                  files; `derrick-node` in the build folder runs it like the native program
#   derrick_tests  the unit tests under node (and derrick_stand_ins, tests/derrick_stand_ins-node)
#   page/          the web page: index.html, the game's code and files (derrick.HASH.js /
#                  .wasm / .data), its pictures, the service worker, the manifest and the
#                  icons, each also compressed beside it (FILE.br, FILE.gz)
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

# Everything the page carries is built for size (as its libraries are, web/libraries.sh),
# and linked so: emcc then runs binaryen's optimiser (wasm-opt) for size too. The command
# line's tests under node run the same code.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
find_program(DERRICK_WASM_OPT wasm-opt REQUIRED)

# A page built without shared memory can start no thread: the art is rasterised on one.
set(DERRICK_THREADS OFF)

# Debian's emcc ignores exceptions unless told: try / catch must work, compiled and linked.
# Its clang 14 also takes a coroutine that starts its own next pass for endless recursion.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1
                 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-functions.json")

# The libraries by path: emcc takes -lSDL2 and friends for its own ports, which download.
# SDL2's folder comes first as a plain -I, before the SDL 1.3 headers in emscripten's sysroot.
set(WEB_LIB ${DERRICK_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_compile_options(PkgConfig::SDL2 INTERFACE -I${DERRICK_WEB_PREFIX}/include/SDL2)
# The page links SDL's leaner copy (a target whose DERRICK_PAGE_SDL property is on).
set(WEB_LIBRARIES ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libSDL2_ttf.a
    ${WEB_LIB}/libfreetype.a)
set(WEB_SDL ${WEB_LIB}/libSDL2.a)
set(WEB_PAGE_SDL ${WEB_LIB}/libSDL2-page.a)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${WEB_LIBRARIES}
  $<IF:$<BOOL:$<TARGET_PROPERTY:DERRICK_PAGE_SDL>>,${WEB_PAGE_SDL},${WEB_SDL}>)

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

  # The page's code: linked into page-build/, the site made from it in page/.
  add_executable(derrick_page src/app/page_main.cpp)
  target_link_libraries(derrick_page PRIVATE ${DERRICK_LAYERS})
  set_target_properties(derrick_page PROPERTIES OUTPUT_NAME derrick DERRICK_PAGE_SDL ON
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page-build)
  # The GL context enables no WebGL extension it is not asked for (enabling them all costs
  # the start-up a tenth of a second on a slow phone; SDL draws with none).
  target_link_options(derrick_page PRIVATE -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall" --pre-js ${WEB_DIR}/page-module.js)
  set_property(TARGET derrick_page APPEND PROPERTY LINK_DEPENDS
               ${WEB_DIR}/page-module.js ${WEB_DIR}/library-functions.json)
  # One more run of the optimiser, until it finds nothing more to take out (told of wasm's
  # own exceptions, which the code throws).
  add_custom_command(TARGET derrick_page POST_BUILD
    COMMAND ${DERRICK_WASM_OPT} -Oz --converge --enable-exception-handling
            $<TARGET_FILE_DIR:derrick_page>/derrick.wasm
            -o $<TARGET_FILE_DIR:derrick_page>/derrick.wasm
    VERBATIM)
  # The assets in files that the page downloads beside the code: what the first frame
  # needs; the sounds, which come after it; the fonts for Japanese and Korean, needed in
  # those languages only.
  set(built ${CMAKE_BINARY_DIR}/page-build)
  set(packs ${built}/derrick.data ${built}/sounds.data ${built}/cjk.data)
  add_custom_command(
    OUTPUT ${packs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${built}
    COMMAND python3 ${WEB_DIR}/pack-assets.py ${staged}/assets ${built}/derrick.data
            ${built}/sounds.data=sounds/ ${built}/cjk.data=fonts/NotoSansCJK
    DEPENDS ${staged}/stamp ${WEB_DIR}/pack-assets.py
    COMMENT "Packing the page's assets"
    VERBATIM)
  # The page around them: its credits (the notices of every library linked in, emscripten's
  # runtime, the header-only json library and the cut fonts, from their packages), its
  # words, its pictures, and the service worker that names every file of this build, each
  # file also compressed.
  file(GLOB page_sources CONFIGURE_DEPENDS ${WEB_DIR}/page/*)
  file(GLOB string_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/strings/*.json)
  set(credit_args "")
  foreach(library ${WEB_LIBRARIES} ${WEB_PAGE_SDL})
    list(APPEND credit_args --library ${library})
  endforeach()
  set(menu_art ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites/menu)
  set(env_art ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites/env)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/page/sw.js
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/notices.py page
            ${CMAKE_BINARY_DIR}/page-build/credits.txt --prefix ${DERRICK_WEB_PREFIX} ${credit_args}
            --file /usr/include/nlohmann/json.hpp --file /usr/share/emscripten/emcc.py
            --fonts ${staged}/font-origins.txt
    COMMAND ${WEB_DIR}/finish-page.sh ${WEB_DIR} ${CMAKE_BINARY_DIR}/page-build
            ${CMAKE_CURRENT_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/page
    DEPENDS derrick_page ${packs} ${page_sources} ${WEB_DIR}/finish-page.sh
            ${WEB_DIR}/page-pictures.py ${WEB_DIR}/service-worker.js
            ${WEB_DIR}/page-words.py ${CMAKE_CURRENT_SOURCE_DIR}/tools/notices.py ${string_tables}
            ${menu_art}/backdrop.svg ${menu_art}/logo.svg ${env_art}/sun.svg ${env_art}/cloud.svg
    COMMENT "Finishing the page"
    VERBATIM)
  add_custom_target(derrick_page_files ALL DEPENDS ${CMAKE_BINARY_DIR}/page/sw.js)

  # The page in Debian's Chromium, driven by npm's playwright-core, and Lighthouse's run on
  # it (./run.sh test brings both into the cache and names them here).
  if(DERRICK_TESTS AND DERRICK_PLAYWRIGHT)
    find_program(DERRICK_CHROMIUM chromium REQUIRED)
    add_test(NAME web/page
             COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${DERRICK_PLAYWRIGHT}
                     DERRICK_PAGE=${CMAKE_BINARY_DIR}/page DERRICK_CHROMIUM=${DERRICK_CHROMIUM}
                     ${DERRICK_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/page.test.cjs)
    set_tests_properties(web/page PROPERTIES TIMEOUT 300)
    # Lighthouse's mobile run, brought by ./run.sh test like playwright-core.
    if(DERRICK_LIGHTHOUSE)
      add_test(NAME web/lighthouse
               COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${DERRICK_PLAYWRIGHT}
                       DERRICK_PAGE=${CMAKE_BINARY_DIR}/page DERRICK_CHROMIUM=${DERRICK_CHROMIUM}
                       DERRICK_LIGHTHOUSE=${DERRICK_LIGHTHOUSE}
                       ${DERRICK_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/lighthouse.test.cjs)
      set_tests_properties(web/lighthouse PROPERTIES TIMEOUT 300)
    endif()
  endif()
endfunction()


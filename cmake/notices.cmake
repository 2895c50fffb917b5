# The licence and the notices that travel with the installed game (share/doc/derrick):
# LICENSE, and NOTICES gathered by tools/notices.py from the Debian packages the game is
# built with: each library it links (but the C and C++ runtime), the libraries beneath them
# that read its fonts, sounds and PNG art, the header-only library compiled into it, and
# the fonts it writes with (found on the system, as the game finds them).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_target_property(json_includes nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
find_file(DERRICK_JSON_HEADER nlohmann/json.hpp PATHS ${json_includes} NO_DEFAULT_PATH)
set(notice_files ${DERRICK_JSON_HEADER})
foreach(font truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf
             opentype/noto/NotoSansCJK-Regular.ttc opentype/noto/NotoSansCJK-Bold.ttc)
  if(EXISTS /usr/share/fonts/${font})
    list(APPEND notice_files /usr/share/fonts/${font})
  endif()
endforeach()
set(notice_args "")
foreach(file ${notice_files})
  list(APPEND notice_args --file ${file})
endforeach()
foreach(library libfreetype.so.6 libharfbuzz.so.0 libvorbisfile.so.3 libvorbis.so.0 libogg.so.0
                libpng16.so.16)
  list(APPEND notice_args --library ${library})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/NOTICES
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/notices.py install
          ${CMAKE_BINARY_DIR}/NOTICES --binary $<TARGET_FILE:derrick> ${notice_args}
  DEPENDS derrick ${CMAKE_CURRENT_SOURCE_DIR}/tools/notices.py
  COMMENT "Gathering the notices of what the game is built with"
  VERBATIM)
add_custom_target(derrick_notices ALL DEPENDS ${CMAKE_BINARY_DIR}/NOTICES)
install(FILES LICENSE ${CMAKE_BINARY_DIR}/NOTICES DESTINATION ${CMAKE_INSTALL_DOCDIR})

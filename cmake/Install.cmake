# Where `cmake --install` puts the game, under any prefix: the program in
# games/ (or bin/), its content in share/games/pellory/, and what the desktop
# needs to show it in a menu and a software centre.
include(GNUInstallDirs)

option(PELLORY_INSTALL_TO_GAMES "Install the program in games/ as Debian's games do (off: bin/)" ON)
if(PELLORY_INSTALL_TO_GAMES)
  set(PELLORY_INSTALL_PROGRAM_DIR games)
else()
  set(PELLORY_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()
set(PELLORY_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/games/pellory)
# The program finds its content by this path from its own folder, so an
# unpacked package plays wherever it lies.
cmake_path(RELATIVE_PATH PELLORY_INSTALL_CONTENT_DIR BASE_DIRECTORY ${PELLORY_INSTALL_PROGRAM_DIR}
           OUTPUT_VARIABLE PELLORY_CONTENT_FROM_PROGRAM)

# The component name software centres know the game by, and the metainfo's
# file name. The desktop entry keeps the program's name, which is also the
# window's class, so that desktops match the window to its entry.
set(PELLORY_APP_ID invalid.pellory.Pellory)
set(PELLORY_HOMEPAGE "https://pellory.invalid/" CACHE STRING "The game's web page, where the metainfo's screenshots lie")
set(PELLORY_LINUX_DIR ${PROJECT_SOURCE_DIR}/app/linux)

if(EMSCRIPTEN)
  return()
endif()

# Root's PATH, and a container's, leave games/ out: a link in bin/ lets
# `pellory` start from any PATH.
if(PELLORY_INSTALL_TO_GAMES)
  cmake_path(RELATIVE_PATH PELLORY_INSTALL_PROGRAM_DIR BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR}
             OUTPUT_VARIABLE pellory_program_from_bin)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/bin-link)
  file(CREATE_LINK ${pellory_program_from_bin}/pellory ${PROJECT_BINARY_DIR}/bin-link/pellory SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/bin-link/pellory DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources/ DESTINATION ${PELLORY_INSTALL_CONTENT_DIR}
        PATTERN pellory.desktop EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/Resources/pellory.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/app/icons/pellory-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pellory.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/app/icons/pellory.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${PELLORY_LINUX_DIR}/metainfo.xml.in ${PROJECT_BINARY_DIR}/${PELLORY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${PELLORY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and change logs go in compressed, as Debian's policy asks;
# without a time stamp, so that the same sources make the same package.
find_program(PELLORY_GZIP gzip REQUIRED)
function(pellory_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${PELLORY_GZIP} -9 -n -c ${source} > ${compressed}
                     DEPENDS ${source} VERBATIM)
  add_custom_target(compress_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/compressed)
pellory_install_compressed(${PELLORY_LINUX_DIR}/pellory.6 ${CMAKE_INSTALL_MANDIR}/man6)

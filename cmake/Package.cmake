# `cpack` (through scripts/package.sh) makes pellory_VERSION_ARCH.deb from
# what cmake/Install.cmake lays out, configured with the prefix /usr.
if(EMSCRIPTEN)
  return()
endif()

set(PELLORY_PACKAGE_MAINTAINER "Pellory maintainers <maintainers@pellory.invalid>"
    CACHE STRING "The Maintainer of the Debian package")

# Debian's own files for the package: who holds the rights to what, and the
# package's history, whose newest entry is this version.
set(pellory_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pellory)
install(FILES ${PELLORY_LINUX_DIR}/copyright DESTINATION ${pellory_doc_dir})
configure_file(${PELLORY_LINUX_DIR}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
pellory_install_compressed(${PROJECT_BINARY_DIR}/changelog ${pellory_doc_dir})
install(FILES ${PELLORY_LINUX_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pellory)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PELLORY_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link puzzle game on a board of fruit")
set(CPACK_PACKAGE_DESCRIPTION [[
Drag across neighbouring cells of a 7 x 7 board to link three or more fruit
of one kind; peaches join any link and multiply its score. Knives cut a row
or column, bombs clear their row and column, hourglasses end the level
unless a peach lands beside them, ice holds fruit until its neighbours are
cut, and crab-apples keep peaches away.

One hundred levels on five map pages, and four tutorials.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)

# The Debian package: `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr packs what `cmake --install` lays out. The
# dependencies are the shared libraries the programs and the GUI library need,
# as dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kob)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kob maintainers")
set(CPACK_PACKAGE_CONTACT "Kob maintainers <maintainers@users.noreply.c-seed-44530f51.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "BASIC dialect interpreter for small desktop programs")
set(CPACK_PACKAGE_DESCRIPTION "Kob is a BASIC dialect with line numbers or labels, structured
control flow, subroutines with local and static variables, arrays,
libraries, files, formatted output and statements for windows, drawing and
controls. This package holds the interpreter kob, which runs console
programs without a display and loads its Qt 6 GUI library for the first GUI
statement, kob-IDE, and the packer kob-compress with the CMake package that
builds interpreters with a Kob program compiled in.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# kob-compress is a build tool too: embedding needs a compiler and zlib's headers.
# DRAW IMAGE and BITMAP SAVE read and write TIFF, Targa and WebP through
# the image format plugins Qt loads at run time, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "g++, cmake, zlib1g-dev")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/KobCPackOptions.cmake)
include(CPack)

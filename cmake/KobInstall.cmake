# What `cmake --install` lays out under the prefix (the directories are set in
# KobInstallDirs.cmake):
#   bin/                 kob, kob-IDE, kob-compress
#   <libdir>/kob/        libkobgui.so (gui/CMakeLists.txt), which kob loads;
#                        libkobcore.a and libkobmain.a for kob_embedded_program
#   include/kob/         the header the embedded programs' generated file uses
#   <libdir>/cmake/Kob/  the CMake package: find_package(Kob)
#   share/kob/kob-IDE/   the IDE's data
#   share/applications/, share/icons/hicolor/, share/mime/packages/
#                        kob-IDE's menu entry, icon and the type of .kob files
#   share/man/man1/      kob(1), kob-IDE(1), kob-compress(1)
#   share/doc/kob/       README, copyright, changelog
include(CMakePackageConfigHelpers)

# The GUI library's places, as the interpreter looks for them.
target_compile_definitions(kob_bridge PRIVATE
  KOB_GUI_FROM_BINDIR="${KOB_GUI_FROM_BINDIR}"
  KOB_GUI_INSTALLED_DIR="${KOB_GUI_INSTALLED_DIR}")

install(TARGETS kob kob-IDE kob-compress RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kobcore kobmain ARCHIVE DESTINATION ${KOB_INSTALL_PRIVATEDIR})
install(FILES driver/bind.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kob/driver)

configure_package_config_file(cmake/KobConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/KobConfig.cmake
  INSTALL_DESTINATION ${KOB_INSTALL_CMAKEDIR}
  PATH_VARS KOB_INSTALL_PRIVATEDIR CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_BINDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/KobConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/KobConfig.cmake
  ${CMAKE_BINARY_DIR}/package/KobConfigVersion.cmake cmake/KobEmbed.cmake
  DESTINATION ${KOB_INSTALL_CMAKEDIR})

# The IDE's data directory as the build assembles it (ide/templates.cmake);
# the pictures' licence is in the copyright file.
if(NOT DEFINED KOB_IDE_BUILD_DIR)
  set(KOB_IDE_BUILD_DIR ${CMAKE_BINARY_DIR}/share/kob/kob-IDE)
endif()
install(DIRECTORY ${KOB_IDE_BUILD_DIR}/ DESTINATION ${KOB_INSTALL_DATADIR}/kob-IDE
  PATTERN LICENSE EXCLUDE)
install(FILES packaging/share-kob.README DESTINATION ${KOB_INSTALL_DATADIR} RENAME README)
# The desktop's menu entry, the application icon and the type of Kob
# programs, with which a file manager opens them in kob-IDE.
install(FILES packaging/kob-IDE.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/kob-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME kob.xml)

# The manual pages, written from docs/man/kob.md and compressed as installed.
set(KOB_MAN_PAGES kob kob-IDE kob-compress)
set(man_dir ${CMAKE_BINARY_DIR}/man)
set(man_pages)
set(man_gz)
foreach(page ${KOB_MAN_PAGES})
  list(APPEND man_pages ${man_dir}/${page}.1)
  list(APPEND man_gz ${man_dir}/${page}.1.gz)
endforeach()
add_custom_command(
  OUTPUT ${man_pages}
  COMMAND ${CMAKE_COMMAND} -DKOB_MAN_SOURCE=${CMAKE_SOURCE_DIR}/docs/man/kob.md
          -DKOB_MAN_ROOT=${CMAKE_SOURCE_DIR} -DKOB_MAN_VERSION=${PROJECT_VERSION}
          -DKOB_MAN_OUTPUT=${man_dir} -DKOB_MAN_GUI_DIR=${KOB_GUI_INSTALLED_DIR}
          -DKOB_MAN_DATA_DIR=${CMAKE_INSTALL_PREFIX}/${KOB_INSTALL_DATADIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/KobManPage.cmake
  DEPENDS docs/man/kob.md README.md cmake/KobManPage.cmake
  COMMENT "Writing the manual pages"
  VERBATIM)
find_program(KOB_GZIP gzip REQUIRED)
foreach(page ${KOB_MAN_PAGES})
  # -n: no name or time stamp inside, so that every build gives the same bytes.
  add_custom_command(
    OUTPUT ${man_dir}/${page}.1.gz
    COMMAND ${KOB_GZIP} -9nkf ${man_dir}/${page}.1
    DEPENDS ${man_dir}/${page}.1
    VERBATIM)
endforeach()
add_custom_target(kob-man ALL DEPENDS ${man_gz})
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Documentation; the copyright file and the changelog as a Debian package
# carries them.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog
          ${CMAKE_BINARY_DIR}/package/changelog
  COMMAND ${KOB_GZIP} -9nf ${CMAKE_BINARY_DIR}/package/changelog
  DEPENDS packaging/changelog
  VERBATIM)
add_custom_target(kob-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES README.md packaging/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The installed tree and a project outside that builds against it.
if(KOB_TESTS AND NOT KOB_SANITIZE AND NOT KOB_TSAN)
  add_subdirectory(tests/install)
endif()

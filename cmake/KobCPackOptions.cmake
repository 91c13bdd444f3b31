# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE). A Debian
# package installs below /usr, and kob looks for its GUI library where the
# build was configured to put it.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian package is made from a build configured with "
                      "-DCMAKE_INSTALL_PREFIX=/usr (this one: ${CPACK_PACKAGING_INSTALL_PREFIX})")
endif()

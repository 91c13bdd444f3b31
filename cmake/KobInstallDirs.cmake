# Where an installation puts Kob's files, under any prefix: the GNU install
# directories, and Kob's own directories inside them (relative to the prefix).
include(GNUInstallDirs)

# What only Kob loads or links: the GUI library, and the interpreter library
# and main() for the programs built with kob_embedded_program.
set(KOB_INSTALL_PRIVATEDIR ${CMAKE_INSTALL_LIBDIR}/kob)
# The IDE's data files.
set(KOB_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kob)
# The CMake package, for find_package(Kob).
set(KOB_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kob)

# kob finds the GUI library relative to its own executable, so that an
# installed tree works wherever it is put; bound and embedded programs, which
# may live anywhere, also look in the installed place.
file(RELATIVE_PATH KOB_GUI_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KOB_INSTALL_PRIVATEDIR})
set(KOB_GUI_INSTALLED_DIR ${CMAKE_INSTALL_PREFIX}/${KOB_INSTALL_PRIVATEDIR})

# Installation and packaging.
#
#   cmake --install build --prefix P    gives
#     P/lib/kw_pellimor/kw_pellimor     the program, with its dat, img and snd folders beside it
#     P/lib/kw_pellimor/kw_pellimor-check, kw_pellimor-storyboard
#                                       the data checker and the storyboard, beside the game
#     P/bin/kw_pellimor                 a launcher for the PATH and the desktop entry
#     P/bin/kw_pellimor-check, kw_pellimor-storyboard
#                                       launchers of the two tools for the PATH
#     P/share/applications/kw_pellimor.desktop
#     P/share/pixmaps/kw_pellimor.png   the icon
#
#   cd build && cpack                   gives a Debian package that installs the same under /usr.
#
# The program looks for its data in its own folder, so the program and the data stay together in
# one folder of their own and only a launcher goes into bin.

include(GNUInstallDirs)

set(KW_APP_DIR lib/kw_pellimor)

install(TARGETS kw_pellimor RUNTIME DESTINATION ${KW_APP_DIR})
# The tools look for the data beside themselves when given no folder, as the game does.
install(TARGETS kw_pellimor-check kw_pellimor-storyboard RUNTIME DESTINATION ${KW_APP_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/dat ${PROJECT_SOURCE_DIR}/game/img
                  ${PROJECT_SOURCE_DIR}/game/snd
        DESTINATION ${KW_APP_DIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kw_pellimor)
foreach(tool kw_pellimor-check kw_pellimor-storyboard)
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor-tool.sh
          DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${tool})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The window icon doubles as the menu icon; a tree without it still installs.
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME kw_pellimor.png OPTIONAL)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kw-pellimor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "kw_pellimor")
set(CPACK_PACKAGE_CONTACT "kw_pellimor maintainers <kw-pellimor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ミルトワ パレッタ - a short visual novel in Japanese")
set(CPACK_PACKAGE_DESCRIPTION
    "A native player for the visual novel, with a short original story set in the clock town of Miltowa.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The Japanese fonts are found at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
find_program(KW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6widgets6, libqt6gui6, libqt6core6, libsdl2-mixer-2.0-0")
endif()
include(CPack)

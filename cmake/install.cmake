# Installation and packaging.
#
#   cmake --install build --prefix P    gives
#     P/lib/kw_pellimor/kw_pellimor     the program, with its dat, img and snd folders beside it
#     P/lib/kw_pellimor/kw_pellimor-websocket.so   the text feed's WebSocket server, which the
#                                       game loads from its own folder once it is switched on
#     P/lib/kw_pellimor/kw_pellimor-check, kw_pellimor-storyboard, kw_pellimor-translate
#                                       the data checker, the storyboard and the translation
#                                       template maker, beside the game
#     P/bin/kw_pellimor                 a launcher for the PATH and the desktop entry
#     P/bin/kw_pellimor-check, kw_pellimor-storyboard, kw_pellimor-translate
#                                       launchers of the three tools for the PATH
#     P/share/applications/kw_pellimor.desktop
#     P/share/icons/hicolor/64x64/apps/kw_pellimor.png   the icon
#     P/share/metainfo/net.kw_pellimor.player.metainfo.xml   the software centres' entry
#     P/share/doc/kw-pellimor/copyright, changelog.gz; P/share/man   the manual pages
#     P/share/lintian/overrides/kw-pellimor   what lintian is to accept in the package
#     P/games/kw_pellimor               the launcher once more, where Debian keeps games
#
#   cd build && cpack                   gives a Debian package that installs the same under /usr.
#
# The program looks for its data in its own folder, so the program and the data stay together in
# one folder of their own and only a launcher goes into bin.

include(GNUInstallDirs)

set(KW_APP_DIR lib/kw_pellimor)

install(TARGETS kw_pellimor RUNTIME DESTINATION ${KW_APP_DIR})
install(TARGETS kw_pellimor-websocket LIBRARY DESTINATION ${KW_APP_DIR})
# The tools look for the data beside themselves when given no folder, as the game does.
install(TARGETS kw_pellimor-check kw_pellimor-storyboard kw_pellimor-translate RUNTIME DESTINATION ${KW_APP_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/dat ${PROJECT_SOURCE_DIR}/game/img
                  ${PROJECT_SOURCE_DIR}/game/snd
        DESTINATION ${KW_APP_DIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kw_pellimor)
# Debian's games go into games, which its desktops have on the PATH as well.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor.sh
        DESTINATION games RENAME kw_pellimor)
foreach(tool kw_pellimor-check kw_pellimor-storyboard kw_pellimor-translate)
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor-tool.sh
          DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${tool})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kw_pellimor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The window icon doubles as the menu icon, in the theme where desktops look for it.
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME kw_pellimor.png)
# What software centres list.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/net.kw_pellimor.player.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The package's copyright and change log, where Debian keeps them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kw-pellimor)
# What lintian is told to accept, and why, in the file itself.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kw-pellimor)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kw-pellimor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "kw_pellimor")
set(CPACK_PACKAGE_CONTACT "kw_pellimor maintainers <maintainers@kw-pellimor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ミルトワ パレッタ - a short visual novel in Japanese")
set(CPACK_PACKAGE_DESCRIPTION
    "A native player for the visual novel, with a short original story\nset in the clock town of Miltowa.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The Japanese fonts are found at run time, SDL2_mixer is loaded at the first sound and the
# gettext library at the first translation read, so no
# library dependency of the program names them; Qt's Wayland plugin is loaded by Qt itself on a
# Wayland desktop, where the game would otherwise run through XWayland. The libraries the
# programs link (the C and C++ libraries, Qt) are named with their versions by dpkg-shlibdeps,
# which packaging therefore needs.
# The zoom sets a screen's scale through Qt's private high-density API (port/display/
# screen_ratio.cpp), which keeps no promise from one Qt release to the next: dpkg-shlibdeps binds
# the package to the exact Qt it was built with through the ABI package Debian's Qt names for such
# programs (qt6-base-abi on Debian 12, qt6-base-private-abi on Debian 13, which has no
# qt6-base-abi).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, libsdl2-mixer-2.0-0, libgettextpo0, qt6-wayland")
# Japanese is typed into the name entry through an input method; ./play installs fcitx5's Qt 6
# frontend (IBus's is part of Qt itself). Looking a word up loads MeCab with its dictionary and
# reads EDICT at the first look-up; without them the game says what to install and plays on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6, libmecab2, mecab-ipadic-utf8, edict")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_needs.cmake)
# Debian keeps a package's change log and manual pages compressed.
set(KW_COMPRESSED)
foreach(page changelog:doc/kw-pellimor:debian/changelog kw_pellimor.6:man/man6:man/kw_pellimor.6
        kw_pellimor-check.1:man/man1:man/kw_pellimor-check.1
        kw_pellimor-storyboard.1:man/man1:man/kw_pellimor-storyboard.1
        kw_pellimor-translate.1:man/man1:man/kw_pellimor-translate.1)
  string(REPLACE ":" ";" parts ${page})
  list(GET parts 0 name)
  list(GET parts 1 folder)
  list(GET parts 2 source)
  set(out ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${source} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source})
  list(APPEND KW_COMPRESSED ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/${folder})
endforeach()
add_custom_target(packaging_pages ALL DEPENDS ${KW_COMPRESSED})
include(CPack)

# Run by cpack before it builds the Debian package: without dpkg-shlibdeps the package would name
# none of the libraries the programs link, and fail to install or be rejected by lintian, so
# nothing is packaged.
find_program(KW_SHLIBDEPS dpkg-shlibdeps)
if(NOT KW_SHLIBDEPS)
  message(FATAL_ERROR
    "The Debian package needs dpkg-shlibdeps (package dpkg-dev) to name the libraries the game "
    "links. Install it with: scripts/install-deps package")
endif()

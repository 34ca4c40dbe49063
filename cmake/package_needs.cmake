# Run by cpack before it builds the Debian package: without dpkg-shlibdeps the package would name
# none of the libraries the programs link, and fail to install or be rejected by lintian, and
# without `file` cpack cannot tell the programs to be stripped from the data, so nothing is
# packaged.
foreach(need "dpkg-shlibdeps:dpkg-dev:to name the libraries the game links"
             "file:file:to tell the programs from the data")
  string(REPLACE ":" ";" parts "${need}")
  list(GET parts 0 program)
  list(GET parts 1 package)
  list(GET parts 2 why)
  find_program(KW_NEED_${program} ${program})
  if(NOT KW_NEED_${program})
    message(FATAL_ERROR
      "The Debian package needs ${program} (package ${package}) ${why}. "
      "Install it with: scripts/install-deps package")
  endif()
endforeach()

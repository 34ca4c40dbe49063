# The hardening Debian builds its own packages with (dpkg-buildflags with hardening=+all): the
# stack protector and clash protection, control-flow protection, checked string and memory
# functions where the compiler optimises, and a relocation table made read-only at start-up.
# Every target takes them, so what the tests run is what a player runs.
add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                    -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_compile_options(-fcf-protection)
endif()
# _FORTIFY_SOURCE checks only what the optimiser can see, and warns without it.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

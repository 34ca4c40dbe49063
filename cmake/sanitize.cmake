# KW_SANITIZE builds the library, the program, the tests and the benchmarks with AddressSanitizer
# (leak detection included) and UndefinedBehaviorSanitizer; any report of undefined behaviour
# ends the process, so a test that triggers one fails.
option(KW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KW_SANITIZE)
  set(KW_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
  # The targets made before this file was included take the flags directly; the directory
  # options reach every target made after it.
  foreach(target kwcore kw_pellimor)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE ${KW_SANITIZE_FLAGS})
      target_link_options(${target} PRIVATE ${KW_SANITIZE_FLAGS})
    endif()
  endforeach()
  target_link_options(kwcore INTERFACE ${KW_SANITIZE_FLAGS})
  add_compile_options(${KW_SANITIZE_FLAGS})
  add_link_options(${KW_SANITIZE_FLAGS})
endif()

# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer: every target of such a tree
# gets coverage instrumentation; the harnesses in fuzz/ link the fuzzer's main.
if(DRIFTLEAF_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DRIFTLEAF_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

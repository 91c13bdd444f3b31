# -DKOB_FUZZ=ON: the whole core is instrumented for libFuzzer's coverage and
# runs under AddressSanitizer and UndefinedBehaviorSanitizer; KOB_FUZZ turns on
# the few hooks the fuzz targets need (a command budget in the run loop, no
# shell commands, no real waiting).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KOB_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()
if(KOB_SANITIZE OR KOB_TSAN)
  message(FATAL_ERROR "KOB_FUZZ brings its own sanitizers")
endif()
set(KOB_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_compile_options(${KOB_FUZZ_FLAGS})
add_link_options(-fsanitize=address,undefined)
add_compile_definitions(KOB_FUZZ)
set(KOB_TESTS OFF CACHE BOOL "" FORCE)

# Instrumented builds. Each applies to every target below the root, libraries included, so that a
# finding anywhere in the project's code is caught where it happens.

option(ADATTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ADATTA_BUILD_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)

# A finding stops the program at once, so a test cannot pass over it.
set(ADATTA_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                           -fno-omit-frame-pointer)

if(ADATTA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ADATTA_BUILD_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  # The fuzz targets link libFuzzer's main themselves; everything else only gets the coverage hooks.
  add_compile_options(${ADATTA_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${ADATTA_SANITIZER_FLAGS})
elseif(ADATTA_SANITIZE)
  add_compile_options(${ADATTA_SANITIZER_FLAGS})
  add_link_options(${ADATTA_SANITIZER_FLAGS})
endif()

# Sanitizer and fuzzing builds.
#
# VELMOR_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (gcc or clang); any undefined behaviour stops the
# program. VELMOR_FUZZ (clang only) adds the coverage instrumentation of
# libFuzzer and the fuzz targets in fuzz/; it implies VELMOR_SANITIZE.
# VELMOR_TSAN builds everything with ThreadSanitizer instead (it cannot be
# combined with the address sanitizer): every data race reached by a test
# stops it.
option(VELMOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELMOR_FUZZ "Build the libFuzzer targets (clang)" OFF)
option(VELMOR_TSAN "Build with ThreadSanitizer" OFF)

if(VELMOR_TSAN AND (VELMOR_SANITIZE OR VELMOR_FUZZ))
  message(FATAL_ERROR "VELMOR_TSAN cannot be combined with VELMOR_SANITIZE or VELMOR_FUZZ")
endif()

if(VELMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMOR_FUZZ needs clang (configure with CC=clang-14 CXX=clang++-14)")
  endif()
  set(VELMOR_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELMOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VELMOR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# A sanitizer's report names the file and line of each frame, which line
# tables alone give; the full debug information of -g (types, variables,
# scopes) makes these builds compile and link far longer and is not read.
# With clang, -gline-tables-only; with gcc, -g1 (lines and functions).
if(VELMOR_SANITIZE OR VELMOR_TSAN)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(velmor_line_tables -gline-tables-only)
  else()
    set(velmor_line_tables -g1)
  endif()
  foreach(lang C CXX ASM)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1${velmor_line_tables}\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
      "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# velmor_thread_tests(<sources_var>): in a ThreadSanitizer build, which can
# report only races between threads, keeps of a test program's sources the
# test files that start threads themselves (std::thread, std::jthread,
# std::async, pthread_create) or make the engine's helper threads start for
# any size of work (HelperThreads::Always), and every source that is not a
# test file of its own (shared fixtures); the other test files run one
# thread and are built and run by the other builds only. A test file is
# looked at again whenever it changes. Other builds keep every source.
function(velmor_thread_tests sources_var)
  if(NOT VELMOR_TSAN)
    return()
  endif()
  set(kept)
  foreach(source IN LISTS ${sources_var})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    if(NOT source MATCHES "_test\\.cpp$")
      list(APPEND kept ${source})
      continue()
    endif()
    file(STRINGS ${source} starts
      REGEX "std::thread|std::jthread|std::async|pthread_create|HelperThreads::Always")
    if(starts)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

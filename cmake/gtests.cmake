# Registering a GoogleTest program's tests with ctest.
#
# velmor_gtests(<target> [NAME <name>] [FILTER <gtest filter>] [COST <cost>])
# registers the tests of <target> (those the filter selects, all without
# one; NAME, default <target>, names their processes below). In the
# plain build each test is a ctest test of its own, run in a process of its
# own. In a sanitizer build starting a test process costs far more than
# most tests do (the sanitizer's start-up and its leak check at exit, and
# each process loading the model again: about 0.6 s, where a test takes
# 0.13 s on average), so the program runs instead in four processes, each
# running a quarter of the tests (GoogleTest's own sharding): the same tests
# run, in about a quarter of the processor time, as ctest tests
# <name>_shard_<i>.
# COST, when given, is the ctest cost of each test or process (a higher one
# starts first).
set(VELMOR_GTEST_SHARDS 4)

# velmor_test_headers(<target>): GoogleTest and the standard headers most
# test files include are parsed once for the test program, as a precompiled
# header, instead of once for each of its files.
function(velmor_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <cmath> <functional> <limits> <map>
    <optional> <set> <string> <vector>)
endfunction()

function(velmor_gtests target)
  cmake_parse_arguments(arg "" "NAME;FILTER;COST" "" ${ARGN})
  set(properties)
  if(arg_COST)
    set(properties COST ${arg_COST})
  endif()
  if(NOT (VELMOR_SANITIZE OR VELMOR_TSAN))
    set(filter)
    if(arg_FILTER)
      set(filter TEST_FILTER ${arg_FILTER})
    endif()
    set(discover_properties)
    if(properties)
      set(discover_properties PROPERTIES ${properties})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${filter} ${discover_properties})
    return()
  endif()
  set(name ${target})
  if(arg_NAME)
    set(name ${arg_NAME})
  endif()
  set(filter_option)
  if(arg_FILTER)
    set(filter_option --gtest_filter=${arg_FILTER})
  endif()
  math(EXPR last "${VELMOR_GTEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_shard_${shard} COMMAND ${target} ${filter_option})
    set_tests_properties(${name}_shard_${shard} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${VELMOR_GTEST_SHARDS};GTEST_SHARD_INDEX=${shard}" ${properties})
  endforeach()
endfunction()

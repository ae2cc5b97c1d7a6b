include(GoogleTest)
find_package(Python3 COMPONENTS Interpreter REQUIRED)

# Each GoogleTest test of a test executable is a CTest test of its own, <executable>.<Suite>.<Test>,
# so that a failed, skipped (GTEST_SKIP) or vanished test is seen by its name; yet the executable
# runs once, since a process per test costs about a second of start-up per widget test (fonts,
# network, web engine set up again), more than CI's two cores can afford:
# - <executable>.run (or one <executable>.run<i>of<n> per shard) runs the executable, or its
#   i-th of n shards, once, and leaves each test's result and own output under
#   <build>/test-results/<executable> (cmake/gtest-tests.py). It is the tests' fixture: CTest
#   runs it first whichever of them are picked (`ctest -R`), and passes it whenever the
#   executable ran.
# - <executable>.<Suite>.<Test>, one for each test the executable lists after each link (the
#   listing is a CTest file written then), passes, fails with its failure and output, or is
#   skipped as the test was; a test the run never reached (the executable crashed or ran out of
#   time) fails, saying how the run ended.
# - <executable>.ended fails when a run ended in a way no failed test explains: a crash, a
#   time-out, a failure outside any test, a report never written.
# SHARDS splits a long executable into runs that CTest can start side by side, each given every
# n-th test by a filter. `ctest -L <executable>` runs one executable's tests; a test picked by
# name (`ctest -R`) still has its whole executable (or shard) run, so run the executable with
# --gtest_filter for one test alone.
# AS names the tests another way than the executable, so that one executable can be run again
# on a part of its tests (FILTER, a --gtest_filter) with more ENVIRONMENT: the on-screen tests
# run as <executable>_xvnc.<Suite>.<Test> on a display of their own, each seen by its name.
# With MOVANTA_TEST_EACH on, each test runs in a process of its own instead, found by listing
# the executable's tests when CTest starts, each under its own time limit.
#   movanta_add_test(executable [AS name] [SHARDS count] [FILTER pattern] [ENVIRONMENT variable=value...])
option(MOVANTA_TEST_EACH "A process for each GoogleTest test" OFF)
set(MOVANTA_TEST_TIMEOUT 900 CACHE STRING "Seconds a test executable's run may take")
set(MOVANTA_TEST_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gtest-tests.py)
set(MOVANTA_TEST_RESULT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gtest-result.sh)
function(movanta_add_test executable)
  cmake_parse_arguments(ARG "" "AS;SHARDS;FILTER" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(name ${executable})
  if(ARG_AS)
    set(name ${ARG_AS})
  endif()
  # The filter goes to the listing and to each run; "*" is every test, as GoogleTest's own default.
  set(filter "*")
  if(ARG_FILTER)
    set(filter ${ARG_FILTER})
  endif()
  set(environment_list "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;MOVANTA_BUILD_DIR=${CMAKE_BINARY_DIR}")
  list(APPEND environment_list ${ARG_ENVIRONMENT})
  if(MOVANTA_TEST_EACH)
    gtest_discover_tests(${executable} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_PREFIX ${name}.
      TEST_FILTER ${filter} TEST_LIST ${name}_TESTS PROPERTIES TIMEOUT 300 LABELS ${name})
    # gtest_discover_tests would hand on a list's items as properties of their own, so the
    # environment is set on the list of tests it found.
    set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${environment} "if(${name}_TESTS)
  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment_list}\")
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
    return()
  endif()

  set(results ${CMAKE_BINARY_DIR}/test-results/${name})
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  # A sanitizer build's listing must not fail on what the process leaves unfreed at its end.
  add_custom_command(TARGET ${executable} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env ${environment_list} ASAN_OPTIONS=detect_leaks=0 ${Python3_EXECUTABLE} ${MOVANTA_TEST_LIST_SCRIPT} list
      $<TARGET_FILE:${executable}> ${name} ${results} ${ARG_SHARDS} ${MOVANTA_TEST_RESULT_SCRIPT} ${listing} ${filter}
    VERBATIM)
  # Until the executable is built, a test that says so stands for its tests.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file} "if(EXISTS \"${listing}\")
  include(\"${listing}\")
else()
  add_test(${name}.not_built ${name}.not_built)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})

  # The run stops the executable itself before CTest would, so that the tests it never reached
  # still learn how it ended.
  set(timeout ${MOVANTA_TEST_TIMEOUT})
  math(EXPR ctest_timeout "${timeout} + 60")
  foreach(index RANGE 1 ${ARG_SHARDS})
    set(run ${name}.run)
    if(ARG_SHARDS GREATER 1)
      set(run ${name}.run${index}of${ARG_SHARDS})
    endif()
    add_test(NAME ${run} COMMAND ${Python3_EXECUTABLE} ${MOVANTA_TEST_LIST_SCRIPT} run $<TARGET_FILE:${executable}> ${results}
      ${index} ${ARG_SHARDS} ${timeout} ${filter})
    set_tests_properties(${run} PROPERTIES ENVIRONMENT "${environment_list}" TIMEOUT ${ctest_timeout} LABELS ${name}
      FIXTURES_SETUP ${name})
  endforeach()
  add_test(NAME ${name}.ended COMMAND /bin/sh ${MOVANTA_TEST_RESULT_SCRIPT} ${results} ${ARG_SHARDS})
  set_tests_properties(${name}.ended PROPERTIES FIXTURES_REQUIRED ${name} LABELS ${name} TIMEOUT 60)
endfunction()

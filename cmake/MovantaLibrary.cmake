include(${CMAKE_CURRENT_LIST_DIR}/MovantaLayers.cmake)

# A library of every source below the given folders of src/ (minus the excluded ones), so
# adding a class needs no edit here. A library without sources yet is an interface library,
# so that the libraries above it can already name it. MODELS marks a model library: it links
# no widgets, and its tests build into model_tests.
#   movanta_library(name [MODELS] DIRS dir... [EXCLUDE dir...] [LINK target...])
function(movanta_library name)
  cmake_parse_arguments(ARG "MODELS" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  list(TRANSFORM ARG_DIRS PREPEND src/)
  list(TRANSFORM ARG_EXCLUDE PREPEND src/)
  movanta_sources(sources DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
  set(models "")
  if(ARG_MODELS)
    set(models MODELS)
  endif()
  movanta_layer(${name} ${models} DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  movanta_precompile_family(family ${ARG_LINK})
  movanta_precompile(${name} ${family})
endfunction()

# A subsystem of src/: its models/ folder is a library of its own that links no widgets,
# and the rest (screens and views) builds on it.
#   movanta_subsystem(dir MODELS target... SCREENS target...)
function(movanta_subsystem dir)
  cmake_parse_arguments(ARG "" "" "MODELS;SCREENS" ${ARGN})
  movanta_library(movanta_${dir}_models MODELS DIRS ${dir}/models LINK movanta_core_models ${ARG_MODELS})
  movanta_library(movanta_${dir} DIRS ${dir} EXCLUDE ${dir}/models LINK movanta_${dir}_models movanta_core ${ARG_SCREENS})
endfunction()

# One test executable per folder of tests, run by CTest (see movanta_add_test). The test folders of the model libraries below it (MOVANTA_MODEL_TEST_DIRS,
# see tests/) are model_tests' own.
#   movanta_test(name dir target...)
function(movanta_test name dir)
  set(excluded "")
  foreach(model_dir ${MOVANTA_MODEL_TEST_DIRS})
    if(model_dir MATCHES "^tests/${dir}/")
      list(APPEND excluded ${model_dir})
    endif()
  endforeach()
  movanta_sources(sources DIRS tests/${dir} EXCLUDE ${excluded})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE movanta_test_support_screens movanta_test_main ${ARGN})
  movanta_layer(${name} DIRS tests/${dir} EXCLUDE ${excluded})
  movanta_precompile(${name} TESTS)
  movanta_add_test(${name})
endfunction()

include(GoogleTest)

# With MOVANTA_TEST_EACH on, each test of the executable is a CTest test of its own,
# <executable>.<Suite>.<Test>, found by listing the executable's tests when CTest starts: a test
# that fails, is skipped (GTEST_SKIP) or goes is seen by its name, each under its own time limit.
# Off by default: a process for each test costs about a second of start-up per widget test (fonts,
# network, web engine set up again), four times the whole run of platform_tests, which CI's two
# cores cannot afford; then each executable is one CTest test.
option(MOVANTA_TEST_EACH "A CTest test for each GoogleTest test" OFF)
function(movanta_add_test name)
  set(environment_list "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;MOVANTA_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(NOT MOVANTA_TEST_EACH)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment_list}" TIMEOUT 900 LABELS ${name})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_PREFIX ${name}.
    PROPERTIES TIMEOUT 300 LABELS ${name})
  # gtest_discover_tests would hand on a list's items as properties of their own, so the
  # environment is set on the list of tests it found.
  set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment} "if(${name}_TESTS)
  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment_list}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
endfunction()

# A library of every source below the given folders of src/ (minus the excluded ones), so
# adding a class needs no edit here. A library without sources yet is an interface library,
# so that the libraries above it can already name it.
#   movanta_library(name DIRS dir... [EXCLUDE dir...] [LINK target...])
function(movanta_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
  movanta_precompile_family(family ${ARG_LINK})
  movanta_precompile(${name} ${family})
endfunction()

# A subsystem of src/: its models/ folder is a library of its own that links no widgets,
# and the rest (screens and views) builds on it.
#   movanta_subsystem(dir MODELS target... SCREENS target...)
function(movanta_subsystem dir)
  cmake_parse_arguments(ARG "" "" "MODELS;SCREENS" ${ARGN})
  movanta_library(movanta_${dir}_models DIRS ${dir}/models LINK movanta_core_models ${ARG_MODELS})
  movanta_library(movanta_${dir} DIRS ${dir} EXCLUDE ${dir}/models LINK movanta_${dir}_models movanta_core ${ARG_SCREENS})
endfunction()

# One test executable per folder of tests, run by CTest.
function(movanta_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE movanta_test_support movanta_test_main ${ARGN})
  movanta_precompile(${name} TESTS)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;MOVANTA_BUILD_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 900)
endfunction()

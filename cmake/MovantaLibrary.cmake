# Every subsystem folder becomes one static library of all the sources below it,
# so adding a class needs no edit here. A folder without sources yet is an interface
# library, so that the libraries above it can already name it.
function(movanta_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test executable per folder of tests, run by CTest.
function(movanta_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE movanta_test_support movanta_test_main ${ARGN})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;MOVANTA_BUILD_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 900)
endfunction()

# Lets a library use the subsystems built on it (only the static ones take part).
function(movanta_link_back name)
  get_target_property(type ${name} TYPE)
  foreach(other ${ARGN})
    get_target_property(other_type ${other} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" AND other_type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${name} PUBLIC ${other})
    endif()
  endforeach()
endfunction()

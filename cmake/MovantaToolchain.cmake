# How the compiler and linker are driven, beyond the build type's usual flags.

# CI compiles every file once and runs the tests: it needs no debug information and little
# optimisation, and compiles in about half the time of RelWithDebInfo (tools/build.sh picks
# this type when CI=true). -O1 keeps the warnings that need the optimiser's flow analysis
# (-Wmaybe-uninitialized and friends), so what -Werror catches here matches the release build.
# (A plain variable: project() has already put an empty one for this type into the cache.)
set(CMAKE_CXX_FLAGS_CI "-O1 -DNDEBUG")
# The imported targets (Qt, GoogleTest) have no CI configuration: take their release build.
set(CMAKE_MAP_IMPORTED_CONFIG_CI RelWithDebInfo Release None "")

# CI also compiles the files of each target together, eight to one compiler run (sixteen for the
# tests, compiled at -O0: tests/CMakeLists.txt) in a unity build (cmake/MovantaUnity.cmake): a
# cold build then takes about a third of the processor time, since
# the headers, the inline functions and the templates the files share are compiled once per run,
# not once per file. So a name in a file's anonymous namespace must be unique within its target
# (tools/check_layers.py); prefixing it with the file's name keeps it so. MOVANTA_UNITY=OFF
# compiles file by file.
set(movanta_unity_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "CI")
  set(movanta_unity_default ON)
endif()
option(MOVANTA_UNITY "Compile the files of each target together, a few at a time" ${movanta_unity_default})
if(MOVANTA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test's fixture in an anonymous namespace is a base of the test's class; GCC warns about
  # that once the file is included into another, though nothing is shared between files.
  add_compile_options(-Wno-subobject-linkage)
endif()

# The linker: mold, else lld, else the compiler's default. GNU ld takes several times longer on
# the large test executables. MOVANTA_LINKER names one, or "default" for the compiler's own.
set(MOVANTA_LINKER "" CACHE STRING "Linker for -fuse-ld= (mold, lld, default); empty: the fastest installed")
if(NOT MOVANTA_LINKER)
  foreach(candidate mold lld)
    find_program(MOVANTA_LINKER_${candidate} NAMES ${candidate} ld.${candidate})
    if(MOVANTA_LINKER_${candidate})
      set(movanta_linker ${candidate})
      break()
    endif()
  endforeach()
else()
  set(movanta_linker ${MOVANTA_LINKER})
endif()
if(movanta_linker AND NOT movanta_linker STREQUAL "default")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${movanta_linker}" MOVANTA_LINKER_WORKS_${movanta_linker})
  if(MOVANTA_LINKER_WORKS_${movanta_linker})
    add_link_options("-fuse-ld=${movanta_linker}")
  else()
    message(STATUS "The linker ${movanta_linker} does not work with ${CMAKE_CXX_COMPILER}; using the default")
  endif()
endif()

# Every function and object in a section of its own, so that the app's link can lay out what
# start-up runs side by side (below): spread over the whole binary, the first screens' code
# keeps nearly every page of it resident.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

# movanta_order_startup(target): links the target with lld, the functions named in
# tools/startup-order.txt (those a start up to the home screen runs; tools/startup_order.py writes
# it) first, where lld is installed and takes the option; elsewhere the target links as every
# other one. A name the list lacks or no longer matches costs memory, never correctness.
find_program(MOVANTA_LLD NAMES ld.lld lld)
if(MOVANTA_LLD AND NOT MOVANTA_SANITIZE AND NOT MOVANTA_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld;-Wl,--symbol-ordering-file=${CMAKE_SOURCE_DIR}/tools/startup-order.txt"
    MOVANTA_LLD_ORDERS_SYMBOLS)
endif()
function(movanta_order_startup target)
  if(MOVANTA_LLD_ORDERS_SYMBOLS)
    set(order ${CMAKE_SOURCE_DIR}/tools/startup-order.txt)
    # A later -fuse-ld wins over the one every target gets.
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${order}"
      "LINKER:--no-warn-symbol-ordering")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
  endif()
endfunction()

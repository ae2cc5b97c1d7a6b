# How the compiler and linker are driven, beyond the build type's usual flags.

# CI compiles every file once and runs the tests: it needs no debug information and little
# optimisation, and compiles in about half the time of RelWithDebInfo (tools/build.sh picks
# this type when CI=true). -O1 keeps the warnings that need the optimiser's flow analysis
# (-Wmaybe-uninitialized and friends), so what -Werror catches here matches the release build.
# (A plain variable: project() has already put an empty one for this type into the cache.)
set(CMAKE_CXX_FLAGS_CI "-O1 -DNDEBUG")
# The imported targets (Qt, GoogleTest) have no CI configuration: take their release build.
set(CMAKE_MAP_IMPORTED_CONFIG_CI RelWithDebInfo Release None "")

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

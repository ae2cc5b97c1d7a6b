# moc behind a cache that every build folder of this machine shares (cmake/moc-cache.py.in), so
# that a fresh checkout's build runs moc only on headers that changed. Set on every target once
# all are defined; MOVANTA_MOC_CACHE=OFF runs moc itself, CCACHE_DISABLE=1 the wrapper without
# its cache (it still keeps the compiler's own include folders from moc, which costs two thirds
# of moc's time and changes nothing moc writes).
option(MOVANTA_MOC_CACHE "Keep moc's output in a cache shared by build folders" ON)

function(movanta_use_moc_cache)
  if(NOT MOVANTA_MOC_CACHE)
    return()
  endif()
  if(NOT EXISTS /usr/bin/python3)
    return()  # the wrapper's first line names /usr/bin/python3
  endif()
  foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_RELWITHDEBINFO)
    get_target_property(MOVANTA_REAL_MOC Qt6::moc ${property})
    if(MOVANTA_REAL_MOC)
      break()
    endif()
  endforeach()
  if(NOT MOVANTA_REAL_MOC)
    return()
  endif()
  set(MOVANTA_MOC_SKIPPED_INCLUDES "${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}")
  set(wrapper ${CMAKE_BINARY_DIR}/moc-cache.py)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-cache.py.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  _movanta_directory_targets(targets ${CMAKE_SOURCE_DIR})
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL movanta_use_moc_cache)

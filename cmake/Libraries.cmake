# A folder of the program as a static library: every .cpp and .h in it (new files
# join at the next build), linked PUBLIC to the libraries given after the folder.
# The library waits for the include check, so a build of any one of them runs it.

set(VORLENTA_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/IncludeDirection.cmake)

file(GLOB_RECURSE vorlenta_checked_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h
  ${CMAKE_SOURCE_DIR}/data/*.cpp ${CMAKE_SOURCE_DIR}/data/*.h
  ${CMAKE_SOURCE_DIR}/lists/*.cpp ${CMAKE_SOURCE_DIR}/lists/*.h
  ${CMAKE_SOURCE_DIR}/reportage/*.cpp ${CMAKE_SOURCE_DIR}/reportage/*.h
  ${CMAKE_SOURCE_DIR}/statistics/*.cpp ${CMAKE_SOURCE_DIR}/statistics/*.h
  ${CMAKE_SOURCE_DIR}/sessions/*.cpp ${CMAKE_SOURCE_DIR}/sessions/*.h
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
set(vorlenta_include_stamp ${CMAKE_BINARY_DIR}/include_direction.stamp)
add_custom_command(OUTPUT ${vorlenta_include_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${VORLENTA_INCLUDE_CHECK}
  COMMAND ${CMAKE_COMMAND} -E touch ${vorlenta_include_stamp}
  DEPENDS ${VORLENTA_INCLUDE_CHECK} ${vorlenta_checked_sources}
  COMMENT "Checking that every include follows platform <- data <- lists, reportage, statistics <- sessions <- app"
  VERBATIM)
add_custom_target(include_direction DEPENDS ${vorlenta_include_stamp})

function(vorlenta_library name folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "${folder} has no sources")
  endif()
  file(GLOB hdrs CONFIGURE_DEPENDS ${folder}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_link_libraries(${name} PUBLIC ${ARGN})
  add_dependencies(${name} include_direction)
endfunction()

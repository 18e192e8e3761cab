# The libraries of the program and the one statement of their order.
#
#   vorlenta_library(<name> <folder> [SOURCES <files>...] USES <libraries>...)
#
# makes the folder a static library: every .cpp and .h in it (new files join at the
# next build), or only the SOURCES given, linked PUBLIC to what it USES. The USES
# are also the include order: a folder may include the headers of the folders of the
# libraries it uses, and of theirs in turn, besides its own (Qt's and other outside
# targets in USES are only linked). Once every library is declared, the folders and
# what each may include are written to include_layers.cmake in the build folder,
# which cmake/IncludeDirection.cmake reads. Every library waits for that check, so an
# include against the order stops the build of any of them; ctest runs it too.

set(VORLENTA_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/IncludeDirection.cmake)
set(VORLENTA_INCLUDE_LAYERS ${CMAKE_BINARY_DIR}/include_layers.cmake)

function(vorlenta_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;USES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vorlenta_library(${name}): name what it links after USES "
                        "(${arg_UNPARSED_ARGUMENTS})")
  endif()
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${folder}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT srcs)
      message(FATAL_ERROR "${folder} has no sources")
    endif()
    file(GLOB hdrs CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND srcs ${hdrs})
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${arg_USES})
  add_dependencies(${name} include_direction)

  cmake_path(SET absolute NORMALIZE "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE top_folder)
  string(REGEX REPLACE "/$" "" top_folder "${top_folder}")
  get_property(libraries GLOBAL PROPERTY VORLENTA_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(other_folder ${library} VORLENTA_FOLDER)
    if(other_folder STREQUAL top_folder)
      message(FATAL_ERROR "${top_folder} is the folder of ${library} already")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES VORLENTA_FOLDER ${top_folder} VORLENTA_USES "${arg_USES}")
  set_property(GLOBAL APPEND PROPERTY VORLENTA_LIBRARIES ${name})
endfunction()

# The folders whose headers the library may include: those of the libraries it uses
# and, in turn, of theirs.
function(vorlenta_used_folders library out)
  get_property(libraries GLOBAL PROPERTY VORLENTA_LIBRARIES)
  get_target_property(uses ${library} VORLENTA_USES)
  set(folders "")
  foreach(used IN LISTS uses)
    if(used IN_LIST libraries)
      get_target_property(folder ${used} VORLENTA_FOLDER)
      vorlenta_used_folders(${used} below)
      list(APPEND folders ${folder} ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Writes the include order of the libraries declared so far and sets up the check
# that the libraries wait for; run at the end of the top-level CMakeLists.txt.
function(vorlenta_include_order)
  get_property(libraries GLOBAL PROPERTY VORLENTA_LIBRARIES)
  set(text "# Written by cmake/Libraries.cmake from the USES of each vorlenta_library:\n")
  string(APPEND text "# the program's folders, and the folders whose headers each may include.\n")
  set(folders "")
  set(globs "")
  foreach(library IN LISTS libraries)
    get_target_property(folder ${library} VORLENTA_FOLDER)
    vorlenta_used_folders(${library} allowed)
    list(JOIN allowed " " allowed)
    string(APPEND text "set(allowed_${folder} ${allowed})   # ${library}\n")
    list(APPEND folders ${folder})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  endforeach()
  list(JOIN folders " " folder_text)
  string(APPEND text "set(folders ${folder_text})\n")
  file(CONFIGURE OUTPUT ${VORLENTA_INCLUDE_LAYERS} CONTENT "${text}" @ONLY)

  file(GLOB checked_sources CONFIGURE_DEPENDS ${globs})
  set(stamp ${CMAKE_BINARY_DIR}/include_direction.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${VORLENTA_INCLUDE_LAYERS}
            -P ${VORLENTA_INCLUDE_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${VORLENTA_INCLUDE_CHECK} ${VORLENTA_INCLUDE_LAYERS} ${checked_sources}
    COMMENT "Checking that every include follows the USES of the libraries"
    VERBATIM)
  add_custom_target(include_direction DEPENDS ${stamp})
endfunction()

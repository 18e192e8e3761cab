# Run as cmake -DSOURCE_DIR=<top> -DLAYERS=<build>/include_layers.cmake -P IncludeDirection.cmake
# (by the build before any library, and by ctest): fails when a file includes a header of
# a folder that its own folder may not use. LAYERS is written at configure time from the
# USES of each vorlenta_library (cmake/Libraries.cmake): it names the program's folders
# and, for each, the folders whose headers it may include besides its own.
# platform/Exceptions.h serves every folder.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED LAYERS OR NOT EXISTS "${LAYERS}")
  message(FATAL_ERROR "IncludeDirection.cmake needs -DLAYERS=<build>/include_layers.cmake "
                      "(written when the build folder is configured)")
endif()
include(${LAYERS})

set(faults "")
foreach(folder IN LISTS folders)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      if(header STREQUAL "platform/Exceptions.h")
        continue()
      endif()
      set(target "")
      if(header MATCHES "^platform/([^/]+)/")
        set(target "platform/${CMAKE_MATCH_1}")
      elseif(header MATCHES "^([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
      endif()
      # Only the program's own folders count (Qt's "private/..." headers and the like do not).
      if(NOT target IN_LIST folders OR target STREQUAL folder OR target IN_LIST allowed_${folder})
        continue()
      endif()
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      list(APPEND faults "${shown} includes \"${header}\": ${folder}/ may not use ${target}/")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the order of the libraries:\n  ${text}")
endif()

# Run as cmake -DSOURCE_DIR=<top> -P IncludeDirection.cmake (by the build before any
# library, and by ctest): fails when a file includes a header of a folder that its own
# folder may not use. The order is that of the libraries:
#   platform <- data <- lists, reportage, statistics <- sessions <- app
# and inside platform: ini, db <- app <- controls <- report, chart, with the metafile
# reader (platform/metafile) below controls.
# Each folder names the folders whose headers it may include besides its own;
# platform/Exceptions.h serves every folder.
cmake_minimum_required(VERSION 3.25)

set(allowed_platform/ini "")
set(allowed_platform/db "")
set(allowed_platform/metafile "")
set(allowed_platform/app platform/db)
set(allowed_platform/controls platform/app platform/db platform/metafile)
set(allowed_platform/report platform/controls platform/app platform/db platform/metafile)
set(allowed_platform/chart platform/controls platform/app platform/db platform/metafile)
set(platform_all platform/ini platform/db platform/metafile platform/app platform/controls platform/report platform/chart)
set(allowed_data ${platform_all})
set(allowed_lists ${platform_all} data)
set(allowed_reportage ${platform_all} data)
set(allowed_statistics ${platform_all} data)
set(allowed_sessions ${platform_all} data lists reportage statistics)
set(allowed_app ${platform_all} data lists reportage statistics sessions app)
set(folders platform/ini platform/db platform/metafile platform/app platform/controls platform/report platform/chart
            data lists reportage statistics sessions app)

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

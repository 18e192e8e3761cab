# Looks for each library the build needs on its own and collects the Debian
# package of every one that is missing, so that the configure step names them all
# exactly (scripts/install-deps installs every package the build needs).

set(VORLENTA_MISSING_PACKAGES "")

function(vorlenta_missing what package)
  message(STATUS "${what} not found (Debian package ${package})")
  set(missing ${VORLENTA_MISSING_PACKAGES})
  list(APPEND missing ${package})
  list(REMOVE_DUPLICATES missing)
  set(VORLENTA_MISSING_PACKAGES ${missing} PARENT_SCOPE)
endfunction()

# One Qt 6 module (Core, Widgets, Charts, ...) and the package that brings it.
macro(vorlenta_require_qt component package)
  find_package(Qt6 QUIET COMPONENTS ${component})
  if(NOT Qt6${component}_FOUND)
    vorlenta_missing("Qt 6 ${component}" ${package})
  endif()
endmacro()

# A library found by its CMake package name, for instance SQLite3 or GTest.
macro(vorlenta_require_package name what package)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    vorlenta_missing("${what}" ${package})
  endif()
endmacro()

function(vorlenta_stop_on_missing)
  if(VORLENTA_MISSING_PACKAGES)
    list(JOIN VORLENTA_MISSING_PACKAGES " " packages)
    message(FATAL_ERROR "Missing libraries: install the Debian package(s) ${packages} "
                        "(scripts/install-deps installs every package the build needs).")
  endif()
endfunction()

# A library found by its header and file, as an imported target named var.
macro(vorlenta_require_library var header library what package)
  find_path(${var}_INCLUDE_DIR ${header})
  find_library(${var}_LIBRARY ${library})
  if(${var}_INCLUDE_DIR AND ${var}_LIBRARY)
    add_library(${var} UNKNOWN IMPORTED)
    set_target_properties(${var} PROPERTIES IMPORTED_LOCATION ${${var}_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${${var}_INCLUDE_DIR})
  else()
    vorlenta_missing("${what}" ${package})
  endif()
endmacro()

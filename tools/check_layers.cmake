# Holds the tree to the layer table of cmake/layers.cmake:
# - every #include "<layer>/…" in a layer's folder and in tests/<layer>/ names the layer
#   itself or one it may use;
# - docs/ARCHITECTURE.md's layer table has one row per layer whose "uses" cell lists
#   exactly the layers it may use.
# Usage: cmake -DSOURCE_DIR=<tree> [-DDOC=<table file>] -P tools/check_layers.cmake (the
# `layering` test; DOC defaults to the tree's docs/ARCHITECTURE.md).
# Prints every fault as "file: what is wrong; the fix" and fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give the tree to check: cmake -DSOURCE_DIR=<dir> -P check_layers.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/layers.cmake)

set(faults 0)

foreach(layer IN LISTS DW_LAYERS)
  set(allowed ${layer} ${DW_LAYER_USES_${layer}})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/tests/${layer}/*.h ${SOURCE_DIR}/tests/${layer}/*.cpp)
  foreach(file IN LISTS files)
    # Only the include lines: a whole file would be split at every ';'.
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      if(line MATCHES "\"([A-Za-z0-9_]+)/([^\"]*)\"")
        set(used ${CMAKE_MATCH_1})
        if(used IN_LIST DW_LAYERS AND NOT used IN_LIST allowed)
          string(REPLACE ";" ", " uses "${DW_LAYER_USES_${layer}}")
          message("${file}: ${layer} may not include \"${used}/${CMAKE_MATCH_2}\" (it may use ${uses}); "
                  "reach it through its contract in contracts/, or move what both need down a layer")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# The documented table: rows like "| core | `core/` | `dw_core` | namespaces | engine, utils | … |".
if(NOT DOC)
  set(DOC ${SOURCE_DIR}/docs/ARCHITECTURE.md)
endif()
cmake_path(GET DOC FILENAME doc)
file(STRINGS ${DOC} rows REGEX "^\\| [a-z]+ \\| `[a-z]+/` \\|")
set(documented "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 1 name)
  list(GET cells 5 uses)
  string(STRIP "${name}" name)
  string(STRIP "${uses}" uses)
  if(NOT name IN_LIST DW_LAYERS)
    message("${doc}: the layer table lists '${name}', which cmake/layers.cmake does not have; add it there or drop the row")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  list(APPEND documented ${name})
  set(written "${uses}")
  if(uses STREQUAL "—")
    set(uses "")
  endif()
  string(REPLACE ", " ";" uses "${uses}")
  if(NOT uses STREQUAL "${DW_LAYER_USES_${name}}")
    string(REPLACE ";" ", " want "${DW_LAYER_USES_${name}}")
    message("${doc}: the row of '${name}' says it uses '${written}'; cmake/layers.cmake says '${want}'")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
foreach(layer IN LISTS DW_LAYERS)
  if(NOT layer IN_LIST documented)
    message("${doc}: the layer table has no row for '${layer}'; add one")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} layering fault(s); the layers and what each may use are in cmake/layers.cmake")
endif()
message("layering: every include and the documented table follow cmake/layers.cmake")

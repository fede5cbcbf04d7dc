# Unity builds: a target's files compiled a few at a time in one translation unit, so the
# heavy headers (the engine's, the JSON library, the test framework) are parsed once per
# batch rather than once per file. Batches never cross a folder: a file shares its unit
# only with neighbours in its own folder, so a new file can collide (two anonymous-namespace
# helpers of one name) only with those. A file that cannot join is marked
# SKIP_UNITY_BUILD_INCLUSION and compiles alone. Off by default, so an edit recompiles one
# file; tools/test.sh turns it on.
option(DUELWISE_UNITY "Compile each folder's files a few at a time in one unit (faster clean builds)" OFF)
set(DUELWISE_UNITY_BATCH 8 CACHE STRING "Most files of one folder in one unity unit")

# Files (from the repository root) that keep their own unit: each holds a file-local name
# that a neighbour in its batch also defines.
set(DW_UNITY_ALONE
  engine/localization/term_table.cpp  # Fail, as csv_reader.cpp
  engine/scene/templates.cpp          # State, as scene_manager.cpp
  gameplay/quiz/s_quiz_control.cpp    # kRightTag, as question_info.cpp
)

function(dw_unity target)
  if(NOT DUELWISE_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
    if(rel IN_LIST DW_UNITY_ALONE)
      set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    cmake_path(GET rel PARENT_PATH dir)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED n_${key})
      set(n_${key} 0)
    endif()
    math(EXPR batch "${n_${key}} / ${DUELWISE_UNITY_BATCH}")
    math(EXPR n_${key} "${n_${key}} + 1")
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ warns of a class with external linkage that uses a file-local type when the
    # class is written in an included file, taking it for a header. In a unity unit every
    # source is an included file (a test fixture in an anonymous namespace, a coroutine's
    # frame), though each is still compiled only once; the per-file build keeps the check.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

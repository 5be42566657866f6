# Small helpers shared by every folder of the project.

# Adds every direct child folder of the current source folder that has a CMakeLists.txt,
# so that a new test, tool or benchmark folder needs no edit elsewhere.
function(vialto_add_child_folders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(dir "${child}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()

# vialto_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [ENVIRONMENT VAR=value ...] [LABELS l ...])
# One test program, registered with ctest, run under the offscreen platform with the
# source tree, the test data and the built program folder named in its environment.
function(vialto_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VIALTO_SOURCE_DIR=${PROJECT_SOURCE_DIR};VIALTO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;VIALTO_PROGRAM_DIR=${VIALTO_PROGRAM_DIR}/;VIALTO_TOOLS_DIR=${VIALTO_TOOLS_DIR};${T_ENVIRONMENT}")
endfunction()

# store_test_on_both_engines(name SOURCES ... LIBS ...): a test of the stored data that runs
# twice, on SQLite (name) and on the PostgreSQL server of the test run (name_postgresql;
# VIALTO_TEST_PGHOST...; without one that run skips, or fails when CI is "true").
function(store_test_on_both_engines name)
  vialto_add_test(NAME ${name} ${ARGN} ENVIRONMENT VIALTO_TEST_ENGINE=sqlite)
  get_test_property(${name} ENVIRONMENT environment)
  get_test_property(${name} TIMEOUT timeout)
  list(TRANSFORM environment REPLACE "^VIALTO_TEST_ENGINE=sqlite$" "VIALTO_TEST_ENGINE=postgresql")
  add_test(NAME ${name}_postgresql COMMAND ${name})
  set_tests_properties(${name}_postgresql PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout})
endfunction()

# Puts a command-line tool into the tools folder of the build.
function(vialto_tool_output target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VIALTO_TOOLS_DIR}")
endfunction()

# Puts a benchmark into the one benchmark folder of the build, build/bench/bin.
function(vialto_bench_output target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench/bin")
endfunction()

# Puts the program or a library beside it into the program folder.
function(vialto_program_output target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${VIALTO_PROGRAM_DIR}"
    LIBRARY_OUTPUT_DIRECTORY "${VIALTO_PROGRAM_DIR}")
endfunction()

# Text files that the program reads in Windows-1250; they are authored in UTF-8.
set(VIALTO_TEXT_EXTENSIONS .ini .txt .html .htm .css CACHE INTERNAL "")

# vialto_stage_file(SOURCE DEST OUTVAR): a build rule that puts SOURCE at DEST,
# turning UTF-8 text into Windows-1250 and copying anything else byte for byte.
# Appends DEST to the list named OUTVAR in the caller's scope.
function(vialto_stage_file src dst outvar)
  get_filename_component(ext "${src}" LAST_EXT)
  string(TOLOWER "${ext}" ext)
  get_filename_component(dst_dir "${dst}" DIRECTORY)
  if(ext IN_LIST VIALTO_TEXT_EXTENSIONS)
    add_custom_command(OUTPUT "${dst}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${dst_dir}"
      COMMAND vialto-recode "${src}" "${dst}"
      DEPENDS "${src}" vialto-recode
      COMMENT "Windows-1250: ${dst}" VERBATIM)
  else()
    add_custom_command(OUTPUT "${dst}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${dst_dir}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${src}" "${dst}"
      DEPENDS "${src}"
      COMMENT "Copy: ${dst}" VERBATIM)
  endif()
  set(list "${${outvar}}")
  list(APPEND list "${dst}")
  set(${outvar} "${list}" PARENT_SCOPE)
endfunction()

# Run by the package's install step: a man page for each tool from its own --help (help2man),
# and the program's page written by hand; each compressed as Debian wants it.
# In: VIALTO_MAN_SOURCE, VIALTO_MAN_OUT, VIALTO_MAN_VERSION, VIALTO_MAN_PROGRAMS.
find_program(HELP2MAN help2man REQUIRED)
file(REMOVE_RECURSE "${VIALTO_MAN_OUT}")
file(MAKE_DIRECTORY "${VIALTO_MAN_OUT}")

set(summary_vialto-admin "school's learners, organised exams, results, exam room and backups")
set(summary_vialto-db "create the Vialto database, or upgrade one in place")
set(summary_vialto-content "draw, check and review the delivered exam content")
set(summary_vialto-archive "pack, list, extract and verify the picture archive")
set(summary_vialto-catalogue "the catalogue of the delivered questions")

set(pages "${VIALTO_MAN_SOURCE}/vialto.1")
foreach(program IN LISTS VIALTO_MAN_PROGRAMS)
  get_filename_component(name "${program}" NAME)
  set(summary "${summary_${name}}")
  if(NOT summary)
    set(summary "a Vialto command-line tool")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
            "${HELP2MAN}" --no-info --no-discard-stderr "--version-string=${VIALTO_MAN_VERSION}"
            "--name=${summary}" "--output=${VIALTO_MAN_OUT}/${name}.1" "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND pages "${VIALTO_MAN_OUT}/${name}.1")
endforeach()

set(compressed "")
foreach(page IN LISTS pages)
  get_filename_component(name "${page}" NAME)
  execute_process(COMMAND gzip -9 -n -c "${page}" OUTPUT_FILE "${VIALTO_MAN_OUT}/${name}.gz" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND compressed "${VIALTO_MAN_OUT}/${name}.gz")
endforeach()
file(INSTALL ${compressed} DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man1"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

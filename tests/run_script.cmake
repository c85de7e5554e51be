# Runs one runner script on a fresh data directory and compares its output
# with the .expected file beside it (exit code first line: "exit N").
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(stem ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CLI} run --data-dir ${WORK}/data --clock 2026-01-15T10:30:00 ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# The data directory differs per machine: show it as $DATA.
string(REPLACE "${WORK}/data" "$DATA" out "${out}")
set(actual "exit ${rc}\n${out}")
file(WRITE ${WORK}/actual.txt "${actual}")
set(expected_file ${dir}/${stem}.expected)
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "no ${stem}.expected; actual output in ${WORK}/actual.txt\n${err}")
endif()
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  execute_process(COMMAND diff -u ${expected_file} ${WORK}/actual.txt)
  message(FATAL_ERROR "runner output differs from ${stem}.expected\n${err}")
endif()

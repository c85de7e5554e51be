# Runs one runner script on a fresh data directory and compares its output
# with the .expected file beside it.
#
#   -DCLI=tubrix-cli -DEXPECT=tubrix-expect -DSCRIPT=NAME.tbx -DWORK=DIR
#   [-DEXPECTED=FILE]   compare with FILE instead of NAME.expected
#
# The expected file holds the output normalised by `tubrix-expect normalise`:
# first the line "exit N" (the runner's exit code), then the runner's lines
# with every dump spread out to a header line (form, caption, focus) and one
# line per control, and every design to one line per field. The data
# directory shows as $DATA.
#
# Writing or refreshing an expected file (check the diff before committing):
#   TUBRIX_UPDATE_EXPECTED=1 ctest --test-dir build -R runner.NAME
# writes the actual output over tests/scripts/NAME.expected; or copy
# build/tests/runner/NAME/actual.txt there by hand after a run. The runner's
# own output of the last run is kept in build/tests/runner/NAME/raw.txt.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(stem ${SCRIPT} NAME_WE)
if(NOT DEFINED EXPECTED)
  set(EXPECTED ${dir}/${stem}.expected)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A script's relative file names lie in WORK; remembered secrets stay there too.
set(ENV{TUBRIX_CONFIG_DIR} ${WORK}/config)
execute_process(
  WORKING_DIRECTORY ${WORK}
  COMMAND ${CLI} run --data-dir ${WORK}/data --clock 2026-01-15T10:30:00 ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "cannot run ${CLI}: ${rc}")
endif()
# The data directory differs per machine: show it as $DATA.
string(REPLACE "${WORK}/data" "$DATA" out "${out}")
file(WRITE ${WORK}/raw.txt "exit ${rc}\n${out}")
execute_process(COMMAND ${EXPECT} normalise ${WORK}/raw.txt ${WORK}/actual.txt
  RESULT_VARIABLE norm_rc)
if(NOT norm_rc EQUAL 0)
  message(FATAL_ERROR "tubrix-expect could not normalise ${WORK}/raw.txt")
endif()

if(NOT "$ENV{TUBRIX_UPDATE_EXPECTED}" STREQUAL "")
  file(COPY_FILE ${WORK}/actual.txt ${EXPECTED})
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()
if(NOT EXISTS ${EXPECTED})
  message(FATAL_ERROR "no ${EXPECTED}; actual output in ${WORK}/actual.txt "
                      "(TUBRIX_UPDATE_EXPECTED=1 writes it)\n${err}")
endif()
file(READ ${EXPECTED} expected)
file(READ ${WORK}/actual.txt actual)
if(NOT actual STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.txt)
  # After the diff, a line each for the controls (and other output) that
  # changed, went missing or are new.
  execute_process(COMMAND ${EXPECT} compare ${EXPECTED} ${WORK}/actual.txt)
  message(FATAL_ERROR "runner output differs from ${EXPECTED}\n${err}")
endif()

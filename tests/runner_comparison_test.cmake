# Checks that run_script.cmake fails when one control differs from its expected
# line, and names that control. SCRIPT's expected file is copied with the text
# of the first control of its first dump altered, and the script run against
# the copy.
#   -DCLI -DEXPECT -DSCRIPT -DWORK as for run_script.cmake, -DRUN_SCRIPT=run_script.cmake
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(stem ${SCRIPT} NAME_WE)
file(READ ${dir}/${stem}.expected expected)
string(REGEX MATCH "\nform ([^ \n]+) [^\n]*\n  ([^:\n]+): ([^\n]*\"text\":\")" line "${expected}")
if(NOT line)
  message(FATAL_ERROR "${stem}.expected has no dump with a control text to alter")
endif()
set(form ${CMAKE_MATCH_1})
set(control ${CMAKE_MATCH_2})
string(REPLACE "${line}" "${line}altered " altered "${expected}")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/altered.expected "${altered}")

# Not in update mode: that would write the actual output over the altered copy.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=TUBRIX_UPDATE_EXPECTED
          ${CMAKE_COMMAND} -DCLI=${CLI} -DEXPECT=${EXPECT} -DSCRIPT=${SCRIPT}
          -DWORK=${WORK}/run -DEXPECTED=${WORK}/altered.expected -P ${RUN_SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "a changed ${form} ${control} went unnoticed")
endif()
string(FIND "${all}" "changed: ${form} ${control}\n" named)
if(named LESS 0)
  message(FATAL_ERROR "the failure does not name ${form} ${control} alone:\n${all}")
endif()
string(FIND "${all}" "\n+  ${control}: " added)
if(added LESS 0)
  message(FATAL_ERROR "no diff line for ${control}:\n${all}")
endif()

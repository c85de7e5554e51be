# Runs "tubrix --screenshots OUT" and checks that every window was pictured.
file(REMOVE_RECURSE ${OUT})
set(prefix)
if(XVFB_RUN)
  set(prefix ${XVFB_RUN} -a -s "-screen 0 1280x1024x24")
endif()
execute_process(COMMAND ${prefix} ${TUBRIX} --screenshots ${OUT} --clock 2026-01-15T10:30:00
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tubrix --screenshots failed (${rc}):\n${out}\n${err}")
endif()
# Each picture must be there and hold more than an empty window would.
function(check_pictures least)
  foreach(name ${ARGN})
    if(NOT EXISTS ${OUT}/${name}.png)
      message(FATAL_ERROR "no ${name}.png; written:\n${out}\n${err}")
    endif()
    file(SIZE ${OUT}/${name}.png size)
    if(size LESS least)
      message(FATAL_ERROR "${name}.png is only ${size} bytes: an empty window?")
    endif()
  endforeach()
endfunction()
check_pictures(10000 main-job main-unit main-installation main-results main-unit-a2l
               main-a2l-room main-a2l-room-over main-a2l-ducted main-a2l-leak)
# The dialogs are smaller pictures.
check_pictures(2000 setup about comments print backup restore)

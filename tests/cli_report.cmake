# tubrix-cli report: the three reports written as PDF without a display, their
# text read back with pdftotext.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run_cli)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tubrix-cli ${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()
function(expect_text pdf)
  execute_process(COMMAND ${PDFTOTEXT} ${pdf} - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pdftotext cannot read ${pdf}")
  endif()
  foreach(t ${ARGN})
    string(FIND "${text}" "${t}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${pdf} lacks \"${t}\":\n${text}")
    endif()
  endforeach()
endfunction()

# The script saves a job with two systems and leaves the main window open.
run_cli(report current ${SCRIPTS}/print_saved_job.tbx --data-dir ${WORK}/data --page a4
        --pdf ${WORK}/current.pdf)
expect_text(${WORK}/current.pdf "Job Information" "Harbor \"View\"" "Option 1 Sizing" "Page 1 of")
run_cli(report job "Harbor \"View\"" --data-dir ${WORK}/data --page letter --pdf ${WORK}/job.pdf)
expect_text(${WORK}/job.pdf "A-1" "A-2" "Suction Line Size:" "Page 2 of 2")
run_cli(report joblist --data-dir ${WORK}/data --pdf ${WORK}/list.pdf)
expect_text(${WORK}/list.pdf "Tubrix Job Listing" "Dock St, Pier 4")

# A job that is not there is an error, and no file is written.
execute_process(COMMAND ${CLI} report job Nowhere --data-dir ${WORK}/data --pdf ${WORK}/none.pdf
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET)
if(rc EQUAL 0 OR EXISTS ${WORK}/none.pdf)
  message(FATAL_ERROR "a missing job was printed: ${out}")
endif()

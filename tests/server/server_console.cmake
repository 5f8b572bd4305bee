# riposte_server's own input and files: a bad console line is reported with its line and column
# and the server goes on to "quit"; a bad script file or fault list refuses to start, naming
# where the fault is.
#   cmake -DSERVER=<riposte_server> -DSCRATCH=<folder> -P server_console.cmake
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/console.txt" "player u1 Hero\nfault dorp\n\nclock soon\nquit\n")
execute_process(COMMAND "${SERVER}" --port 0 INPUT_FILE "${SCRATCH}/console.txt" TIMEOUT 30
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "stdin:2:7: unknown fault kind 'dorp'\n"
   OR NOT err MATCHES "stdin:4:7: the shift must be a number, not 'soon'\n")
  message(FATAL_ERROR "console: exit ${rc}\n${out}\n${err}")
endif()

file(WRITE "${SCRATCH}/bad.txt" "# fine\nkick\nban u1\n")
set(cases
  "--script|${SCRATCH}/bad.txt|${SCRATCH}/bad.txt:3:7: expected the ban length"
  "--script|${SCRATCH}/missing.txt|cannot read ${SCRATCH}/missing.txt"
  "--faults|drop<semicolon> delay x|--faults:1:13: the delay must be a number, not 'x'"
  "--port|70000|bad port '70000'")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 option)
  list(GET parts 1 value)
  list(GET parts 2 expected)
  string(REPLACE "<semicolon>" ";" value "${value}")
  # Quoted, so that a semicolon stays inside its argument.
  if(option STREQUAL "--port")
    execute_process(COMMAND "${SERVER}" --port "${value}" INPUT_FILE "${SCRATCH}/console.txt"
                    TIMEOUT 30 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND "${SERVER}" --port 0 "${option}" "${value}"
                    INPUT_FILE "${SCRATCH}/console.txt" TIMEOUT 30
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  string(FIND "${err}" "${expected}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${option} ${value}: exit ${rc}, wanted 2 and '${expected}'\n${out}\n${err}")
  endif()
endforeach()

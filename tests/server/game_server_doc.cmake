# Runs every command line of a page's sh blocks (docs/game_server.md, server/README.md) as
# written, by the shell, from the repository root, with this build's programs first on the
# path: the server must print its game address and end on "quit", the load program must end
# with 0.
#   cmake -DSERVER=<riposte_server> -DLOAD=<riposte_server_load> -DDOC=<page.md>
#         -DROOT=<repository> -DSCRATCH=<folder> -P game_server_doc.cmake
# Semicolons are list separators to CMake: kept aside while the text is cut into lines.
file(READ "${DOC}" text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
get_filename_component(server_dir "${SERVER}" DIRECTORY)
get_filename_component(load_dir "${LOAD}" DIRECTORY)
set(ENV{PATH} "${server_dir}:${load_dir}:$ENV{PATH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/quit.txt" "quit\n")
set(in_sh FALSE)
set(ran 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "```sh")
    set(in_sh TRUE)
    continue()
  elseif(line MATCHES "^```")
    set(in_sh FALSE)
    continue()
  endif()
  if(NOT in_sh)
    continue()
  endif()
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(REGEX MATCH "^[a-z_]+" program "${line}")
  if(program STREQUAL "riposte_server")
    execute_process(COMMAND sh -c "${line}" WORKING_DIRECTORY "${ROOT}"
                    INPUT_FILE "${SCRATCH}/quit.txt" TIMEOUT 30
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "^127\\.0\\.0\\.1:[0-9]+\n")
      message(FATAL_ERROR "${line}: exit ${rc}\n${out}\n${err}")
    endif()
  elseif(program STREQUAL "riposte_server_load")
    execute_process(COMMAND sh -c "${line}" WORKING_DIRECTORY "${ROOT}" TIMEOUT 60
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${line}: exit ${rc}\n${out}\n${err}")
    endif()
  else()
    message(FATAL_ERROR "${line}: a program this check does not know")
  endif()
  math(EXPR ran "${ran} + 1")
endforeach()
if(ran EQUAL 0)
  message(FATAL_ERROR "${DOC}: no command lines found")
endif()
message(STATUS "${ran} command lines ran as written")

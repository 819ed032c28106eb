# Runs `mergeshoot --headless --frames 3 --screenshot SHOT --size WIDTHxHEIGHT` and checks that it
# exits 0 and writes a PNG of that size (read from the file's header).
get_filename_component(dir ${SHOT} DIRECTORY)
file(REMOVE ${SHOT})
file(MAKE_DIRECTORY ${dir})
# The run keeps its saves beside the picture, never in the user's data directory.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${dir}/data
                        ${EXE} --headless --frames 3 --screenshot ${SHOT} --size ${WIDTH}x${HEIGHT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "mergeshoot exited with ${code}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "no screenshot at ${SHOT}")
endif()
file(READ ${SHOT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SHOT} is not a PNG")
endif()
string(SUBSTRING "${header}" 32 8 w)
string(SUBSTRING "${header}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "the screenshot is ${w}x${h}, not ${WIDTH}x${HEIGHT}")
endif()

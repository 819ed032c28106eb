# Runs the executable once and checks its exit code and output.
#   -DEXE=...            the executable
#   -DARGS=a|b|c         its arguments, separated by |
#   -DCODE=N             the exit code expected
#   -DEXPECT=r1|r2       regular expressions the output (stdout and stderr) must each match
#   -DREJECT=r1|r2       regular expressions it must not match
#   -DENV=K=V|K=V        environment variables of the run
#   -DREPEAT=N           run N times (a value saved by one run is read by the next); checks the last
#   -DSHOT=FILE          a screenshot the run writes: removed first, then checked with -DPNG_VARIED
#                        not to be one flat colour
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" env "${ENV}")
if(NOT DEFINED REPEAT)
  set(REPEAT 1)
endif()
if(SHOT)
  file(REMOVE ${SHOT})
  get_filename_component(shot_dir ${SHOT} DIRECTORY)
  file(MAKE_DIRECTORY ${shot_dir})
endif()
foreach(run RANGE 1 ${REPEAT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${EXE} ${args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endforeach()
set(all "${out}${err}")
if(NOT "${code}" STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\n${all}")
endif()
string(REPLACE "|" ";" expects "${EXPECT}")
foreach(re IN LISTS expects)
  if(NOT all MATCHES "${re}")
    message(FATAL_ERROR "output does not match \"${re}\":\n${all}")
  endif()
endforeach()
string(REPLACE "|" ";" rejects "${REJECT}")
foreach(re IN LISTS rejects)
  if(all MATCHES "${re}")
    message(FATAL_ERROR "output matches \"${re}\":\n${all}")
  endif()
endforeach()
if(SHOT)
  execute_process(COMMAND ${PNG_VARIED} ${SHOT} RESULT_VARIABLE varied ERROR_VARIABLE why)
  if(NOT varied EQUAL 0)
    message(FATAL_ERROR "screenshot check failed: ${why}")
  endif()
endif()

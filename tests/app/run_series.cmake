# run_series(RUNS args expects args expects ...): runs ${EXE} once per pair, in one data
# directory ${DATA}, each with its arguments (a|b|c) and the patterns its output must each match
# (r1|r2); a run that exits non-zero or misses a pattern stops the case.
function(run_series)
  list(LENGTH ARGN n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET ARGN ${i} args)
    list(GET ARGN ${j} expects)
    string(REPLACE "|" ";" args "${args}")
    string(REPLACE "|" ";" expects "${expects}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${DATA} SDL_VIDEODRIVER=dummy ${EXE} ${args}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "run ${args}: exit code ${code}\n${out}${err}")
    endif()
    foreach(re IN LISTS expects)
      if(NOT "${out}${err}" MATCHES "${re}")
        message(FATAL_ERROR "run ${args}: output does not match \"${re}\":\n${out}${err}")
      endif()
    endforeach()
  endforeach()
endfunction()

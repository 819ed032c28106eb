# The wallet across runs of one fresh installation: a demo run, a demo run that exits while its
# credits wait (they land at the exit), then a plain run that reads what was saved.
#   -DEXE=...  the executable     -DDATA=dir  the data directory (emptied first)
file(REMOVE_RECURSE ${DATA})
set(runs
    "--headless|--frames|60|--demo|wallet"
    "mergeshoot: wallet gold=500 diamond=0|demo wallet: ItemAddAnimStart gold 750 0.3 250|demo wallet: gold=700 diamond=5"
    "--headless|--frames|1|--demo|wallet"
    "mergeshoot: wallet gold=700 diamond=5"
    "--headless|--frames|1|--dump-state"
    "mergeshoot: wallet gold=900 diamond=10|state wallet gold 900 diamond 10")
list(LENGTH runs n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET runs ${i} args)
  list(GET runs ${j} expects)
  string(REPLACE "|" ";" args "${args}")
  string(REPLACE "|" ";" expects "${expects}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${DATA} ${EXE} ${args}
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

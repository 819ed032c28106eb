# The offline income across four runs of one fresh installation on a set clock: the first run
# measures nothing, an hour away opens the dialog whose plain button pays 360000 gold, a run five
# seconds after that one opens nothing, and two hours away draws the dialog. With -DWINDOW=1, a
# first run and an hour away in a window, drawing the dialog.
#   -DEXE=...  the executable   -DDATA=dir  the data directory   -DSHOT=file  the screenshot
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
file(REMOVE_RECURSE ${DATA})
file(REMOVE ${SHOT})
set(opened "mergeshoot: window opened NotifyOffline")
if(WINDOW)
  run_sequence(${EXE} ${DATA}
      "--clock|1800000000|--frames|5"
      "mergeshoot: window|!${opened}"
      "--clock|1800003600|--frames|150|--screenshot|${SHOT}"
      "mergeshoot: window|${opened}|screenshot of frame [0-9]+ written")
else()
  run_sequence(${EXE} ${DATA}
      "--headless|--clock|1800000000|--frames|90"
      "!${opened}"
      "--headless|--clock|1800003600|--frames|300|--demo|offline"
      "${opened}|demo offline: offered 360000|demo offline: gold 500 -> 360500"
      "--headless|--clock|1800003605|--frames|120"
      "!${opened}"
      "--headless|--clock|1800010800|--frames|100|--screenshot|${SHOT}"
      "${opened}|screenshot of frame [0-9]+ written")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "no screenshot at ${SHOT}")
endif()

# The wallet across runs of one fresh installation: a demo run, a demo run that exits while its
# credits wait (they land at the exit), then a plain run that reads what was saved.
#   -DEXE=...  the executable     -DDATA=dir  the data directory (emptied first)
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
file(REMOVE_RECURSE ${DATA})
run_sequence(${EXE} ${DATA}
    "--headless|--frames|60|--demo|wallet"
    "mergeshoot: wallet gold=500 diamond=0|demo wallet: ItemAddAnimStart gold 750 0.3 250|demo wallet: gold=700 diamond=5"
    "--headless|--frames|1|--demo|wallet"
    "mergeshoot: wallet gold=700 diamond=5"
    "--headless|--frames|1|--dump-state"
    "mergeshoot: wallet gold=900 diamond=10|state wallet gold 900 diamond 10")

# The remove-ads button across runs of one fresh installation on the fake host: bought in the
# first run (ads off, the purchase recorded and consumed), hidden in the second.
#   -DEXE=...  the executable     -DDATA=dir  the data directory (emptied first)
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
file(REMOVE_RECURSE ${DATA})
run_sequence(${EXE} ${DATA}
    "--headless|--device|--host-log|--frames|240|--demo|removead"
    "demo removead: button shown|host <- PayCommon/GooglePay \\[\"removead\"\\]|demo removead: ads=off button=hidden records=1 consumed=1"
    "--headless|--device|--host-log|--frames|240|--demo|removead"
    "demo removead: button hidden|!PayCommon/GooglePay|demo removead: ads=off button=hidden records=1 consumed=1")

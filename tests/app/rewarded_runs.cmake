# A rewarded video on the device road in one fresh installation, then again with a host that
# calls the completion back twice: the reward is granted once each time and the counters go on.
#   -DEXE=...  the executable   -DDATA=dir  the data directory   -DDUPLICATE=file  the host config
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
file(REMOVE_RECURSE ${DATA})
set(granted "demo rewarded: granted")
run_sequence(${EXE} ${DATA}
    "--headless|--device|--host-log|--frames|180|--demo|rewarded"
    "host <- AdsCommon/ShowVideoAd|${granted}|!${granted}.*${granted}|demo rewarded: counters requested=1 completed=1"
    "--headless|--device|--host-log|--frames|180|--demo|rewarded|--host-config|${DUPLICATE}"
    "${granted}|!${granted}.*${granted}|_onVideoAdCallBack == null|demo rewarded: counters requested=2 completed=2")

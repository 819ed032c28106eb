# The merge panel across runs of one installation whose tutorial is over: two blocks bought, merged,
# the free-block window declined and the merged block put on the board; a plain run restores it;
# a windowed run over the same save shows only the home window.
#   -DEXE=...  the executable   -DDATA=dir  the data directory (emptied first)   -DSCRIPT=file
file(REMOVE_RECURSE ${DATA})
file(WRITE ${DATA}/mergeshoot/prefs.json
     "{\n\t\"mergeshoot_config_local\": \"{\\\"guide\\\":5,\\\"bFirst_entry\\\":false}\"\n}\n")
set(board "state board row 6: 2\\.\\.\\.\\.\\.\\.\\.")
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
run_sequence(${EXE} ${DATA}
    "--headless|--frames|600|--input-script|${SCRIPT}|--dump-state"
    "${board}|state wallet gold 290 |state slots image_create=- image_create1=- image_create2=-"
    "--headless|--frames|600|--dump-state"
    "${board}|state wallet gold 290 "
    "--frames|120|--dump-state"
    "state windows LayerMain\n")

# A stored config_local that is not readable: the run warns, uses the defaults, and keeps the text
# under "<key>_unreadable" in the preferences file.
#   -DEXE=...  the executable   -DDATA=dir  the data directory (emptied first)
file(REMOVE_RECURSE ${DATA})
file(WRITE ${DATA}/mergeshoot/prefs.json "{\n\t\"mergeshoot_config_local\": \"{oops\"\n}\n")
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
run_sequence(${EXE} ${DATA}
    "--headless|--frames|3|--dump-state"
    "config_local: the stored text could not be read|state config_local [^\n]*\"cur_level\":1")
file(READ ${DATA}/mergeshoot/prefs.json saved)
if(NOT saved MATCHES "\"mergeshoot_config_local_unreadable\": \"{oops\"")
  message(FATAL_ERROR "the unreadable text was not kept:\n${saved}")
endif()

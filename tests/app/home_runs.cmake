# The home screen of an installation whose tutorial is over, each run over a fresh data directory:
# the achievements' red dot shows for the starting gold; a claim from the achievements window pays
# achievement 4's first tier and leaves the home window open.
#   -DEXE=...  the executable   -DDATA=dir  the data directory   -DSCRIPT=file
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
function(fresh_install)
  file(REMOVE_RECURSE ${DATA})
  file(WRITE ${DATA}/mergeshoot/prefs.json
       "{\n\t\"mergeshoot_config_local\": \"{\\\"guide\\\":5,\\\"bFirst_entry\\\":false}\"\n}\n")
endfunction()
fresh_install()
run_sequence(${EXE} ${DATA} "--headless|--frames|300|--dump-state" "state reddot on\n|state achievements 1:0/5 2:0/4 3:0/4 4:0/4 5:0/4\n")
fresh_install()
run_sequence(${EXE} ${DATA} "--headless|--frames|300|--input-script|${SCRIPT}|--dump-state"
    "state achievements [^\n]*4:1/|state wallet gold 600 |state windows LayerMain\n|!LayerGame No Tableinfo")

# The items demo across two runs of one fresh installation: the first adds and shows the gains
# and is refused a cut, the second finds the first run's items kept and adds the same again.
#   -DEXE=...  the executable     -DDATA=dir  the data directory (emptied first)
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
file(REMOVE_RECURSE ${DATA})
run_sequence(${EXE} ${DATA}
    "--headless|--frames|150|--demo|items"
    "mergeshoot: window opened NotifyAddInsList|demo items: cell key 5|demo items: cut key 99 refused|mergeshoot: window opened TipHint|demo items: key=5 gem=1 gold=600"
    "--headless|--frames|150|--demo|items"
    "demo items: key=10 gem=2 gold=700")

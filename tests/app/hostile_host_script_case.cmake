# Writes a host script of hostile texts (too long, not JSON, nested too deep, in callbacks and in
# events), runs the executable on it, then checks the run as run_case.cmake does.
#   -DSCRIPT=file        where the script is written
#   and the variables of run_case.cmake; "--host-script SCRIPT" is added to ARGS.
string(REPEAT "a" 30000 filler)
string(REPEAT "b" 1048600 huge)
function(nested depth out)
  string(REPEAT "[" ${depth} open)
  string(REPEAT "]" ${depth} close)
  set(${out} "${open}1${close}" PARENT_SCOPE)
endfunction()
nested(63 deep64)   # inside the event's array: 64 levels in all
nested(64 deep65)
nested(100 deep100)
nested(100000 deep100000)
file(WRITE ${SCRIPT} "# hostile host texts\n"
  "2 callback [\"AdsCommon\",\"onVideoCompleted\",[\"${filler}\n"
  "3 event [\"Ads_Play_State_Change\",\"${filler}\n"
  "4 callback [\"AdsCommon\",\"onVideoCompleted\",[\"${huge}\"]]\n"
  "5 event [\"Ads_Play_State_Change\",\"${huge}\"]\n"
  "6 event [\"Hostile_Deep_64\",${deep64}]\n"
  "7 event [\"Hostile_Deep_65\",${deep65}]\n"
  "8 callback [\"AdsCommon\",\"onVideoCompleted\",${deep100}]\n"
  "9 event [\"Hostile_Deep_100000\",${deep100000}]\n"
  "10 callback [\"AdsCommon\",\"onVideoCompleted\",${deep100000}]\n")
set(ARGS "${ARGS}|--host-script|${SCRIPT}")
include(${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)

# The skin shop driven by pointer input over a planted save: 10000 gold, the tutorial over, level
# 20 reached. Row 2 is bought and equipped; the wallet keeps the rest and the home window is back.
#   -DEXE=...  the executable   -DDATA=dir  the data directory   -DSCRIPT=file
include(${CMAKE_CURRENT_LIST_DIR}/run_sequence.cmake)
file(REMOVE_RECURSE ${DATA})
file(WRITE ${DATA}/mergeshoot/prefs.json
     "{\n\t\"mergeshoot_config_local\": \"{\\\"guide\\\":5,\\\"bFirst_entry\\\":false,\\\"unlock_level\\\":20}\",\n"
     "\t\"mergeshoot_PayCommonData\": \"{\\\"iMyGold\\\":10000,\\\"iMyDiamond\\\":0,\\\"orderInfo\\\":{}}\"\n}\n")
# Row 2's price, from the packaged shop table.
file(READ ${ASSETS}/config/table/tbshop.json shop)
string(REGEX MATCH "\"id\": 2, [^}]*\"cost\": ([0-9]+)" row ${shop})
if(NOT row)
  message(FATAL_ERROR "tbshop.json has no row 2 with a cost")
endif()
math(EXPR left "10000 - ${CMAKE_MATCH_1}")
run_sequence(${EXE} ${DATA} "--headless|--frames|400|--input-script|${SCRIPT}|--dump-state"
    "state config_local [^\n]*\"cur_cannon_skin\":2[,}]|state config_local [^\n]*\"have_skin_shop_id\":\"1,2,\"|state wallet gold ${left} |state windows LayerMain\n|!\\[zun.error\\]")

# Runs the executable once (or a few times) and checks its exit code and output.
#   -DEXE=...            the executable
#   -DARGS=a|b|c         its arguments, separated by |
#   -DCODE=N             the exit code expected
#   -DEXPECT=r1|r2       regular expressions the output (stdout and stderr) must each match
#   -DREJECT=r1|r2       regular expressions it must not match
#   -DENV=K=V|K=V        environment variables of the run
#   -DREPEAT=N           run N times (a value saved by one run is read by the next); checks the last
#   -DSHOT=FILE          a screenshot the run writes: removed first, then checked with -DPNG_VARIED
#                        not to be one flat colour
#   -DSHOT_RICH=WxH      with SHOT: it is also W x H with many colours, none covering most of it
#   -DREF_ARGS=a|b       with SHOT: a first run with these arguments writing -DREF_SHOT=FILE; the
#                        middle of SHOT must then be darker than the middle of REF_SHOT
#   -DDATA=DIR           the case's own data directory (XDG_DATA_HOME), emptied before the first run
#   -DREAD_ONLY_DATA=ON  the application's data directory cannot be written
#   -DSAVE_FILE=ON       the preferences file named by "state storage" is in DATA and exists
#   -DTUTORIAL_DONE=ON   DATA holds a save of an installation past its tutorial and first visit
#                        (nothing starts by itself)
#   -DBROKEN_TABLE=F     runs on a copy of -DASSETS=DIR (in DATA) whose table config/table/F is broken
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" env "${ENV}")
if(NOT DEFINED REPEAT)
  set(REPEAT 1)
endif()
if(SHOT)
  file(REMOVE ${SHOT})
  get_filename_component(shot_dir ${SHOT} DIRECTORY)
  file(MAKE_DIRECTORY ${shot_dir})
endif()
set(app_data ${DATA}/mergeshoot)
if(DATA)
  if(EXISTS ${app_data})
    file(CHMOD_RECURSE ${app_data} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  file(REMOVE_RECURSE ${DATA})
  list(PREPEND env XDG_DATA_HOME=${DATA})
endif()
if(TUTORIAL_DONE)
  file(WRITE ${app_data}/prefs.json "{\n\t\"mergeshoot_config_local\": \"{\\\"guide\\\":5,\\\"bFirst_entry\\\":false}\"\n}\n")
endif()
if(READ_ONLY_DATA)
  file(MAKE_DIRECTORY ${app_data})
  file(CHMOD ${app_data} DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE)
  file(WRITE ${app_data}/probe "")  # succeeds only where permissions are not enforced (root)
  if(EXISTS ${app_data}/probe)
    list(APPEND env XDG_DATA_HOME=/sys)  # a read-only file system then (the later value counts)
  endif()
endif()
if(BROKEN_TABLE)
  file(COPY ${ASSETS}/ DESTINATION ${DATA}/pack)
  file(WRITE ${DATA}/pack/config/table/${BROKEN_TABLE} "[{\"id\": 1,")
  list(APPEND args --assets ${DATA}/pack)
endif()
if(REF_ARGS)
  string(REPLACE "|" ";" ref_args "${REF_ARGS}")
  file(REMOVE ${REF_SHOT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${EXE} ${ref_args} RESULT_VARIABLE ref_code OUTPUT_VARIABLE ref_out
                  ERROR_VARIABLE ref_out)
  if(NOT ref_code EQUAL 0)
    message(FATAL_ERROR "the reference run exited with ${ref_code}\n${ref_out}")
  endif()
endif()
foreach(run RANGE 1 ${REPEAT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${EXE} ${args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endforeach()
set(all "${out}${err}")
if(NOT "${code}" STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\n${all}")
endif()
string(REPLACE "|" ";" expects "${EXPECT}")
foreach(re IN LISTS expects)
  if(NOT all MATCHES "${re}")
    message(FATAL_ERROR "output does not match \"${re}\":\n${all}")
  endif()
endforeach()
string(REPLACE "|" ";" rejects "${REJECT}")
foreach(re IN LISTS rejects)
  if(all MATCHES "${re}")
    message(FATAL_ERROR "output matches \"${re}\":\n${all}")
  endif()
endforeach()
if(SHOT)
  set(rich)
  if(SHOT_RICH)
    set(rich --rich ${SHOT_RICH})
  endif()
  execute_process(COMMAND ${PNG_VARIED} ${rich} ${SHOT} ${REF_SHOT} RESULT_VARIABLE varied ERROR_VARIABLE why)
  if(NOT varied EQUAL 0)
    message(FATAL_ERROR "screenshot check failed: ${why}")
  endif()
endif()
if(SAVE_FILE)
  if(NOT all MATCHES "state storage ([^\n]+) prefix ")
    message(FATAL_ERROR "no \"state storage\" line:\n${all}")
  endif()
  set(file "${CMAKE_MATCH_1}")
  if(NOT file STREQUAL "${app_data}/prefs.json" OR NOT EXISTS "${file}")
    message(FATAL_ERROR "the saves are in \"${file}\", not in an existing ${app_data}/prefs.json")
  endif()
endif()

# Runs the executable over a copy of the packaged content with one table value changed, then
# checks the run as run_case.cmake does.
#   -DASSETS=dir         the packaged content
#   -DCOPY=dir           where the altered copy is made
#   -DTABLE=name         the table file (config/table/<name>.json)
#   -DROW=i -DCOLUMN=c -DVALUE=v   the change: row index i's column c becomes v (a JSON value)
#   and the variables of run_case.cmake; "--assets COPY" is added to ARGS.
file(REMOVE_RECURSE ${COPY})
file(COPY ${ASSETS}/ DESTINATION ${COPY})
set(table ${COPY}/config/table/${TABLE}.json)
file(READ ${table} rows)
string(JSON rows SET "${rows}" ${ROW} ${COLUMN} ${VALUE})
file(WRITE ${table} "${rows}")
set(ARGS "${ARGS}|--assets|${COPY}")
include(${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)

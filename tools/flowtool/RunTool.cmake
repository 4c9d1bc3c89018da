# Runs flowtool once and compares: exit status, optionally the whole standard output
# with an expected file, optionally a pattern in a file the tool wrote.
# -DTOOL=command|words -DARGS=a|b|c -DWORKDIR= -DEXPECT_STATUS= [-DEXPECT_OUTPUT=] [-DEXPECT_FILE= -DEXPECT_FILE_MATCH=]
string(REPLACE "|" ";" tool "${TOOL}")
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${tool} ${args} WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL EXPECT_STATUS)
  message(FATAL_ERROR "flowtool ${ARGS}: exit status ${status}, expected ${EXPECT_STATUS}\n${output}${errors}")
endif()
if(DEFINED EXPECT_OUTPUT)
  file(READ ${EXPECT_OUTPUT} expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "flowtool ${ARGS}: output differs from ${EXPECT_OUTPUT}\n--- got:\n${output}--- expected:\n${expected}")
  endif()
endif()
if(DEFINED EXPECT_FILE)
  file(READ ${EXPECT_FILE} written)
  string(FIND "${written}" "${EXPECT_FILE_MATCH}" at)
  if(at LESS 0)
    message(FATAL_ERROR "flowtool ${ARGS}: ${EXPECT_FILE} lacks ${EXPECT_FILE_MATCH}")
  endif()
endif()

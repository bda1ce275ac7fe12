# Runs PROGRAM with ARGS (separated by |) and fails unless it exits with
# STATUS and says something matching MESSAGE on standard error.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${PROGRAM} ${args}: exit status ${status}, expected ${STATUS}\n${error}")
endif()
if(NOT error MATCHES "${MESSAGE}")
  message(FATAL_ERROR "${PROGRAM} ${args}: standard error does not say \"${MESSAGE}\":\n${error}")
endif()

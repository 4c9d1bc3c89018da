# Fails unless every symbol the library defines for the dynamic linker is an entry point the
# host calls: JNI_OnLoad or a Java_ method. Arguments: NM (binutils nm for the library's
# processor), LIBRARY.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY} (status ${status}):\n${errors}")
endif()

set(strays "")
set(has_onload FALSE)
set(java_entries 0)
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
foreach(line IN LISTS lines)
  # "address type name": the name is the last word.
  string(REGEX REPLACE "^.*[ \t]" "" name "${line}")
  if(name STREQUAL "JNI_OnLoad")
    set(has_onload TRUE)
  elseif(name MATCHES "^Java_")
    math(EXPR java_entries "${java_entries} + 1")
  else()
    list(APPEND strays "${line}")
  endif()
endforeach()

if(strays)
  list(JOIN strays "\n" strays)
  message(FATAL_ERROR "${LIBRARY} exports more than its entry points:\n${strays}")
endif()
if(NOT has_onload OR java_entries EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} lacks its entry points (JNI_OnLoad: ${has_onload}, Java_ entries: ${java_entries}):\n${listing}")
endif()
message(STATUS "${LIBRARY}: JNI_OnLoad and ${java_entries} Java_ entries, nothing else")

# Golden test of the Zorq engine: every battle of the Zorq fixture recording. vcrdump also checks
# each replay against the duration and the fates the recording holds.
set(GOLDEN_NAME vcrdump_zorq)
set(RECORDINGS zorq1)

# The Zorq recordings have their own generator; the committed files must be what it writes.
set(zorq_scratch ${BIN}/golden-scratch/${GOLDEN_NAME}-fixtures)
file(REMOVE_RECURSE ${zorq_scratch})
file(MAKE_DIRECTORY ${zorq_scratch})
execute_process(COMMAND ${BIN}/tests/tools/mkzorqfixtures ${zorq_scratch} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkzorqfixtures failed: ${rc}")
endif()
file(GLOB zorq_generated RELATIVE ${zorq_scratch} ${zorq_scratch}/*)
foreach(f ${zorq_generated})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${zorq_scratch}/${f} ${SRC}/tests/tools/fixtures/${f}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "tests/tools/fixtures/${f} is not what mkzorqfixtures writes; "
                        "regenerate with: ${BIN}/tests/tools/mkzorqfixtures ${SRC}/tests/tools/fixtures")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/vcrdump_common.inc)

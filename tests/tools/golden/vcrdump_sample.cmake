# Golden test of the sample game that the build makes: every battle of each of its recordings,
# played over the game's own ship list and host configuration. vcrdump also checks each Zorq
# replay against the duration and the fates the recording holds.
set(GOLDEN_NAME vcrdump_sample)
set(FIXTURES ${SRC}/tests/tools/fixtures/sample)
set(GAME ${BIN}/samples/game)
set(TOOL vcrdump)
set(CASES vcr1 vcr2 vcr3 vcr4 zorq5)
foreach(name ${CASES})
  if(NOT EXISTS ${GAME}/${name}.dat)
    message(FATAL_ERROR "${GAME}/${name}.dat is missing: build the target sample_game first")
  endif()
  set(${name}_ARGS ${GAME} ${GAME}/${name}.dat)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/golden_common.inc)

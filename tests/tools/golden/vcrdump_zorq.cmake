# Golden test of the Zorq engine: every battle of the Zorq fixture recording. vcrdump also checks
# each replay against the duration and the fates the recording holds.
set(GOLDEN_NAME vcrdump_zorq)
set(RECORDINGS zorq1)
set(GENERATORS mkzorqfixtures)
include(${CMAKE_CURRENT_LIST_DIR}/vcrdump_common.inc)

# Golden test of the classic host algorithm: every battle of the host fixture recordings.
set(GOLDEN_NAME vcrdump_host)
set(RECORDINGS vcr1 vcr2)
include(${CMAKE_CURRENT_LIST_DIR}/vcrdump_common.inc)

# Golden test of the Dravo algorithm: version-3 rules, version-2 rules, and version 4 with
# capabilities (with bad input).
set(GOLDEN_NAME vcrdump_dravo)
set(RECORDINGS vcr3 vcr4 vcr5)
include(${CMAKE_CURRENT_LIST_DIR}/vcrdump_common.inc)

# Golden statistics of the Zorq fleet combat: random runs of the three fixture setups from fixed
# generator states (the Zorq run has no series: each run draws from the process-wide generator).
set(GOLDEN_NAME simrun_zorq)
set(CASES zorq_duel_random zorq_base_random zorq_melee_random)
set(zorq_duel_random_SETUP duel)
set(zorq_duel_random_OPTIONS -a 4 -g 3 -n 20)
set(zorq_base_random_SETUP base)
set(zorq_base_random_OPTIONS -a 4 -g 17 -n 20)
set(zorq_melee_random_SETUP melee)
set(zorq_melee_random_OPTIONS -a 4 -g 99 -n 20)
include(${CMAKE_CURRENT_LIST_DIR}/simrun_common.inc)

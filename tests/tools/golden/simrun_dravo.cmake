# Golden statistics of the Dravo algorithm: fixed-seed series of versions 4, 2 (balanced) and 3
# (against a starbase), and random runs with relations, the engine-shield bonus, no fed crew bonus
# and one battle per run.
set(GOLDEN_NAME simrun_dravo)
set(CASES dravo4_duel_series dravo2_duel_balanced dravo3_base_series dravo4_melee_random
          dravo3_melee_relations dravo4_melee_options)
set(dravo4_duel_series_SETUP duel)
set(dravo4_duel_series_OPTIONS -a 3 -s -n 0)
set(dravo2_duel_balanced_SETUP duel)
set(dravo2_duel_balanced_OPTIONS -a 1 -s -b 1 -n 0)
set(dravo3_base_series_SETUP base)
set(dravo3_base_series_OPTIONS -a 2 -s -n 0)
set(dravo4_melee_random_SETUP melee)
set(dravo4_melee_random_OPTIONS -a 3 -r -g 99 -n 40)
set(dravo3_melee_relations_SETUP melee)
set(dravo3_melee_relations_OPTIONS -a 2 -A 8:9 -A 9:8 -E 10:8 -g 7 -n 20)
set(dravo4_melee_options_SETUP melee)
set(dravo4_melee_options_OPTIONS -a 3 -e 50 -F -1 -g 5 -n 30)
include(${CMAKE_CURRENT_LIST_DIR}/simrun_common.inc)

# Golden statistics of the classic host algorithm: fixed-seed series (with random sides and with the
# 360 kt balance, whose weights change scale within the series), clock-free random runs, alliances
# that keep every unit apart.
set(GOLDEN_NAME simrun_host)
set(CASES host_duel_series host_duel_balanced host_base_series host_melee_random host_melee_balanced
          host_duel_allied)
set(host_duel_series_SETUP duel)
set(host_duel_series_OPTIONS -a 0 -s -r -n 0)
set(host_duel_balanced_SETUP duel)
set(host_duel_balanced_OPTIONS -a 0 -s -b 1 -n 0)
set(host_base_series_SETUP base)
set(host_base_series_OPTIONS -a 0 -s -n 0)
set(host_melee_random_SETUP melee)
set(host_melee_random_OPTIONS -a 0 -g 12345 -n 40)
set(host_melee_balanced_SETUP melee)
set(host_melee_balanced_OPTIONS -a 0 -s -b 1 -n 12)
set(host_duel_allied_SETUP duel)
set(host_duel_allied_OPTIONS -a 0 -A 4:5 -A 5:4)
include(${CMAKE_CURRENT_LIST_DIR}/simrun_common.inc)

// Whether the classic battle list shows the computed result of a battle: the user setting
// "vcr.instantresult", read at start-up and changed by the General Configuration dialog.
#pragma once

// 0 off, anything else on; 1 until the settings are read.
extern int vcr_instant_result;

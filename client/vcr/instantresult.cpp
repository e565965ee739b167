// The instant-result setting.
#include "client/vcr/instantresult.h"

int vcr_instant_result = 1;

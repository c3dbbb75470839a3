/*
 * Defines both counts, which stay zero until other code assigns them.
 */
#include "SharedCounts.h"

int shared_key_count = 0;
int shared_orb_count = 0;

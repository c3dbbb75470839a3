/*
 * Carries no data: its type string is the whole message.
 */
#include "EventDeath.h"

EventDeath::EventDeath() { setType(DEATH_EVENT); }

#pragma once

// The keys and orbs the player holds, published every step by the "Keys" and
// "Orbs" displays and read by locked doors and the exit door.
extern int shared_key_count;
extern int shared_orb_count;

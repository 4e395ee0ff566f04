// The four room controllers, for the scripts that serve every room.
#pragma once

#include "rooms/bedroom.h"
#include "rooms/living_room.h"
#include "rooms/swimming_pool.h"
#include "rooms/washroom.h"

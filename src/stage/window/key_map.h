#pragma once
/// Our keys from the window system's scan codes (places on the keyboard).

#include <SDL2/SDL_scancode.h>

#include "stage/input/input_events.h"

namespace stage {

Key KeyOf(SDL_Scancode code);

}  // namespace stage

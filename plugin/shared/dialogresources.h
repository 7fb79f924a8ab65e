// The dialog templates of the dialogs both modules share (moving the drawing, picking points,
// the new-version notice: their part of each module's resource script), and the hand cursor of
// the new-version notice's link, as C++ tables; each module registers them with the rest of its
// resources.
#pragma once

#include "winres.h"

#include <vector>

std::vector<winres::DialogTemplate> SharedDialogs();
std::vector<winres::CursorResource> SharedCursors();

// The resources of the controls library, as C++ tables for the resource script of the module
// that uses the controls (the module registers them with the rest of its tables): the report
// list's context menus, German (4002) and English (4003), each one popup with the commands 3
// to 7; the common-controls warning, German (string 1) and English (string 2); the printed
// list's title (string 8) and page number (string 9); and the German
// column titles of the coordinate list (strings 13 to 41).
#pragma once

#include "winres.h"

#include <vector>

std::vector<winres::MenuTemplate> ControlsMenus();
std::vector<winres::StringEntry> ControlsStrings();

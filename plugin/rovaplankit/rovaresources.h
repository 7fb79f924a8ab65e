// The first module's resource tables (its resource script): the shared dialog templates and
// cursor, the controls library's menus and strings (the report list's context menus, the
// common-controls warning, the coordinate list's titles), and its toolbar: the toolbar, its
// bitmap and its buttons' strings. The module
// registers them under its handle when it is loaded; tests register them for the code they run
// in-process.
#pragma once

#include "winres.h"

winres::ModuleResources RovaPlankitResources();

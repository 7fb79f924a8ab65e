#include "rovaresources.h"

#include "dialogresources.h"
#include "ovcontrolsresources.h"

winres::ModuleResources RovaPlankitResources() {
    winres::ModuleResources resources;
    resources.dialogs = SharedDialogs();
    resources.cursors = SharedCursors();
    resources.menus = ControlsMenus();
    resources.strings = ControlsStrings();
    return resources;
}

#include "rovaresources.h"

#include "dialogresources.h"

winres::ModuleResources RovaPlankitResources() {
    winres::ModuleResources resources;
    resources.dialogs = SharedDialogs();
    resources.cursors = SharedCursors();
    return resources;
}

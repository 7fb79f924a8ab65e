// Stand-in for the host's application services: the way to the working database.
#pragma once

#include "dbmain.h"

class AcDbHostApplicationServices {
public:
    // The drawing the host works on; null when there is none.
    AcDbDatabase* workingDatabase() const;
};

AcDbHostApplicationServices* acdbHostApplicationServices();

// Inside the SDS stand-in: entity names and the session's drawing as the SDS calls see them.
#pragma once

#include "sds.h"

#include "dbmain.h"

namespace sdsimpl {

// The drawing the SDS calls work on (the host's working database); null without one.
AcDbDatabase* Drawing();

// The name of an entity of the drawing, and back: the null id for a null or zero name, one of
// another drawing, or one of an object that is no entity (whether erased or not).
void NameOf(AcDbObjectId id, sds_name name);
AcDbObjectId EntityOf(const sds_name name);
inline bool IsZero(const sds_name name) {
    return !name || (name[0] == 0 && name[1] == 0);
}

// The text of a record, as the host allocates it (sds_relrb frees it).
char* NewText(const std::string& text);

} // namespace sdsimpl

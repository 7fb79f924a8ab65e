// The names of the host's error statuses, and the printing of a status on the command line.
//
// The table holds, in ascending code order, the statuses of the host API's published
// enumeration that this module names, each with its qualified name (a few of the Internet group
// keep the enumeration's explanation after a tab), and every status that the simulated host
// returns, each under the name its enumeration gives it.
#pragma once

#include "acadstrc.h"
#include "adachar.h"

#include <cstddef>
#include <cstdint>

struct AcadErrorName {
    int32_t code;
    const ACHAR* name;
};

// The table and its number of rows.
const AcadErrorName* AcadErrorTable(size_t& rows);

// Prints "AutoCAD ERROR: %d - %s\n" with the status's name ("Unknown Acad Error" for a code the
// table does not hold), or with a context "AutoCAD ERROR: %d - %s : %s\n"; a status of 0 only
// when `printAlways` is set. Returns the status.
Acad::ErrorStatus PrintAcadError(Acad::ErrorStatus status, const ACHAR* context = nullptr,
                                 bool printAlways = false);
// The status's name; "Unknown Error" for a code the table does not hold.
const ACHAR* GetAcadErrorName(Acad::ErrorStatus status);

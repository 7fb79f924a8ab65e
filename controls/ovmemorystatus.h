// A snapshot of the memory figures, taken when the object is made (figures
// beyond 32 bits read as 0xFFFFFFFF). Both modules export the class.
#pragma once

#include "ovexport.h"
#include "windows.h"

class OV_EXPORT CMemoryStatus {
public:
    CMemoryStatus();
    CMemoryStatus(const CMemoryStatus& other);
    CMemoryStatus& operator=(const CMemoryStatus& other);
    virtual ~CMemoryStatus();

    // Does nothing.
    void DbgPrintf();

    MEMORYSTATUS m_MemStat;
};

/*
 * Asks the system for the memory figures once, on construction; a copy takes over the stored
 * figures without asking again.
 */
#include "ovmemorystatus.h"

CMemoryStatus::CMemoryStatus() : m_MemStat{} {
    GlobalMemoryStatus(&m_MemStat);
}

CMemoryStatus::CMemoryStatus(const CMemoryStatus& other) : m_MemStat(other.m_MemStat) {}

CMemoryStatus& CMemoryStatus::operator=(const CMemoryStatus& other) {
    m_MemStat = other.m_MemStat;
    return *this;
}

CMemoryStatus::~CMemoryStatus() = default;

void CMemoryStatus::DbgPrintf() {}

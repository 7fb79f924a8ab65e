// Stand-in for the host's command stack: commands registered by group, looked up by their
// global name (with or without a leading underscore) or their local name, case-insensitive.
#pragma once

#include "acadstrc.h"
#include "adachar.h"

#include <cstdint>

typedef void (*AcRxFunctionPtr)();

constexpr int32_t ACRX_CMD_MODAL = 0x00000000;
constexpr int32_t ACRX_CMD_TRANSPARENT = 0x00000001;

class AcEdCommandStack {
public:
    // eDuplicateKey when the group already holds the global name; eInvalidInput for a null
    // name or function.
    Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName,
                                 const ACHAR* localName, int32_t flags, AcRxFunctionPtr function);
    // eKeyNotFound when the group holds no commands.
    Acad::ErrorStatus removeGroup(const ACHAR* group);
    Acad::ErrorStatus removeCmd(const ACHAR* group, const ACHAR* globalName);
};

AcEdCommandStack* acedRegCmds();

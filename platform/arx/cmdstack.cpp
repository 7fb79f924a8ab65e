// The first host's command stack over the core's command table.
#include "accmd.h"

#include "commands.h"

namespace {

Acad::ErrorStatus StatusOf(hostcore::CommandStatus status) {
    switch (status) {
    case hostcore::CommandStatus::Ok:
        return Acad::eOk;
    case hostcore::CommandStatus::Invalid:
        return Acad::eInvalidInput;
    case hostcore::CommandStatus::Duplicate:
        return Acad::eDuplicateKey;
    case hostcore::CommandStatus::NotFound:
        return Acad::eKeyNotFound;
    }
    return Acad::eInvalidInput;
}

} // namespace

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* globalName,
                                               const ACHAR* localName, int32_t flags,
                                               AcRxFunctionPtr function) {
    if (!group || !globalName || !*globalName || !function) return Acad::eInvalidInput;
    return StatusOf(hostcore::AddCommand(
        {group, globalName, localName ? localName : globalName, flags}, function));
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group) {
    if (!group) return Acad::eInvalidInput;
    return StatusOf(hostcore::RemoveGroup(group));
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* group, const ACHAR* globalName) {
    if (!group || !globalName) return Acad::eInvalidInput;
    return StatusOf(hostcore::RemoveCommand(group, globalName));
}

AcEdCommandStack* acedRegCmds() {
    static AcEdCommandStack stack;
    return &stack;
}

#include "acaderror.h"

#include "acutads.h"

#include <algorithm>
#include <iterator>

namespace {

const AcadErrorName kNames[] = {
    {0, u"Acad::eOk"},
    {1, u"Acad::eNotImplementedYet"},
    {2, u"Acad::eNotApplicable"},
    {3, u"Acad::eInvalidInput"},
    {5, u"Acad::eOutOfMemory"},
    {7, u"Acad::eKeyNotFound"},
    {8, u"Acad::eDuplicateKey"},
    {9, u"Acad::eInvalidKey"},
    {20, u"Acad::eNullEntityPointer"},
    {55, u"Acad::eNullObjectId"},
    {62, u"Acad::eInvalidIndex"},
    {80, u"Acad::eNotOpenForWrite"},
    {81, u"Acad::eWasOpenForRead"},
    {82, u"Acad::eWasOpenForWrite"},
    {84, u"Acad::eWasNotOpenForWrite"},
    {86, u"Acad::eWasErased"},
    {87, u"Acad::ePermanentlyErased"},
    {88, u"Acad::eNoDatabase"},
    {92, u"Acad::eAtMaxReaders"},
    {100, u"Acad::eAlreadyInDb"},
    {101, u"Acad::eNotOpenForRead"},
    {143, u"Acad::eCannotScaleNonUniformly"},
    {157, u"Acad::eRegappIdNotFound"},
    {158, u"Acad::eSelfReference"},
    {20038, u"Acad::eInetHttpPreconditionFailure\tHTTP_STATUS_PRECOND_FAILED      412 - "
            u"precondition given in request failed"},
    {20052, u"Acad::eAlreadyInactive"},
};

const ACHAR* NameOf(Acad::ErrorStatus status) {
    const auto row =
        std::lower_bound(std::begin(kNames), std::end(kNames), static_cast<int32_t>(status),
                         [](const AcadErrorName& r, int32_t code) { return r.code < code; });
    return row != std::end(kNames) && row->code == status ? row->name : nullptr;
}

} // namespace

const AcadErrorName* AcadErrorTable(size_t& rows) {
    rows = std::size(kNames);
    return kNames;
}

Acad::ErrorStatus PrintAcadError(Acad::ErrorStatus status, const ACHAR* context, bool printAlways) {
    if (status == Acad::eOk && !printAlways) return status;
    const ACHAR* name = NameOf(status);
    if (!name) name = u"Unknown Acad Error";
    const int code = status;
    if (context)
        acutPrintf(u"AutoCAD ERROR: %d - %s : %s\n", code, name, context);
    else
        acutPrintf(u"AutoCAD ERROR: %d - %s\n", code, name);
    return status;
}

const ACHAR* GetAcadErrorName(Acad::ErrorStatus status) {
    const ACHAR* name = NameOf(status);
    return name ? name : u"Unknown Error";
}

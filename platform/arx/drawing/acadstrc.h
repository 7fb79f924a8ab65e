// Stand-in for the host API's error statuses: only those that this stand-in returns. eOk,
// eNotImplementedYet, eInvalidInput and eNullEntityPointer carry the host's numbers; the
// numbers of the others are this stand-in's own. OV_ACAD_ERROR_STATUSES lists each once with
// its number, so that a table of their names can be checked against the enumeration.
#pragma once

#define OV_ACAD_ERROR_STATUSES(X)                                                                  \
    X(eOk, 0)                                                                                      \
    X(eNotImplementedYet, 1)                                                                       \
    X(eNotApplicable, 2)                                                                           \
    X(eInvalidInput, 3)                                                                            \
    X(eOutOfMemory, 5)                                                                             \
    X(eKeyNotFound, 7)                                                                             \
    X(eDuplicateKey, 8)                                                                            \
    X(eInvalidKey, 9)                                                                              \
    X(eNullEntityPointer, 20)                                                                      \
    X(eNullObjectId, 55)                                                                           \
    X(eInvalidIndex, 62)                                                                           \
    X(eNotOpenForWrite, 80)                                                                        \
    X(eWasOpenForRead, 81)                                                                         \
    X(eWasOpenForWrite, 82)                                                                        \
    X(eWasNotOpenForWrite, 84)                                                                     \
    X(eWasErased, 86)                                                                              \
    X(ePermanentlyErased, 87)                                                                      \
    X(eNoDatabase, 88)                                                                             \
    X(eAtMaxReaders, 92)                                                                           \
    X(eAlreadyInDb, 100)                                                                           \
    X(eNotOpenForRead, 101)                                                                        \
    X(eCannotScaleNonUniformly, 143)                                                               \
    X(eRegappIdNotFound, 157)                                                                      \
    X(eSelfReference, 158)

namespace Acad {
// Of a fixed type, so that a status of the host that this stand-in does not name is a value too.
enum ErrorStatus : int {
#define OV_ACAD_ERROR_STATUS(name, code) name = code,
    OV_ACAD_ERROR_STATUSES(OV_ACAD_ERROR_STATUS)
#undef OV_ACAD_ERROR_STATUS
};
} // namespace Acad

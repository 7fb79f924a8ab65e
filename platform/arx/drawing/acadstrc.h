// Stand-in for the host API's error statuses: only those that this stand-in returns. eOk,
// eNotImplementedYet, eInvalidInput and eNullEntityPointer carry the host's numbers; the
// numbers of the others are this stand-in's own.
#pragma once

namespace Acad {
enum ErrorStatus {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eOutOfMemory = 5,
    eKeyNotFound = 7,
    eDuplicateKey = 8,
    eInvalidKey = 9,
    eNullEntityPointer = 20,
    eNullObjectId = 55,
    eNoDatabase = 88,
    eWasErased = 86,
    ePermanentlyErased = 87,
    eWasOpenForRead = 81,
    eWasOpenForWrite = 82,
    eWasNotOpenForWrite = 84,
    eNotOpenForWrite = 80,
    eAlreadyInDb = 100,
    eCannotScaleNonUniformly = 143,
    eInvalidIndex = 62,
    eAtMaxReaders = 92,
};
}

// The simulated host's session: the drawing it works on, the applications registered in it and
// the count of result buffers that modules hold, which must be left as a test found it: no
// buffer alive after an operation.
#pragma once

#include "dbmain.h"

#include <memory>
#include <string>

namespace hostcore {

// The session's drawing; the host owns it, and it is the drawing model's working database.
// Replacing it destroys the previous one, and the last point of the point prompts is the
// origin again.
AcDbDatabase* Drawing();
void SetDrawing(std::unique_ptr<AcDbDatabase> drawing);
// Replaces the session's drawing by the host program's sample (dbmodel::MakeSampleDrawing).
void InstallSampleDrawing();

// Registers an application in the session's drawing, for its objects' extended data.
// Refused for an empty name, without a drawing and while "regapp-fails" is on.
enum class Registration { Registered, AlreadyRegistered, Refused };
Registration RegisterApplication(const std::u16string& name);

// Result buffers made for a module (by the API's allocation, by the host or by the drawing's
// extended data) and not yet released: the drawing model counts them (dbmodel.h).
int LiveResultBufferCount();

} // namespace hostcore

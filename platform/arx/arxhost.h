// The simulated host's own side of its API: what a CAD host does without being asked by a
// module, and the seams through which the host program and tests drive and observe it.
//
// - The session's drawing (the working database that acdbHostApplicationServices gives).
// - Counters of open objects and live result buffers, which must be 0 after every operation.
// - Fault switches, by name, for every failure a module handles: while a switch is on, the
//   host call it names fails as the host's would.
#pragma once

#include "dbmain.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arxhost {

enum class Fault {
    NoDatabase,      // workingDatabase() is null
    NoBlockTable,    // getBlockTable fails
    NoModelSpace,    // the block table has no "*Model_Space" to open
    EntityOpen,      // opening an entity fails
    LayerOpen,       // opening a layer record fails
    NullLayerId,     // entities report a null layer id
    RefuseTransform, // entities refuse transformBy
    AppendFails,     // appendAcDbEntity fails
    TransFails,      // acedTrans fails
    NoDocument,      // the document manager has no current document
    NoDrawingView,   // the host has no drawing view
    Count
};

// "no-database", "no-block-table", "no-model-space", "entity-open", "layer-open",
// "null-layer-id", "refuse-transform", "append-fails", "trans-fails", "no-document",
// "no-drawing-view".
const char* FaultName(Fault fault);
bool FaultFromName(const std::string& name, Fault& fault);
void SetFault(Fault fault, bool on);
bool IsFaultOn(Fault fault);
void ClearFaults();

// Objects open now (every open counts until its close), over every database.
int OpenObjectCount();
// Result buffers made by acutNewRb (or by the host for a module) and not yet released.
int LiveResultBufferCount();

// The session's drawing; the host owns it. Replacing it destroys the previous one.
AcDbDatabase* Drawing();
void SetDrawing(std::unique_ptr<AcDbDatabase> drawing);

// ---------------------------------------------------------------------------------------------
// The command line

// One answer of the user: a line of text (without its line end), ESC, or the end of input.
// A source that did something else (ran an action of a script) says Retry: the command line then
// serves what that queued before it asks the source again.
struct Answer {
    enum Kind { Text, Escape, End, Retry };
    Kind kind = End;
    std::u16string text;
};

// Where the user's answers come from (a script, the terminal, a test); asked whenever the queue
// of text sent by modules is empty. Without a source the input has ended.
void SetInputSource(std::function<Answer()> source);
// Where the command line's text goes, as UTF-8; standard output without a sink.
void SetOutputSink(std::function<void(const std::string&)> sink);
// Runs before every answer is taken (the host program lets its windows work there).
void SetIdleHook(std::function<void()> hook);

// Text that a module sends to the command line: served before the user's next answer, one
// answer per line end and one for text after the last line end.
void QueueText(const std::u16string& text);
void QueueEscape();
// Drops what is queued (a module that is unloaded takes its pending text with it).
void ClearQueue();
bool HasQueuedInput();

// The next answer: queued text first, then the input source. Used by the prompts.
Answer NextAnswer();
// Whether an answer is printed after its prompt (a script's are; a terminal shows its own).
void SetEchoInput(bool echo);
// Prints the answer after its prompt and ends the line.
void EchoAnswer(const std::u16string& text);
// Shows a prompt that waits for an answer. When something else is printed while it waits, the
// prompt is shown again on a line of its own before the answer is echoed.
void ShowPrompt(const std::u16string& prompt);
// Prints on the command line. A line end at the start of a line prints nothing, as on the
// host's command line, so prompts that begin with a line end do not leave empty lines.
void Print(const std::u16string& text);

// The prompt loop at "Command: ": each answer runs the command of that name ("Unknown command"
// for a name that is none); ESC and empty answers do nothing. Returns when the input ends.
void RunCommandLoop();
// Runs a command by its global name (with or without the underscore) or its local name; false
// when there is none.
bool RunCommand(const std::u16string& name);

struct CommandInfo {
    std::u16string group;
    std::u16string globalName;
    std::u16string localName;
    int32_t flags;
};
std::vector<CommandInfo> Commands();

// The current user coordinate system: origin, x axis towards xPoint, y axis the part of
// yPoint - origin orthogonal to x (world coordinates). False, and nothing changed, when the
// three points are collinear or coincide.
bool SetUcs(const AcGePoint3d& origin, const AcGePoint3d& xPoint, const AcGePoint3d& yPoint);
void SetWorldUcs();
// User coordinates to world coordinates.
AcGeMatrix3d UcsToWorld();

// True while a command runs (its prompts may be waiting for an answer).
bool IsCommandRunning();

// ---------------------------------------------------------------------------------------------
// Modules

struct Module;

// Loads a module: dlopen (RTLD_NOW | RTLD_LOCAL), binds acrxEntryPoint, acrxGetApiVersion,
// odrxCreateModuleObject and odrxGetAPIVersion, checks that both report the API version
// 2.6.0.1, asks for the module object and sends the init message. On any failure nothing
// stays loaded and the result is null with the reason in `error`.
Module* LoadModule(const std::string& path, std::string& error);
// Sends the unload message and closes the module. While a command runs, the module's code may
// still be on the stack: it is then closed when the command has returned (RunCommandLoop
// closes it, or CloseUnloadedModules). False for a module that is not loaded.
bool UnloadModule(Module* module);
void UnloadAllModules();
void CloseUnloadedModules();
// The loaded modules in load order, and one by its path or file name.
std::vector<Module*> LoadedModules();
Module* FindModule(const std::string& pathOrName);
std::string ModulePath(const Module* module);

// Text of the command line and of the host program: UTF-16 inside, UTF-8 outside (what cannot
// be converted becomes U+FFFD).
std::string ToUtf8(const std::u16string& text);
std::u16string ToUtf16(const std::string& text);

// Used by the stand-in itself.
void CountOpen(int delta);
void CountResultBuffers(int delta);

} // namespace arxhost

// The signals of the host program.
//
// SIGINT, SIGTERM and SIGHUP end the program as they would by default, but first remove the
// temporary file of a save that is being written (savefile.h), so that an interrupted save
// leaves the earlier file whole and nothing beside it. SIGXFSZ is ignored: a write past the
// file-size limit then fails as on a full disk, and the save says so. In an interactive session
// SIGINT is the user's Ctrl-C instead: it is held while the host works (a save always finishes)
// and taken only while the host waits for the terminal (input.h). A signal that the program was
// started with ignored (SIGINT and SIGHUP under nohup or in a background job) stays ignored.
#pragma once

namespace cadsim {

// Installs the handlers on the main thread, before any other thread is started (threads
// inherit the held SIGINT).
void InstallSignalHandlers(bool interactive);

// Waits until the file has input, an end or an error to read; false, with the Ctrl-C taken,
// when the user pressed Ctrl-C first. Outside an interactive session it returns true at once.
bool WaitForInputOrCtrlC(int fd);

} // namespace cadsim

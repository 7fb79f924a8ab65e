// The online version check: once per start of a module, a worker thread asks the version
// server over HTTP/1.0 for "/rovaplankitversion.txt" and, when the version served is greater
// than the module's own, shows the new-version notice (CDlgNewVersion) modally on that thread
// until the user closes it. Nothing waits for the check and nothing depends on it: its
// problems go only to the debug trace (a start line, the reply's body lines, one line per
// exception, an end line).
//
// The server is a setting, so nothing leaves the machine until a deployment names one: the
// current user's registry values "VersionServerHost" (a string, "localhost" when missing),
// "VersionServerPort" (a DWORD, 80 when missing) and "DownloadAddress" (the address the notice
// shows when the reply gives none, "http://localhost/" when missing) under the system's key
// "Software\VARN AG Varnwerk\OVRASCOPE 10", and over them the environment variable
// OV_VERSION_SERVER ("host" or "host:port"). Connecting and every receive wait at most
// kVersionCheckTimeoutMs; the reply is read as VersionReply says.
//
// A module stops its checks before it is unloaded: StopVersionChecks wakes a check that waits
// on the server, closes its notice and waits for its thread within a bound.
#pragma once

#include "afxwin.h"

#include <string>

constexpr DWORD kVersionCheckTimeoutMs = 10000;
constexpr DWORD kVersionCheckStopMs = 3000;

// The module's own version, as the server's is written ("1.0").
const char* ModuleVersion();

struct VersionServer {
    std::string host = "localhost";
    int port = 80;
    std::string defaultAddress = "http://localhost/";
};
// The settings, with `override` in the form of OV_VERSION_SERVER (null or empty: none). A
// missing value keeps its default; false, with the reason in `error`, when a value is no
// setting: of the wrong type, an empty host or one with other than printable ASCII characters
// or blanks, a port that is no number from 1 to 65535, an address that DownloadAddressOf
// refuses.
bool ReadVersionServer(const char* override, VersionServer& server, std::string& error);

// The thread procedure: one check, returning 1. `check` is the stop state that
// StartVersionCheck made for this run, or null for a run that nothing stops (a caller that
// runs it on a thread of its own).
UINT CheckRovaPlankitVersionThread(LPVOID check);
// Starts a check on a thread of its own; false when no thread could be started.
bool StartVersionCheck();
// Stops every check that runs: its connection is shut down, its notice closed, and no notice
// is shown after the stop. Waits for their threads at most `boundMs` in all (calls sent to the
// calling thread still run meanwhile); true when every thread has ended. A thread that has not
// ended stays known, so a later call waits for it again.
bool StopVersionChecks(DWORD boundMs = kVersionCheckStopMs);

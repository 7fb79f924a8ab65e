// The logger family: loggers with a verbosity level, a master logger that
// stamps each message from a text template and hands it to every registered
// logger that wants it, a process-wide queue that keeps messages until a master
// exists, and a debug logger that appends each message to a text file.
//
// OvLog is the single entry point for the rest of the system. Without a master
// (the normal case) it only queues the message and writes it to the debug
// trace. A host program switches the rest on by creating an OvMasterLogger and
// making it the master; no file is written before InstallOvraDebugLogger.
//
// Nothing here is synchronised: the queue and the pointers are process-wide and
// must be used from one thread at a time.
#pragma once

#include "ovlist.h"
#include "ovobject.h"
#include "ovstring.h"

#include <ctime>

// A logger receives a message when the message's level is at most its own.
class OvLogger {
public:
    explicit OvLogger(int level = 3);
    virtual ~OvLogger();

    // Queries whose meaning belongs to derived loggers; the base answers 0.
    virtual int FirstQuery();
    virtual int SecondQuery();
    // Takes one message; the base does nothing and returns 0.
    virtual int Write(int level, const String& text);

    int GetLevel() const { return m_level; }

protected:
    int m_level;
};

// A reference to a logger in the master's list; the logger is not owned.
class OvLoggerRef : public OvListnode {
public:
    explicit OvLoggerRef(OvLogger* logger = nullptr);
    OvLoggerRef(const OvLoggerRef& other);
    ~OvLoggerRef() override;

    OvLogger* GetLogger() const { return m_logger; }

private:
    OvLogger* m_logger;
};

// Stamps each message from its template and passes it on to the registered
// loggers whose level is at least the message's level.
class OvMasterLogger : public OvLogger {
public:
    OvMasterLogger();
    ~OvMasterLogger() override;
    OvMasterLogger(const OvMasterLogger&) = delete;
    OvMasterLogger& operator=(const OvMasterLogger&) = delete;

    // True when any registered logger answers true (all are asked, in order).
    int FirstQuery() override;
    int SecondQuery() override;

    // Expands the template with the text and writes the result to every
    // registered logger whose level is at least `level`, in registration order.
    // 1 when any of them returned non-zero, else 0.
    virtual int Log(int level, const String& text);

    // Appends a reference (duplicates are not checked).
    void Register(OvLogger* logger);
    // Takes out and deletes the first reference to the logger, if there is one.
    void Unregister(OvLogger* logger);

    void SetTemplate(const String& text) { m_template = text; }
    const String& GetTemplate() const { return m_template; }

    // Replaces the placeholders $day, $month, $year, $hour12, $hour24, $minute,
    // $second, $ampm and finally $mesg in `templ` with the local time now and
    // the message text. $mesg comes last, so placeholders inside the message
    // stay as they are.
    static void ExpandTemplate(String& templ, const String& text);
    // The same with a given local time.
    static void ExpandTemplate(String& templ, const String& text, const std::tm& when);

    TOvListHeader<OvLoggerRef>& GetLoggers() { return m_loggers; }

private:
    TOvListHeader<OvLoggerRef> m_loggers;
    String m_template;
};

// Appends every message it receives as one line "level : text" to the debug
// log file. The file's path is a setting; by default it lies where the user
// can write (see GetLogFilePath).
class OvOvraDebugLogger : public OvLogger {
public:
    OvOvraDebugLogger();
    ~OvOvraDebugLogger() override;

    // Opens the file for appending, writes the line, closes it; returns 0.
    // A file that cannot be opened loses the line silently.
    int Write(int level, const String& text) override;

    // Sets the log file's path; an empty path restores the default.
    static void SetLogFilePath(const String& path);
    // The path set, else the default: $OV_LOGFILE when set, else
    // $XDG_STATE_HOME/ovrascope/OvraProtokoll.log, else
    // $HOME/.local/state/ovrascope/OvraProtokoll.log, else OvraProtokoll.log
    // in the temporary directory.
    static String GetLogFilePath();
};

// Holds the process-wide master logger (null unless a host program sets one).
class OvApplicationLogger {
public:
    virtual ~OvApplicationLogger();

    static void SetMasterLogger(OvMasterLogger* logger);
    static OvMasterLogger* GetMasterLogger();

private:
    static OvMasterLogger* s_master;
};

// A queued message: the number is the level, the name the text.
class OvLogString : public OvListnode {
public:
    OvLogString(int level, const String& text);
    OvLogString(const OvLogString& other);
    ~OvLogString() override;

    int GetLevel() const { return static_cast<int>(GetNumber()); }
    const String& GetText() const { return GetName(); }
};

class OvLogQueue : public TOvListHeader<OvLogString> {
public:
    OvLogQueue();
    ~OvLogQueue() override;
    using TOvListHeader<OvLogString>::operator=;

    // Appends a message at the end; true when it was appended.
    bool Add(int level, const String& text);
};

// Queues the message, writes it to the debug trace as plain text and, when a
// master logger is set, passes every queued message to it in order. Returns the
// number of messages still queued (0 after passing them on).
int OvLog(int level, const String& text);

// With a master set and no debug logger installed: creates one, registers it
// and logs "InstallOvraDebugLogger()" at level 4.
void InstallOvraDebugLogger();
// With a master set and a debug logger installed: logs
// "UninstallOvraDebugLogger()" at level 4, unregisters and deletes it.
void UninstallOvraDebugLogger();
bool IsOvraDebugLoggerInstalled();

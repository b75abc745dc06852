#pragma once
#include <functional>

class QObject;

// SIGTERM and SIGINT: a request to end from outside (the session, a service manager, Ctrl+C)
// saves and ends without asking. `requested` runs at once (inside whatever dialog is up), so the
// start-up can stop what it is doing; then every modal dialog and pop-up is ended, and any that
// opens later too, until the main event loop runs with none up; there `terminate` runs the exit
// sequence and the program quits.
void CloseOnTerminateSignals(QObject &owner, std::function<void()> requested, std::function<void()> terminate);

// Called as start-up returns: the first event loop after it is the main one.
void ExitMayRunFromNextLoop(QObject &owner);

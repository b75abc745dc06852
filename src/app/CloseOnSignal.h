#pragma once
#include <functional>

class QObject;

// SIGTERM and SIGINT run `terminate` from the event loop: a request to end from outside (the
// session, a service manager, Ctrl+C) saves and ends without asking.
void CloseOnTerminateSignals(QObject &owner, std::function<void()> terminate);

#pragma once
class QWidget;

// SIGTERM and SIGINT become a close request of the window, so the exit sequence (question,
// saving "Config" and "History") runs as when the user closes it.
void CloseOnTerminateSignals(QWidget &window);

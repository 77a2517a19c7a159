#pragma once
// Shared by the framed-window tests and their main.

#include <QString>

// Why the tests cannot run (no X server with a window manager), empty when they can.
const QString& MotivoSenzaServer();

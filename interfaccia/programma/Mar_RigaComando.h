#pragma once
// The program's command line, for scripts and for exercises prepared in advance: the route or
// the plan of a saved passage written without any window, by the same code as the points window's
// menu items.
//
//   marivo --gpx FILE [SCHEMA]       the GPX route
//   marivo --piano FILE.pdf [SCHEMA] the passage plan
//   marivo --help | --version
//
// SCHEMA is a file of the archive (MARI-001.DAT) or a path to one; the start pair when omitted.
// Exit status 0 when every file asked for is written, 1 otherwise, with the reason on standard
// error (the core's messages, which go there with no dialog installed).

// True when the arguments ask for a run without windows: --gpx, --piano, --help, --version (or
// -h, -?, -v) or any other option of two dashes, which the run will refuse. Looks at the texts
// alone, before the application exists, so that the program can choose the offscreen platform.
bool RigaComandoSenzaFinestre(int argc, char** argv);

// Chooses Qt's offscreen platform, unless QT_QPA_PLATFORM already names one: with it a run
// without windows needs no display (over ssh, in a script).
void ScegliPiattaformaSenzaSchermo();

// The run of the command line of the application that exists (its arguments after Qt has taken
// its own): the exit status. --help and --version print to standard output and end the program
// as QCommandLineParser does, and so does an argument it refuses (status 1).
int EseguiRigaComando();

#pragma once
// The program's state as a whole. Each record lives beside the operations that work on it: the
// schema with its description, edit history and saved flag (nucleo/schema/Schema.h), the
// broken-line record (nucleo/spezzata/Spezzata.h) and its working values
// (nucleo/spezzata/ParametriSpezzata.h), the chart's view and its points
// (nucleo/carta/GeometriaCarta.h, nucleo/carta/PuntiCarta.h). The hooks the windows install are the
// schema observer, the broken-line listener and the summary opener; the tests' file probe
// (nucleo/schema/FileAtomico.h) is removed too.
//
// Start-up and the tests' clean state both call the one reset below, so a record or hook that
// joins the program is added here once and reset by both.

// Every record back to its start value (empty schema with its previous values, states and rule
// marks, empty history and description, SchemaSalvato false, empty broken line and working
// values, the whole-world chart view with no points, no port given to an end), every window hook
// and the file probe removed, with the text last shown by a message emptied. Not touched: the
// environment the program or a test gives (the program and archive directories, the clock) and the
// two modal seams (messages and keypad), whose installers put back what they replaced when they go.
void AzzeraStatoProgramma();

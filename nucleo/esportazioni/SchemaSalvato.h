#pragma once
// A saved passage taken up for an export without a window (the command line): its pair named as
// the user names it, read and solved as the main window reads a pair, and its broken line
// published as the points window publishes it, so that the exports write what the menu items
// would.

#include <string>

#include "nucleo/archivio/FileSchema.h"
#include "nucleo/spezzata/ListaPunti.h"

// The pair a user names: empty, the start pair; a name without a folder (MARI-001.DAT), that
// file in the archive directory; a path, that file. A schema file named MARIVO.DAT pairs with
// PUNTI.DAT beside it and is read as the start pair; any other as NomiFileSchema pairs it.
TNomiFileSchema CoppiaNominata(const std::string& nome);

// Reads the pair (CaricaSchema), solves it and publishes its broken line into `lista`
// (AttivaSpezzata, ListaPunti). False, with the reason told by a message: a file of the pair
// missing ("File non trovato" under its path), a pair that cannot be read ("Errore nella lettura
// del file." under the schema file's path), a passage with nothing to compute (ModuloDisponibile)
// or without a broken line (the activation's messages).
bool LineaSchemaSalvato(const TNomiFileSchema& nomi, TListaPunti& lista);

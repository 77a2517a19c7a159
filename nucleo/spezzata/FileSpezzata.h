#pragma once
// The points file: the broken-line record as the 1164 bytes of its file, little-endian, field by
// field in the order of TSpezzata (four bytes, five doubles, then 70 points of Lat and Lon).

#include <string>
#include <string_view>

#include "nucleo/spezzata/Spezzata.h"

// Exactly DimensioneSpezzata bytes.
std::string CodificaSpezzata(const TSpezzata& spezzata);

// Reads the record from the first DimensioneSpezzata bytes (later bytes are ignored). False, with
// `spezzata` untouched, when there are fewer.
bool DecodificaSpezzata(std::string_view dati, TSpezzata& spezzata);

// A record the program can have written: UltimoPunto and the vertex points after
// PuntiPrimaVertice (up to PuntiPrimaVertice + 2) are indices of the point array. The doubles are
// not judged: a failed application may leave non-finite points or parameters in the record, the
// program saves them as they stand, and every reader of the record checks what it uses.
bool SpezzataAccettabile(const TSpezzata& spezzata);

// The points module's settings: the fields of the first 4 and the next 40 bytes of the block
// (UltimoPunto .. ParametroPratico, LatLim, DtP, DmP, DtSpezzata, MlSpezzata). The module keeps
// them in its one record, so the settings and the block are the same fields; saving and restoring
// copy them with this helper only to keep the two roles visible.
void CopiaImpostazioniSpezzata(const TSpezzata& da, TSpezzata& a);

// The parameters of the methods among them (ParametroImpostato, ParametroPratico, LatLim, DtP,
// DmP): what the defaults of a method replace, put back when the method is not applied.
void CopiaParametriSpezzata(const TSpezzata& da, TSpezzata& a);

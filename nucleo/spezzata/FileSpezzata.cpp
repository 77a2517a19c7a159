/*
 * Moves the broken-line record between memory and its fixed little-endian byte form, and copies
 * chosen groups of its fields. Writing and reading must list the fields in the same order, since
 * the bytes carry no names or tags. Decoding checks only the length; SpezzataAccettabile judges
 * the indices separately.
 */
#include "nucleo/spezzata/FileSpezzata.h"

#include "nucleo/schema/CodificaLE.h"

std::string CodificaSpezzata(const TSpezzata& s) {
    std::string dati;
    // 4 + 5 × 8 + 70 × 16 bytes make 1164.
    dati.reserve(DimensioneSpezzata);
    TScritturaLE w(dati);
    w.U8(s.UltimoPunto);
    w.U8(s.PuntiPrimaVertice);
    w.U8(s.ParametroImpostato);
    w.U8(s.ParametroPratico);
    w.Double(s.LatLim);
    w.Double(s.DtP);
    w.Double(s.DmP);
    w.Double(s.DtSpezzata);
    w.Double(s.MlSpezzata);
    for (const TPunto& p : s.Punti) {
        w.Double(p.Lat);
        w.Double(p.Lon);
    }
    return dati;
}

bool DecodificaSpezzata(std::string_view dati, TSpezzata& spezzata) {
    if (dati.size() < DimensioneSpezzata) return false;
    TLetturaLE r(dati.substr(0, DimensioneSpezzata));
    TSpezzata s;
    s.UltimoPunto = r.U8();
    s.PuntiPrimaVertice = r.U8();
    s.ParametroImpostato = r.U8();
    s.ParametroPratico = r.U8();
    s.LatLim = r.Double();
    s.DtP = r.Double();
    s.DmP = r.Double();
    s.DtSpezzata = r.Double();
    s.MlSpezzata = r.Double();
    for (TPunto& p : s.Punti) {
        p.Lat = r.Double();
        p.Lon = r.Double();
    }
    if (!r.Riuscita() || r.Posizione() != DimensioneSpezzata) return false;
    spezzata = s;
    return true;
}

bool SpezzataAccettabile(const TSpezzata& s) {
    // The sum is done in int, so a byte of 255 gives 257 and is refused rather than wrapping to 1.
    // With 70 points the largest accepted PuntiPrimaVertice is 67.
    return s.UltimoPunto < NumeroPunti && s.PuntiPrimaVertice + 2 < NumeroPunti;
}

void CopiaParametriSpezzata(const TSpezzata& da, TSpezzata& a) {
    a.ParametroImpostato = da.ParametroImpostato;
    a.ParametroPratico = da.ParametroPratico;
    a.LatLim = da.LatLim;
    a.DtP = da.DtP;
    a.DmP = da.DmP;
}

void CopiaImpostazioniSpezzata(const TSpezzata& da, TSpezzata& a) {
    a.UltimoPunto = da.UltimoPunto;
    a.PuntiPrimaVertice = da.PuntiPrimaVertice;
    CopiaParametriSpezzata(da, a);
    a.DtSpezzata = da.DtSpezzata;
    a.MlSpezzata = da.MlSpezzata;
}

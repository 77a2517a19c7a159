/*
 * Carries a keypad value between its number and up to three whole-number fields. RiempiCampi
 * splits the number for display, and VerificaCampi composes the fields into a number again,
 * stopping at the first check that fails and naming the field to correct. FormaTipo and
 * TestoIntervallo supply the captions, spin ranges and range text that go with them. The kind
 * selects both the row of Forme and the branch of each switch, so a new kind needs a row as well
 * as its branches. No routine keeps state between calls.
 */
#include "nucleo/schema/CampiTastierino.h"

#include <cmath>
#include <cstdlib>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/schema/Valori.h"

namespace {

// A row's position is its kind, so the rows must stay in the order of the TTipoValore values. The
// texts are stored untranslated and pass through Tr at each call of FormaTipo; an empty {} makes a
// hidden field.
const std::array<TFormaTipo, NumeroTipiTastierino> Forme = {{
    {N_("Valore di LATITUDINE"),
     {{{N_("Gradi"), 0, 90, 2}, {N_("Primi"), 0, 59, 2}, {N_("Secondi"), 0, 59, 2}}},
     true,
     N_("da 0 a 90 gradi (N o S)")},
    {N_("Valore di LONGITUDINE"),
     {{{N_("Gradi"), 0, 180, 3}, {N_("Primi"), 0, 59, 2}, {N_("Secondi"), 0, 59, 2}}},
     true,
     N_("da 0 a 180 gradi (E o W)")},
    {N_("Valore di TEMPO (ora)"),
     {{{N_("Ore"), 0, 23, 2}, {N_("Minuti"), 0, 59, 2}, {N_("Secondi"), 0, 59, 2}}},
     false,
     N_("dalle 00:00:00 alle 23:59:59")},
    {N_("Valore di DATA"),
     {{{N_("Giorno"), 1, 31, 2}, {N_("Mese"), 1, 12, 2}, {N_("Anno"), 1900, 9999, 4}}},
     false,
     N_("dal 1-1-1900 al 31-12-9999")},
    {N_("Valore di ROTTA"),
     {{{N_("Gradi"), 0, 359, 3}, {N_("Primi"), 0, 59, 2}, {N_("Secondi"), 0, 59, 2}}},
     false,
     N_("da 0 gradi a 359°59'59\"")},
    {N_("Valore di VELOCITA'"),
     {{{N_("Nodi"), 1, 99, 2}, {N_("Decimi"), 0, 9, 2}, {}}},
     false,
     N_("da 1.0 a 99.9 nodi")},
    {N_("Valore di CAMMINO"),
     {{{N_("Miglia"), 1, 10800, 5}, {N_("Decimi"), 0, 9, 2}, {}}},
     false,
     N_("da 1.0 a 10800.0 miglia")},
    {N_("Valore di TEMPO (intervallo)"),
     {{{N_("Ore"), 0, 999, 3}, {N_("Decimi"), 0, 999, 3}, {}}},
     false,
     N_("da 0.1 a 999.999 ore")},
    {N_("Numero di PUNTI"), {{{N_("Punti"), 1, 99, 2}, {}, {}}}, false, N_("da 1 a 99 punti")},
}};

// Saturates instead of casting, so a value too large for a field ends at the 16-bit bound.
std::int16_t Campo(double x) {
    return InteroLimitato<std::int16_t>(x);
}

// Degrees (or hours), minutes and seconds of |valore|, as the fields and the panel show them.
void Sessagesimale(double valore, TRiempimento& r) {
    std::int16_t unita = 0;
    std::int16_t minuti = 0;
    double secondi = 0;
    DividiSessagesimale(valore, unita, minuti, secondi);
    r.Campi = {unita, minuti, Campo(secondi)};
}

// The result holds only a view of the word, so the text passed in must outlive it.
TEsitoVerifica Fallito(std::string_view parola, TFuocoVerifica fuoco, bool zero = false) {
    TEsitoVerifica e;
    e.Parola = parola;
    e.Fuoco = fuoco;
    e.Zero = zero;
    return e;
}

TEsitoVerifica Valido(double valore) {
    TEsitoVerifica e;
    e.Valido = true;
    e.Valore = valore;
    return e;
}

bool Fuori(double v, double minimo, double massimo) {
    return v < minimo || v > massimo;
}

// The order of the checks decides which control gets the focus: degrees, then minutes with
// seconds, then the letter, then the caller's limits and last the zero rule.
TEsitoVerifica VerificaCoordinata(int tipo, const std::array<std::int16_t, 3>& c,
                                  std::string_view lettera, bool zeroConfermato, double minimo,
                                  double massimo) {
    const bool latitudine = tipo == tvLatitudine;
    const int limite = latitudine ? 90 : 180;
    if (c[0] < 0 || c[0] > limite) return Fallito(Tr("GRADI"), fvUno);
    // Minutes and seconds are judged together: 59 and 59 give 59.98 and pass, while 59 and 60 give
    // 60 and fail.
    const double m = c[1] + c[2] / 60.0;
    if (c[1] < 0 || c[2] < 0 || m >= 60) return Fallito(Tr("PRIMI"), fvDue);
    double v = c[0] + m / 60;
    // The sign goes on before the limits are tested, because Minimo and Massimo are signed: 45
    // degrees 30 minutes with S is compared as −45.5.
    if (lettera == (latitudine ? "S" : "W")) v = -v;
    const bool letteraValida =
        latitudine ? (lettera == "N" || lettera == "S") : (lettera == "E" || lettera == "W");
    // Zero lies in neither hemisphere, so it alone passes without a letter.
    if (v != 0 && !letteraValida) return Fallito(Tr("SEGNO"), fvSegno);
    // 90 degrees 30 minutes gets through the field checks and becomes 90.5; only these limits can
    // refuse it.
    if (Fuori(v, minimo, massimo)) return Fallito(Tr("VALORE"), fvUno);
    // Comes after the limits, so a zero outside them is reported as an ordinary range failure,
    // without the Zero mark.
    if (v == 0 && !zeroConfermato) return Fallito(Tr("VALORE"), fvUno, true);
    return Valido(v);
}

bool GiornoAmmesso(int giorno, int mese, int anno) {
    if (mese == 2 && giorno > 29) return false;
    if (mese == 2 && giorno == 29 && anno % 4 != 0) return false;
    if (giorno == 31 && (mese == 4 || mese == 6 || mese == 9 || mese == 11)) return false;
    // Every fourth year passes the test above; 1900, 2100 … have no 29 February all the same.
    return DataEsistente(anno, mese, giorno);
}

}  // namespace

TFormaTipo FormaTipo(int tipo) {
    // An unknown kind falls back to row 0, which keeps the index inside the table. The row is
    // copied, so translating it leaves Forme unchanged for the next call.
    TFormaTipo forma = Forme[static_cast<std::size_t>(TipoTastierino(tipo) ? tipo : 0)];
    // The table's texts are literals, so each view ends where its text does.
    forma.Titolo = Tr(forma.Titolo.data());
    // A hidden field's view has a null data pointer, so it must not reach Tr.
    for (TCampo& campo : forma.Campi)
        if (campo.Visibile()) campo.Didascalia = Tr(campo.Didascalia.data());
    forma.IntervalloNormale = Tr(forma.IntervalloNormale.data());
    return forma;
}

std::string TestoIntervallo(int tipo, double Riferimento, double Minimo, double Massimo) {
    const std::string normale(FormaTipo(tipo).IntervalloNormale);
    if (Riferimento == 0) return normale;
    switch (tipo) {
        case tvLatitudine:
        case tvLongitudine: {
            // The hemisphere comes from the sign of Riferimento, and the limits are printed as
            // magnitudes because the letter already tells the side.
            const bool positivo = Riferimento > 0;
            const char* emisfero =
                tipo == tvLatitudine ? (positivo ? "N" : "S") : (positivo ? "E" : "W");
            return Componi(Tr("da %s a %s gradi (%s)"),
                           {FormattaNumero(std::fabs(Minimo), "#0"),
                            FormattaNumero(std::fabs(Massimo), "#0"), emisfero});
        }
        case tvCammino:
            return Componi(Tr("da %s a %s miglia"),
                           {FormattaValore(tvCammino, Minimo, svInserito),
                            FormattaValore(tvCammino, Massimo, svInserito)});
        case tvIntervallo:
            return Componi(Tr("da %s a %s ore"),
                           {FormattaValore(tvIntervallo, Minimo, svInserito),
                            FormattaValore(tvIntervallo, Massimo, svInserito)});
        case tvPunti:
            return Componi(Tr("da %s a %s"),
                           {FormattaNumero(Minimo, "#"), FormattaNumero(Massimo, "#")});
        default:
            return normale;
    }
}

TRiempimento RiempiCampi(int tipo, double valore) {
    TRiempimento r;
    switch (tipo) {
        case tvLatitudine:
        case tvLongitudine:
        case tvRotta: {
            Sessagesimale(valore, r);
            // The panel is built from the fields after rounding and carrying, so both show the
            // same figures.
            r.Pannello = FormattaNumero(r.Campi[0], "0") + "° " + FormattaNumero(r.Campi[1], "00") +
                         "' " + FormattaNumero(r.Campi[2], "00") + "\"";
            // The split drops the sign, so the letter has to restore it. Exactly zero leaves the
            // letter empty, and a course gets none because neither branch below takes its kind.
            const int segno = Segno(valore);
            if (tipo == tvLatitudine && segno != 0) {
                r.Lettera = segno > 0 ? 'N' : 'S';
                r.Pannello += std::string(" ") + (segno > 0 ? Tr("Nord") : Tr("Sud"));
            } else if (tipo == tvLongitudine && segno != 0) {
                r.Lettera = segno > 0 ? 'E' : 'W';
                r.Pannello += std::string(" ") + (segno > 0 ? Tr("Est") : Tr("Ovest"));
            }
            break;
        }
        case tvOra:
            Sessagesimale(valore, r);
            r.Pannello = FormattaNumero(r.Campi[0], "00") + ":" + FormattaNumero(r.Campi[1], "00") +
                         ":" + FormattaNumero(r.Campi[2], "00");
            break;
        case tvData: {
            TDataCalendario data;
            DataDaGiorno(valore, data);
            r.Campi = {Campo(data.Giorno), Campo(data.Mese), Campo(static_cast<double>(data.Anno))};
            r.Pannello = FormattaNumero(data.Giorno, "00") + "-" + FormattaNumero(data.Mese, "00") +
                         "-" + FormattaNumero(static_cast<double>(data.Anno), "0");
            break;
        }
        case tvVelocita:
        case tvCammino:
        case tvIntervallo:
        case tvPunti: {
            // The index is the distance from tvVelocita, so these four kinds must keep consecutive
            // values in this order; otherwise a wrong pattern is used or the array is read out of
            // bounds.
            static constexpr std::string_view schemi[] = {"00.0", "00000.0", "000.000", "00"};
            const std::string testo = FormattaNumero(valore, schemi[tipo - tvVelocita]);
            const std::size_t punto = testo.find('.');
            // Without a point, punto is npos and substr takes the whole text, as for a count of
            // points.
            const std::string_view intero = std::string_view(testo).substr(0, punto);
            // If the whole part can't be read as a number, the field starts at the lowest value of
            // its spin range.
            const std::int16_t minimo = FormaTipo(tipo).Campi[0].Minimo;
            r.Campi[0] = InteroDaTesto(intero, minimo);
            if (punto != std::string::npos) {
                r.Campi[1] = InteroDaTesto(std::string_view(testo).substr(punto + 1), 0);
            }
            // Leading zeros are cut, so "07.5" shows as "7.5". For a text of zeros alone the
            // search gives npos, and min brings it down to the length, since substr throws for a
            // start beyond the end.
            r.Pannello = testo.substr(std::min(testo.find_first_not_of('0'), testo.size()));
            break;
        }
        default:
            // Any other kind returns zero fields with an empty letter and panel.
            break;
    }
    return r;
}

// Minimo and Massimo count only for latitude, longitude, distance, interval and points; time,
// date, course and speed are held to the fixed limits written here.
TEsitoVerifica VerificaCampi(int tipo, const std::array<std::int16_t, 3>& c,
                             std::string_view lettera, bool zeroConfermato, double Minimo,
                             double Massimo) {
    switch (tipo) {
        case tvLatitudine:
        case tvLongitudine:
            return VerificaCoordinata(tipo, c, lettera, zeroConfermato, Minimo, Massimo);
        case tvOra: {
            if (c[0] < 0 || c[0] > 23) return Fallito(Tr("ORE"), fvUno);
            if (c[1] < 0 || c[1] > 59) return Fallito(Tr("MINUTI"), fvDue);
            if (c[2] < 0 || c[2] > 59) return Fallito(Tr("SECONDI"), fvTre);
            const double v = c[0] + c[1] / 60.0 + c[2] / 3600.0;
            if (v == 0 && !zeroConfermato) return Fallito(Tr("VALORE"), fvUno, true);
            return Valido(v);
        }
        case tvData: {
            if (c[0] < 1 || c[0] > 31) return Fallito(Tr("GIORNO"), fvUno);
            if (c[1] < 1 || c[1] > 12) return Fallito(Tr("MESE"), fvDue);
            if (c[2] < 1900) return Fallito(Tr("ANNO"), fvTre);
            // Each part is in range by now, but the combination may still not exist, such as 31
            // April; the focus then goes to the day.
            if (!GiornoAmmesso(c[0], c[1], c[2])) return Fallito(Tr("VALORE"), fvUno);
            return Valido(static_cast<double>(GiornoDaData(c[2], c[1], c[0])));
        }
        case tvRotta: {
            // 360 is let through although the spin range ends at 359, and the test on v below then
            // refuses anything past it, such as 360 degrees and 1 second.
            if (c[0] < 0 || c[0] > 360) return Fallito(Tr("GRADI"), fvUno);
            const double m = c[1] + c[2] / 60.0;
            if (c[1] < 0 || c[2] < 0 || m >= 60) return Fallito(Tr("PRIMI"), fvDue);
            const double v = c[0] + m / 60;
            if (v > 360) return Fallito(Tr("VALORE"), fvUno);
            if (v == 0 && !zeroConfermato) return Fallito(Tr("VALORE"), fvUno, true);
            return Valido(v);
        }
        case tvVelocita: {
            // The second field counts tenths and may exceed 9: 12 and 15 give 13.5.
            const double v = c[0] + c[1] / 10.0;
            if (v < 1.0) return Fallito(Tr("VALORE"), fvUno);
            return Valido(v);
        }
        case tvCammino: {
            const double v = c[0] + c[1] / 10.0;
            if (Fuori(v, Minimo, Massimo)) return Fallito(Tr("VALORE"), fvUno);
            return Valido(v);
        }
        case tvIntervallo: {
            // The decimals read as typed: 5 is 0.5, 25 is 0.25, 250 is 0.250.
            const int f = c[1];
            const double decimi = f > 99 ? f / 1000.0 : f >= 10 ? f / 100.0 : f / 10.0;
            const double v = c[0] + decimi;
            if (Fuori(v, Minimo, Massimo)) return Fallito(Tr("VALORE"), fvUno);
            return Valido(v);
        }
        case tvPunti: {
            const double v = c[0];
            if (Fuori(v, Minimo, Massimo)) return Fallito(Tr("VALORE"), fvUno);
            return Valido(v);
        }
        default:
            return Fallito(Tr("VALORE"), fvUno);
    }
}

std::string LetteraOpposta(int tipo, std::string_view lettera) {
    if (tipo == tvLatitudine) return lettera == "N" ? "S" : "N";
    if (tipo == tvLongitudine) return lettera == "E" ? "W" : "E";
    return std::string(lettera);
}

bool ValoreCambiato(bool Nuovo, double vecchio, double nuovo) {
    if (Nuovo || !std::isfinite(vecchio)) return true;
    // The tolerance absorbs floating-point noise from splitting and composing, yet lies far below
    // one second, which is about 0.000278 of a degree or hour.
    return std::fabs(nuovo - vecchio) >= 0.000001;
}

std::int16_t InteroDaTesto(std::string_view testo, std::int16_t seNonValido) {
    std::size_t i = 0;
    bool negativo = false;
    if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) {
        negativo = testo[i] == '-';
        ++i;
    }
    // Covers an empty text and a sign with no digits after it.
    if (i == testo.size()) return seNonValido;
    double valore = 0;  // grows past the 16-bit range without overflow, then saturates
    for (; i < testo.size(); ++i) {
        if (testo[i] < '0' || testo[i] > '9') return seNonValido;
        // Once the value reaches a million it stops growing, but the loop goes on so that a later
        // character that is no digit still refuses the text.
        if (valore < 1e6) valore = valore * 10 + (testo[i] - '0');
    }
    return InteroLimitato<std::int16_t>(negativo ? -valore : valore);
}

/*
 * Turns values into text in three forms: the compact one of a value passed in, and a decimal and a
 * derived one read from the schema by group and element. The kind selects the pattern in each.
 * Values too large to format are replaced by a fixed text before a pattern is applied, except for
 * dates and times, whose formatters report it themselves in the derived form. The compact form
 * goes through a length cut and a decimal point replacement, in that order.
 */
#include "nucleo/schema/Valori.h"

#include <cmath>
#include <cstdint>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Metodi.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

constexpr std::string_view PatternTempo = "hh\"h\"nn\"m\"ss\"s\"";

// A NaN fails the comparison and so counts as not representable.
bool Rappresentabile(double x) {
    return std::fabs(x) < LimiteFormato;
}

std::string NonRappresentabile() {
    return std::string(TestoNonRappresentabile);
}

// Degrees and minutes to one decimal; a value whose minutes show as 60.0 is the next degree.
std::string GradiPrimi(double assoluto, std::string_view patternGradi) {
    double gradi = Tronca(assoluto);
    double primi = (assoluto - gradi) * 60;
    // The test uses the rounded minutes, as they will be shown. For 45.9995 the minutes are 59.97,
    // which would print as 60.0, so the result is 46 degrees and 0 minutes.
    if (ArrotondaDecimale(primi, 1) >= 60) {
        gradi += 1;
        primi = 0;
    }
    return FormattaNumero(gradi, patternGradi) + FormattaNumero(primi, "00\"'\".0");
}

// At most `massimo` UTF-8 characters, never cutting one in the middle.
std::string TroncaCaratteri(std::string testo, std::size_t massimo) {
    std::size_t caratteri = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const auto byte = static_cast<unsigned char>(testo[i]);
        // Only the first byte of a character is counted, so the cut falls where a new character
        // begins. A degree sign takes two bytes but counts once.
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        if (caratteri == massimo) {
            testo.resize(i);
            break;
        }
        ++caratteri;
    }
    return testo;
}

bool TipoNoto(int tipo) {
    return (tipo >= tvLatitudine && tipo <= tvIntervallo);
}

std::string TestoValore(int tipo, double valore) {
    // The sign is dropped from the number and survives only as the hemisphere letter.
    const double v = std::fabs(valore);
    const int segno = Segno(valore);
    if (!TipoNoto(tipo) && tipo != tvMetodo) return {};
    if (!Rappresentabile(v)) return NonRappresentabile();
    switch (tipo) {
        case tvLatitudine:
            // Zero has no hemisphere, so spaces stand in for the minutes and the letter.
            if (v == 0) return " 0°      ";
            return GradiPrimi(v, "#0\"°\"") + FormattaNumero(segno, "\"N\";\"S\"; ");
        case tvLongitudine:
            if (v == 0) return "  0°      ";
            return GradiPrimi(v, "##0\"°\"") + FormattaNumero(segno, "\"E\";\"W\"; ");
        case tvOra:
            // Hours are divided by 24 because the formatter takes a date-time in days.
            return FormattaDataOra(v / 24, "hh\":\"nn\":\"ss");
        case tvData:
            return FormattaDataOra(v, "dd\"-\"mm\"-\"yyyy");
        case tvRotta:
            if (v == 0) return "  0°     ";
            return GradiPrimi(v, "##0\"°\"");
        case tvVelocita:
            return FormattaNumero(v, "#0.#");
        case tvCammino:
            return FormattaNumero(v, "####0.#");
        case tvIntervallo:
            return FormattaNumero(v, "##0.###");
        case tvMetodo: {
            // Uses the signed value, not v: a method of −1 must be refused, not read as 1.
            const double indice = Tronca(valore);
            if (!(indice >= 0 && indice < NumeroMetodi)) return NonRappresentabile();
            return Tr(NomiMetodi[static_cast<std::size_t>(indice)]);
        }
        default:
            return {};
    }
}

// The value of a schema element; false for a pair outside the schema.
bool ValoreElemento(int gruppo, int elemento, double& x) {
    if (!ElementoValido(gruppo, elemento)) return false;
    x = Schema().Valori[gruppo][elemento];
    return true;
}

std::string Rotta(double c, int stato) {
    return FormattaValore(tvRotta, c, stato);
}

std::string RottaQuadrantale(double c, int elemento, int stato) {
    // The rhumb-line course is given from the nearer pole, at most 90 degrees, while the
    // great-circle initial course is given from north, up to 180. So 225 reads as south 45 west
    // for the first and north 135 west for the second. The state goes along so that an empty
    // course keeps its blank text.
    if (elemento == 0) {
        if (c > 270) return Componi(Tr("Nord %s Ovest"), {Rotta(360 - c, stato)});
        if (c > 180) return Componi(Tr("Sud %s Ovest"), {Rotta(c - 180, stato)});
        if (c > 90) return Componi(Tr("Sud %s Est"), {Rotta(180 - c, stato)});
        return Componi(Tr("Nord %s Est"), {Rotta(c, stato)});
    }
    if (c > 180) return Componi(Tr("Nord %s Ovest"), {Rotta(360 - c, stato)});
    return Componi(Tr("Nord %s Est"), {Rotta(c, stato)});
}

std::string GiornoGiuliano(int gruppo) {
    // The local date and time are read even when the element asked for is a Greenwich one. A route
    // group falls back on the departure.
    const double data = Valore(Estremo(gruppo).DataF);
    const double ore = Valore(Estremo(gruppo).OraF);
    TDataCalendario calendario;
    // A date of 0 fails the lower bound, and so does a NaN, since the test is negated.
    if (!(data >= 1 && data <= static_cast<double>(GiornoDaData(9999, 12, 31))) ||
        !DataDaGiorno(data, calendario))
        return Componi(Tr("Data giuliana: %s"), {NonRappresentabile()});
    // The years are 1..9999 here, well inside an int.
    const double mjd = GiornoGiulianoModificato(static_cast<int>(calendario.Anno), calendario.Mese,
                                                calendario.Giorno, ore);
    // 51544.5 and 2451545.0 are the same instant, noon of 1 January 2000, in the modified and the
    // full Julian count.
    return Componi(Tr("Data giuliana: %s"), {FormattaNumero(mjd - 51544.5 + 2451545.0, "0.00000")});
}

std::string GiorniOre(double ore) {
    const std::string tempo = FormattaDataOra(ore / 24, PatternTempo);
    if (tempo == TestoNonRappresentabile) return NonRappresentabile();
    double giorni = 0;
    double resto = 0;
    // The days come from the same split to the millisecond as other date-times, so noise cannot
    // leave them one short beside a time of 00h. 50 hours give 2 days and 02h00m00s.
    DividiDataOra(ore / 24, giorni, resto);
    return Componi(Tr("%s giorni %s"), {FormattaNumero(giorni, "##;;0"), tempo});
}

}  // namespace

std::string_view TestoVuoto(int tipo) {
    if (tipo < 0 || tipo >= static_cast<int>(TestiVuoti.size())) return {};
    return TestiVuoti[static_cast<std::size_t>(tipo)];
}

std::string FormattaValore(int tipo, double valore, int stato) {
    // The method is exempt: its name is shown even when its state is empty.
    if (stato == svVuoto && tipo != tvMetodo) return std::string(TestoVuoto(tipo));
    if (tipo == tvOra || tipo == tvData) return TestoValore(tipo, valore);
    // The cut counts characters, not bytes. Times and dates returned above skip both steps.
    return PuntoDecimale(TroncaCaratteri(TestoValore(tipo, valore), LunghezzaMassimaValore));
}

// The state is not consulted, so an empty element is formatted from whatever number its cell
// holds. Unlike the compact form, the sign is kept.
std::string FormatoDecimale(int tipo, int gruppo, int elemento) {
    double x = 0;
    if (!ValoreElemento(gruppo, elemento, x)) return {};
    if (!TipoNoto(tipo)) return {};
    if (!Rappresentabile(x)) return NonRappresentabile();
    switch (tipo) {
        case tvLatitudine:
        case tvLongitudine:
        case tvRotta: {
            return FormattaNumero(x, "0.0####") + " (" + GradiPrimiSecondi(x) + ")";
        }
        // The zero sections keep a number in the text where "#" alone would leave none.
        case tvOra:
            return Componi(Tr("%s ore"), {FormattaNumero(x, "#.#####;;0")});
        case tvData:
            return FormattaDataOra(x, "dddddd");
        case tvVelocita:
            return Componi(Tr("%s nodi"), {FormattaNumero(x, "#.#####;;0")});
        case tvCammino:
            return Componi(Tr("%s miglia"), {FormattaNumero(x, "#.#####;;0")});
        default:
            return Componi(Tr("%s ore"), {FormattaNumero(x, "#.#####;;0")});
    }
}

// Gives the value in another unit or reckoning. Only the course passes its state on; the other
// kinds format the stored number even when the element is empty.
std::string FormatoDerivato(int tipo, int gruppo, int elemento) {
    double x = 0;
    if (!ValoreElemento(gruppo, elemento, x) || !TipoNoto(tipo)) return {};
    // The Julian day reads the group's date and time, not x.
    if (tipo != tvOra && tipo != tvData && !Rappresentabile(x)) return NonRappresentabile();
    switch (tipo) {
        case tvLatitudine:
            return Componi(Tr("%s primi di latitudine crescente"),
                           {FormattaNumero(LatitudineCrescente(x), "#.###;;\"zero\"")});
        case tvLongitudine:
            return LongitudineInTempo(x);
        case tvOra:
        case tvData:
            return GiornoGiuliano(gruppo);
        case tvRotta:
            return RottaQuadrantale(x, elemento, Schema().Stati[gruppo][elemento]);
        case tvVelocita:
            // A knot is 1.852 km/h, and 1.9438445 knots make one metre per second: 10 knots give
            // 18.52 km/h and about 5.144 m/s.
            return FormattaNumero(x * 1.852, "#.#####;;0") + " km/h; " +
                   FormattaNumero(x / 1.9438445, "#.#######;;0") + " m/s";
        case tvCammino:
            return FormattaNumero(x * 1.852, "#.#####;;0") + " km";
        default:
            return GiorniOre(x);
    }
}

std::string GradiPrimiSecondi(double angolo) {
    std::int16_t gradi = 0;
    std::int16_t primi = 0;
    double secondi = 0;
    DividiSessagesimale(angolo, gradi, primi, secondi);
    return FormattaNumero(gradi, "0\"° \"") + FormattaNumero(primi, "00\"' \"") +
           FormattaNumero(secondi, "00") + "\"";
}

std::string LongitudineInTempo(double longitudine) {
    // A full turn of 360 degrees is one day, so the quotient is already a fraction of a day: 20
    // degrees give 01h20m00s. East and west read the same.
    return FormattaDataOra(std::fabs(longitudine / 360), PatternTempo);
}

std::string PuntoDecimale(std::string testo) {
    // Replaces only the first comma, which is enough for a number with one decimal separator; text
    // without a comma comes back unchanged.
    const std::size_t virgola = testo.find(',');
    if (virgola != std::string::npos) testo[virgola] = '.';
    return testo;
}

/*
 * Turns the schema's rhumb-line figures and the shared broken-line record into display texts, then
 * into lines ready to copy. AggiornaRiepilogo tests RiepilogoValido before it lets
 * CompilaRiepilogo overwrite the caller's texts, while a direct call to CompilaRiepilogo skips
 * that test. RigheRiepilogo reads only the texts it is given, so they must be filled first or the
 * lines carry their initial captions.
 */
#include "nucleo/spezzata/RiepilogoSpezzata.h"

#include <cmath>
#include <cstdint>

#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/Spezzata.h"

std::string TestoTempoRiepilogo(double ore) {
    const double x = std::fabs(ore);
    // The magnitude is split and the sign put back as text, so days and clock time both come from
    // a non-negative value: 50 hours is 50 / 24 = 2.083 days, giving 2d and 02h00m00s.
    double giorni = 0;
    double resto = 0;
    DividiDataOra(x / 24, giorni, resto);
    const std::string segno = ore < 0 ? "-" : "";
    return segno + FormattaValore(tvIntervallo, x, svCalcolato) + " = " + segno +
           FormattaNumero(giorni, "#0") + "d " + FormattaDataOra(x / 24, "hh\"h\"nn\"m\"ss\"s\"");
}

bool RiepilogoValido() {
    const double ml = Spezzata().MlSpezzata;
    // Both comparisons are strict. With mo 3000 and ml 3100, a broken line of 3050 passes, but
    // 3100 fails because it saves nothing; a NaN fails too.
    return Valore(elMo) < ml && ml < Valore(elMl);
}

void CompilaRiepilogo(TTestiRiepilogo& t) {
    const TSpezzata& sp = Spezzata();
    const double ml = Valore(elMl);
    const double dt = Valore(elDt);
    const auto cammino = [](double x) { return FormattaValore(tvCammino, x, svCalcolato); };
    t.L_Ml = cammino(ml);
    t.L_Dt = TestoTempoRiepilogo(dt);
    t.S_Ml = cammino(sp.MlSpezzata);
    t.S_Dt = TestoTempoRiepilogo(sp.DtSpezzata);
    // Rhumb line minus broken line, so a saving is positive: 3100 - 3050 gives 50. Without the
    // validity test it can be negative.
    t.R_Ml = cammino(ml - sp.MlSpezzata);
    t.R_Dt = TestoTempoRiepilogo(dt - sp.DtSpezzata);
    const double metodo = Valore(elMetodo);
    // The negated test sends a NaN method to this branch as well as the methods below mtPratico.
    if (!(metodo >= static_cast<double>(mtPratico))) {
        t.PtCr = Tr("Punti");
        t.Lab_NrPt = Tr("Numero");
        t.Lab_DLonP = Tr("Diff.za di longitudine");
        // Any value other than 1, including the initial 0, puts the asterisk on the longitude
        // difference.
        if (sp.ParametroImpostato == 1) {
            t.Lab_NrPt = "*" + t.Lab_NrPt;
        } else {
            t.Lab_DLonP = "*" + t.Lab_DLonP;
        }
        // The state byte of element 5 of group 2 is NrPt as a raw count.
        t.Val_NrPt = std::to_string(static_cast<std::uint8_t>(Stato(elDLonPNrPt)));
        t.Val_DLonP = FormattaValore(tvLongitudine, Valore(elDLonPNrPt), svCalcolato);
    } else {
        t.PtCr = Tr("Cambio rotta");
        t.Lab_NrPt = Tr("Cammino");
        t.Lab_DLonP = Tr("Tempo");
        if (sp.ParametroPratico == 1) {
            t.Lab_NrPt += " *";
        } else {
            t.Lab_DLonP += " *";
        }
        t.Val_NrPt = Componi(Tr("%s miglia"), {cammino(sp.DmP)});
        t.Val_DLonP = Componi(Tr("%s ore"), {FormattaValore(tvIntervallo, sp.DtP, svCalcolato)});
    }
}

bool AggiornaRiepilogo(TTestiRiepilogo& testi) {
    if (!RiepilogoValido()) return false;
    CompilaRiepilogo(testi);
    return true;
}

std::vector<std::string> RigheRiepilogo(const TTestiRiepilogo& t) {
    const auto riga = [](const char* nome, const std::string& ml, const std::string& dt) {
        // Traduttori: a line of the summary: its name, the distance, then the time.
        return std::string("\t").append(
            Componi(Tr("%s %s (mg); \t%s (ore = d  h m s)"), {nome, ml, dt}));
    };
    return {Tr("RIEPILOGO DELLA SPEZZATA:"),
            riga(Tr("Lossodromia"), t.L_Ml, t.L_Dt),
            riga(Tr("Spezzata"), t.S_Ml, t.S_Dt),
            riga(Tr("Risparmi"), t.R_Ml, t.R_Dt),
            "\t" + t.PtCr,
            "\t\t" + t.Lab_NrPt + " = " + t.Val_NrPt,
            "\t\t" + t.Lab_DLonP + " = " + t.Val_DLonP,
            "_______",
            std::string("* ") + Tr("Valore impostato")};
}

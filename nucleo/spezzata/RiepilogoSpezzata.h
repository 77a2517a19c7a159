#pragma once
// The broken-line summary: the rhumb line against the broken line (distances, times, savings) and
// the parameters of the method in force, the one that was set marked with an asterisk. The summary
// dialog shows these texts in its labels and copies them as nine lines; the passage plan prints
// the same lines.

#include <string>
#include <vector>

#include "nucleo/schema/Lingua.h"

// The texts of the summary's labels; at first the captions the dialog is created with.
struct TTestiRiepilogo {
    std::string L_Ml = "err";  // rhumb line: distance, time
    std::string L_Dt = "err";
    std::string S_Ml = "err";  // broken line
    std::string S_Dt = "err";
    std::string R_Ml = "err";  // savings
    std::string R_Dt = "err";
    std::string PtCr = Tr("Punti");  // heading of the parameters
    std::string Lab_NrPt = Tr("Numero");
    std::string Val_NrPt = "err";
    std::string Lab_DLonP = Tr("Differenza di longitudine");
    std::string Val_DLonP = "err";
};

// A number of hours as the summary writes it: the interval as the labels write one, " = ", the
// whole days, "d " and the time of day left, "36.5 = 1d 12h30m00s". Days and time are split
// together (47.9999999 hours is 2d 00h00m00s). A negative time is written as its magnitude with
// a minus before each number: "-2.25 = -0d 02h15m00s".
std::string TestoTempoRiepilogo(double ore);

// The broken line lies strictly between the great circle and the rhumb line (mo < MlSpezzata <
// ml): the dialog fills its labels only then.
bool RiepilogoValido();

// Fills every text from the schema (ml, Dt, Metodo, element 5 of group 2) and the points record
// (MlSpezzata, DtSpezzata, ParametroImpostato, ParametroPratico, DmP, DtP), whatever
// RiepilogoValido says. Methods 1..3: "Punti", "Numero" and "Diff.za di longitudine", the one
// set with a leading "*"; method 4: "Cambio rotta", "Cammino" and "Tempo", the one set followed by
// " *", the values in miles and hours.
void CompilaRiepilogo(TTestiRiepilogo& testi);

// As the dialog does on showing: CompilaRiepilogo when RiepilogoValido, otherwise the texts stay
// as they were. True when filled.
bool AggiornaRiepilogo(TTestiRiepilogo& testi);

// The nine lines of the copy ("RIEPILOGO DELLA SPEZZATA:" … "* Valore impostato"), tabs as
// indents, no line ends.
std::vector<std::string> RigheRiepilogo(const TTestiRiepilogo& testi);

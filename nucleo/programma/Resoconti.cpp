#include "nucleo/programma/Resoconti.h"

#include <cmath>
#include <utility>
#include <vector>

#include "nucleo/programma/Cartelle.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"

namespace {

TApriRiepilogo apriRiepilogo;

constexpr const char* Didascalie[NumeroGruppi][NumeroElementi] = {
    // Traduttori: the short captions of the schema: latitude, longitude, zone time (tf), its date
    // (del), Greenwich time (Tm), its date.
    {N_("Lat"), N_("Lon"), N_("tf"), N_("del"), N_("Tm"), N_("del")},
    // Traduttori: course (Rv), propulsive speed (Vp), initial great-circle course (Ri), the vertex
    // V1's latitude and longitude, the method of the broken line.
    {N_("Rv"), N_("Vp"), N_("Ri"), N_("Lat"), N_("Lon"), N_("Metodo")},
    // Traduttori: rhumb-line distance (ml), time interval (Dt), great-circle distance (mo), the
    // vertex V2's latitude and longitude.
    {N_("ml"), N_("Dt"), N_("mo"), N_("Lat"), N_("Lon"), ""},
    {N_("Lat"), N_("Lon"), N_("tf"), N_("del"), N_("Tm"), N_("del")},
};

constexpr const char* MarcaInserito = " \u00B9";  // the superscript one

// The label text of an element.
std::string TestoEtichetta(TElemento x) {
    return FormattaValore(TipoElemento(x.Gruppo, x.Elemento), Valore(x), Stato(x));
}

// The decimal text of an element; an empty one shows its kind's empty-value text instead, as every
// line of the report does for an empty element.
std::string TestoDecimale(TElemento x) {
    if (!Noto(Stato(x))) return TestoEtichetta(x);
    return FormatoDecimale(TipoElemento(x.Gruppo, x.Elemento), x.Gruppo, x.Elemento);
}

// What follows a value: its derived text when the group is copied with its formats, then the
// entered mark. An empty element has no derived text to give (it would describe a zero that is not
// a value).
std::string Suffisso(TElemento x, TCopiaGruppo copia) {
    std::string s;
    if (copia == cgFormati && Noto(Stato(x))) {
        s += " (" + FormatoDerivato(TipoElemento(x.Gruppo, x.Elemento), x.Gruppo, x.Elemento) + ")";
    }
    if (Inserito(Stato(x))) s += MarcaInserito;
    return s;
}

// One line: the element's caption, " = ", its text and what follows it.
void RigaValore(std::vector<std::string>& righe, const std::string& rientro,
                const std::string& valore, TElemento x, TCopiaGruppo copia) {
    righe.push_back(rientro + Tr(Didascalie[x.Gruppo][x.Elemento]) + " = " + valore +
                    Suffisso(x, copia));
}

void RigheEstremo(std::vector<std::string>& righe, const char* intestazione, int g,
                  TCopiaGruppo copia) {
    righe.emplace_back(Tr(intestazione));
    for (int e = 0; e < NumeroElementi; ++e) {
        RigaValore(righe, "\t", TestoEtichetta({g, e}), {g, e}, copia);
    }
}

void Percorso(std::vector<std::string>& righe, TCopiaGruppo copia, bool comeNelloSchema) {
    const auto decimale = [comeNelloSchema](TElemento x) {
        return comeNelloSchema ? TestoEtichetta(x) : TestoDecimale(x);
    };
    righe.emplace_back(Tr("PERCORSO:"));
    righe.emplace_back(Tr("Lossodromia"));
    RigaValore(righe, "\t", TestoEtichetta(elRv), elRv, copia);
    RigaValore(righe, "\t", decimale(elVp), elVp, copia);
    RigaValore(righe, "\t", decimale(elMl), elMl, copia);
    RigaValore(righe, "\t", decimale(elDt), elDt, copia);
    righe.emplace_back(Tr("Ortodromia"));
    RigaValore(righe, "\t", TestoEtichetta(elRi), elRi, copia);
    RigaValore(righe, "\t", decimale(elMo), elMo, copia);
    for (const auto& [intestazione, lat, lon] :
         {std::tuple{"\tV1", elV1La, elV1Lo}, std::tuple{"\tV2", elV2La, elV2Lo}}) {
        righe.emplace_back(intestazione);
        RigaValore(righe, "\t\t", TestoEtichetta(lat), lat, copia);
        RigaValore(righe, "\t\t", TestoEtichetta(lon), lon, copia);
    }
}

// |difference| as degrees, minutes and seconds with its hemisphere word, then in minutes.
std::string Differenza(double d, const char* positivo, const char* negativo) {
    std::string s = GradiPrimiSecondi(d);
    if (d > 0) s += std::string(" ") + positivo;
    if (d < 0) s += std::string(" ") + negativo;
    return s + "; " + Componi(Tr("%s primi"), {FormattaNumero(std::fabs(d) * 60, "#.0")});
}

// Hours and minutes of a clock text "hh:nn…"; false unless both are two digits of a time of day.
bool OraDaTesto(const std::string& testo, int& ore, int& minuti) {
    const auto cifra = [&testo](std::size_t i) {
        return i < testo.size() && testo[i] >= '0' && testo[i] <= '9';
    };
    if (!cifra(0) || !cifra(1) || !cifra(3) || !cifra(4) || testo[2] != ':') return false;
    ore = (testo[0] - '0') * 10 + (testo[1] - '0');
    minuti = (testo[3] - '0') * 10 + (testo[4] - '0');
    return ore < 24 && minuti < 60;
}

}  // namespace

std::string DidascaliaElemento(int gruppo, int elemento) {
    if (!ElementoValido(gruppo, elemento)) return {};
    return Tr(Didascalie[gruppo][elemento]);
}

std::vector<std::string> RigheSchema(const std::array<TCopiaGruppo, 3>& copia,
                                     bool comeNelloSchema) {
    std::vector<std::string> righe;
    if (copia[0] == cgEsclusa && copia[1] == cgEsclusa && copia[2] == cgEsclusa) return righe;
    if (copia[0] != cgEsclusa) RigheEstremo(righe, N_("PARTENZA: "), grPartenza, copia[0]);
    if (copia[1] != cgEsclusa) Percorso(righe, copia[1], comeNelloSchema);
    if (copia[2] != cgEsclusa) RigheEstremo(righe, N_("ARRIVO: "), grArrivo, copia[2]);
    righe.emplace_back("_______");
    righe.emplace_back(std::string("\u00B9  ") + Tr("Valore inserito"));
    return righe;
}

bool CopiaSchema(const std::array<TCopiaGruppo, 3>& copia, std::string& testo) {
    const std::vector<std::string> righe = RigheSchema(copia);
    if (righe.empty()) {
        Messaggio(Tr("Marivo: Copia"), "I", "O", "O",
                  Tr("Nessun elemento dello schema selezionato:"),
                  Tr("{Click} su Partenza, Percorso, Arrivo per selezionare."), "");
        return false;
    }
    std::string t;
    for (const auto& r : righe) t += r + "\r\n";
    testo = std::move(t);
    return true;
}

TApriRiepilogo ImpostaApriRiepilogo(TApriRiepilogo apri) {
    return std::exchange(apriRiepilogo, std::move(apri));
}

void AltriFormati(int gruppo, int elemento) {
    const TElemento x{gruppo, elemento};
    if (!ElementoValido(x) || x == elDLonPNrPt) return;
    if (x == elMetodo) {
        if (Noto(Stato(x)) && apriRiepilogo) apriRiepilogo();
        return;
    }
    if (!Noto(Stato(x))) return;
    const int tipo = TipoElemento(gruppo, elemento);
    Messaggio(Tr("Marivo: Altri formati"), "I", "O", "O", FormatoDecimale(tipo, gruppo, elemento),
              FormatoDerivato(tipo, gruppo, elemento), "");
}

// The whole path: an installed program keeps the guides in its share folder, not beside itself.
void MessaggioGuida() {
    Messaggio(Tr("Marivo: Guida"), "I", "O", "O", PaginaAiutoInUso(NomeFileGuida),
              Tr("Usa un browser qualunque per aprire il file e consultare la guida"), "");
}

void MessaggioTutore() {
    Messaggio(Tr("Marivo: Tutore"), "I", "O", "O", PaginaAiutoInUso(NomeFileTutore),
              Tr("Usa un browser qualunque per aprire il file e consultare il tutore"), "");
}

void DettaglioPercorso() {
    if (!Calcolato(Stato(elRi))) return;
    // A zero saving (a meridian, the equator) is written as 0 rather than as no number at all.
    const std::string testata =
        Componi(VerticeTraPartenzaArrivo() ? Tr("Vertice interno; Risparmio (ml-mo) = %s miglia")
                                           : Tr("Vertice esterno; Risparmio (ml-mo) = %s miglia"),
                {FormattaNumero(Valore(elMl) - Valore(elMo), "#.###;-#.###;0")});
    const double dLat = Valore(elArLa) - Valore(elPaLa);
    const double dLon = NormalizzaLongitudine(Valore(elArLo) - Valore(elPaLo));
    const double dLatC = LatitudineCrescente(Valore(elArLa)) - LatitudineCrescente(Valore(elPaLa));
    // Traduttori: the differences of latitude and longitude (with the longitude in time) and of
    // the meridional parts (DLatC, in minutes).
    const std::string testo =
        Componi(Tr("DLat= %s\rDLon= %s; %s\rDLatC= %s primi."),
                {Differenza(dLat, Tr("Nord"), Tr("Sud")), Differenza(dLon, Tr("Est"), Tr("Ovest")),
                 LongitudineInTempo(dLon), FormattaNumero(std::fabs(dLatC), "#.0")});
    Messaggio(Tr("Marivo: Percorso"), "I", "O", "O", testata, testo, "");
}

void OraDataAttuali() {
    const double adesso = DataOraAttuale();
    const std::string orologio =
        FormattaDataOra(adesso, "hh\":\"nn") + "\r" + FormattaDataOra(adesso, "dd\"-\"mm\"-\"yyyy");
    if (Messaggio(Tr("Marivo: Ora/Data"), "?", "SN", "S",
                  Tr("Inserire come ora e data di partenza.."), orologio, "") != mrSI) {
        return;
    }
    const double risposta = DataOraAttuale();
    const double giorno = std::floor(risposta);
    // The time the user saw when answering: the dialog's clock may have moved on since the call.
    int ore = 0;
    int minuti = 0;
    const double ora =
        OraDaTesto(TestoMessaggioMostrato(), ore, minuti)
            ? ore + minuti / 60.0
            // A handler that showed no clock: the clock at the answer, whole minutes.
            : std::floor((risposta - giorno) * 24 * 60) / 60;
    // Entered over whatever they held, computed or not; a failed solve has told the user and
    // leaves them in place.
    const TInserimento valori[] = {{elPaOraF, ora}, {elPaDataF, giorno}};
    RegistraInseriti(valori);
    SchemaSalvato() = false;
    Risolvi();
}

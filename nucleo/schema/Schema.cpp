/*
 * Holds the companions of the one schema and routes element writes through a routine that keeps
 * the previous content, looks for a real change and then tells the observer. Reset and refresh
 * loop over that same routine and add what it does not do by itself. The observer is called inside
 * those loops, so during a reset it can see a schema that is half emptied. The name and type
 * tables are indexed by element number and must keep the order of the header's element constants.
 */
#include "nucleo/schema/Schema.h"

#include <cstring>
#include <utility>

#include "nucleo/schema/Lingua.h"

namespace {

using dettaglio::schema;
std::string descrizione;
TStoriaModifiche storia = {};
bool schemaSalvato = false;
bool descrizioneValida = false;
TOsservatoreSchema osservatore;

}  // namespace

std::string& Descrizione() {
    return descrizione;
}
TStoriaModifiche& StoriaModifiche() {
    return storia;
}
bool& SchemaSalvato() {
    return schemaSalvato;
}
bool& DescrizioneValida() {
    return descrizioneValida;
}

namespace {
void Osserva(int gruppo, int elemento) {
    // The points module's parameters have no label.
    if (osservatore && TElemento{gruppo, elemento} != elDLonPNrPt) osservatore(gruppo, elemento);
}
}  // namespace

// The old observer is handed back so that a caller can install its own for a while and then put
// the first one back.
TOsservatoreSchema ImpostaOsservatoreSchema(TOsservatoreSchema nuovo) {
    return std::exchange(osservatore, std::move(nuovo));
}

void ImpostaValore(int gruppo, int elemento, double valore, std::int8_t stato) {
    if (!ElementoValido(gruppo, elemento)) return;
    double& cella = schema.Valori[gruppo][elemento];
    // Compared by bits: a NaN written again is no change, 0 after -0 is one.
    const bool cambiato =
        schema.Stati[gruppo][elemento] != stato || std::memcmp(&cella, &valore, sizeof valore) != 0;
    // The previous state is recorded even when nothing changes, so this must stay before the early
    // return.
    schema.StatiPrecedenti[gruppo][elemento] = schema.Stati[gruppo][elemento];
    // Only an entry saves the value it replaces. If 12 is entered over 10 and a rule then computes
    // 15, the previous value is still 10.
    if (stato > 0) schema.ValoriPrecedenti[gruppo][elemento] = cella;
    if (!cambiato) return;
    cella = valore;
    schema.Stati[gruppo][elemento] = stato;
    Osserva(gruppo, elemento);
}

void ImpostaValore(TElemento x, double valore, std::int8_t stato) {
    ImpostaValore(x.Gruppo, x.Elemento, valore, stato);
}

void AggiornaSchema() {
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            // Writing a cell onto itself changes no bits and so tells nobody, which is why Osserva
            // follows. The write still copies the state, and an entered value, into the previous
            // cells.
            ImpostaValore(g, e, schema.Valori[g][e], schema.Stati[g][e]);
            Osserva(g, e);
        }
}

void AggiornaElemento(TElemento x) {
    if (ElementoValido(x)) Osserva(x.Gruppo, x.Elemento);
}

void AzzeraSchema() {
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            ImpostaValore(g, e, 0, svVuoto);
            // These two lines must follow the write, which has just saved the old state as the
            // previous one.
            schema.ValoriPrecedenti[g][e] = 0;
            schema.StatiPrecedenti[g][e] = 0;
        }
    schema.MarcheRegole.Byte.fill(0);
    descrizioneValida = false;
}

std::string NomeValore(int gruppo, int elemento) {
    static constexpr const char* partenza[NumeroElementi] = {
        N_("Latitudine di Partenza"),       N_("Longitudine di Partenza"),
        N_("Ora locale di Partenza"),       N_("Data locale di Partenza"),
        N_("Ora di Greenwich di Partenza"), N_("Data di Greenwich di Partenza")};
    static constexpr const char* arrivo[NumeroElementi] = {
        N_("Latitudine di Arrivo"),       N_("Longitudine di Arrivo"),
        N_("Ora locale di Arrivo"),       N_("Data locale di Arrivo"),
        N_("Ora di Greenwich di Arrivo"), N_("Data di Greenwich di Arrivo")};
    static constexpr const char* percorso1[NumeroElementi] = {
        N_("Rotta vera"),       N_("Velocità propulsiva"), N_("Rotta iniziale"),
        N_("Latitudine di V1"), N_("Longitudine di V1"),   N_("Metodo per la spezzata")};
    static constexpr const char* percorso2[NumeroElementi] = {
        N_("Cammino lossodromico"), N_("Differenza di tempo"), N_("Cammino Ortodromico"),
        N_("Latitudine di V2"),     N_("Longitudine di V2"),   ""};
    if (!ElementoValido(gruppo, elemento)) return {};
    switch (gruppo) {
        case grPartenza:
            return Tr(partenza[elemento]);
        case grArrivo:
            return Tr(arrivo[elemento]);
        case grPercorso1:
            return Tr(percorso1[elemento]);
        default:
            return Tr(percorso2[elemento]);
    }
}

TTipoValore TipoElemento(int gruppo, int elemento) {
    static constexpr TTipoValore estremi[NumeroElementi] = {tvLatitudine, tvLongitudine, tvOra,
                                                            tvData,       tvOra,         tvData};
    static constexpr TTipoValore percorso1[NumeroElementi] = {
        tvRotta, tvVelocita, tvRotta, tvLatitudine, tvLongitudine, tvLatitudine};
    static constexpr TTipoValore percorso2[NumeroElementi] = {
        tvCammino, tvIntervallo, tvCammino, tvLatitudine, tvLongitudine, tvLatitudine};
    if (!ElementoValido(gruppo, elemento)) return tvLatitudine;
    switch (gruppo) {
        case grPartenza:
        case grArrivo:
            return estremi[elemento];
        case grPercorso1:
            return percorso1[elemento];
        default:
            return percorso2[elemento];
    }
}

// Only the head is compared, so entering A, B, A gives three entries. The range test uses the full
// integers, because a number such as 256 would pass for 0 once narrowed to a byte.
void RegistraModifica(int gruppo, int elemento) {
    const TModifica nuova{static_cast<std::int8_t>(gruppo), static_cast<std::int8_t>(elemento)};
    if (!ElementoValido(gruppo, elemento) || storia[0] == nuova) return;
    // Shifts from the tail so that no entry is overwritten before it is copied; the oldest drops
    // out.
    for (std::size_t i = storia.size() - 1; i > 0; --i) storia[i] = storia[i - 1];
    storia[0] = nuova;
}

void RegistraModifica(TElemento x) {
    RegistraModifica(x.Gruppo, x.Elemento);
}

void AzzeraStoria() {
    // The default entry is (−1, −1); filling with zeros would name the departure latitude instead.
    storia.fill(TModifica{});
}

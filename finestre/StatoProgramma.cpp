/*
 * Puts the program-wide state back to its starting values in one call. The observer, the listener
 * and the summary hook are cleared before the data, so the resets below run with them already
 * cleared.
 */
#include "finestre/StatoProgramma.h"

#include "carta/PuntiCarta.h"
#include "finestre/Resoconti.h"
#include "punti/MetodiSpezzata.h"
#include "punti/ParametriSpezzata.h"
#include "punti/Spezzata.h"
#include "schema/CanaleMessaggi.h"
#include "schema/FileAtomico.h"
#include "schema/Schema.h"

void AzzeraStatoProgramma() {
    ImpostaOsservatoreSchema(nullptr);
    ImpostaAscoltatoreSpezzata({});
    ImpostaApriRiepilogo(nullptr);
    AzzeraSchema();
    AzzeraStoria();
    Descrizione().clear();
    SchemaSalvato() = false;
    Spezzata() = TSpezzata{};
    ValoriSpezzata() = TValoriSpezzata{};
    AzzeraCarta();
    MostraTestoMessaggio({});
    ImpostaSondaScrittura({});
}

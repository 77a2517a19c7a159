/*
 * Brings the program's separate records and hooks back to their start values in one call, by
 * running each module's own reset or assigning a fresh value.
 */
#include "nucleo/programma/StatoProgramma.h"

#include "nucleo/carta/Porti.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

void AzzeraStatoProgramma() {
    // Observer and listener go first, so the resets below don't notify them.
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
    AzzeraPortiEstremi();
    MostraTestoMessaggio({});
    ImpostaSondaScrittura({});
}

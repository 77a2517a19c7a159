/*
 * Checks which pair of files, schema and points, a given name stands for, and whether it counts as
 * the start pair. An empty name gives the start pair in the test folder itself, a bare name goes
 * to the archive folder, and a name with a path keeps its own folder.
 */
#include "nucleo/esportazioni/SchemaSalvato.h"

#include <gtest/gtest.h>

#include <string>

#include "CartellaProva.h"
#include "Supporto.h"
#include "nucleo/schema/Ambiente.h"

namespace {

using SchemaSalvatoProva = StatoPulito;

TEST_F(SchemaSalvatoProva, LaCoppiaComeLaNominaChiLaChiede) {
    const CartellaProva cartella;
    const std::string archivio = cartella.Percorso("archivio/");
    // The archive folder is global state: it is made different from cartella so that the results
    // tell the two apart, and its old value is put back at the end.
    const std::string prima = ImpostaCartellaArchivio(archivio);
    const std::string p = cartella.Cartella();
    const struct {
        const char* nome;
        TNomiFileSchema coppia;
    } casi[] = {
        {"", {p + "MARIVO.DAT", p + "PUNTI.DAT", true}},
        {"MARI-001.DAT", {archivio + "MARI-001.DAT", archivio + "PUNT-001.DAT", false}},
        // A name the archive dialog would take for the start pair is a file like any other.
        {"AVVIO", {archivio + "AVVIO", archivio + "PUNTO", false}},
        {"MARIVO.DAT", {archivio + "MARIVO.DAT", archivio + "PUNTI.DAT", true}},
        {"/tmp/esercizi/MARI-042.DAT",
         {"/tmp/esercizi/MARI-042.DAT", "/tmp/esercizi/PUNT-042.DAT", false}},
        {"esercizi/MARIVO.DAT", {"esercizi/MARIVO.DAT", "esercizi/PUNTI.DAT", true}},
        {"/MARI-7.DAT", {"/MARI-7.DAT", "/PUNT-7.DAT", false}},
    };
    for (const auto& c : casi) {
        const TNomiFileSchema n = CoppiaNominata(c.nome);
        EXPECT_EQ(n.Schema, c.coppia.Schema) << c.nome;
        EXPECT_EQ(n.Punti, c.coppia.Punti) << c.nome;
        EXPECT_EQ(n.Avvio, c.coppia.Avvio) << c.nome;
    }
    ImpostaCartellaArchivio(prima);
}

}  // namespace

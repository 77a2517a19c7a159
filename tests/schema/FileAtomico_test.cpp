#include "schema/FileAtomico.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CartellaProva.h"

namespace {

namespace fs = std::filesystem;

bool Avanzi(const CartellaProva& c, const std::string& nome) {
    return fs::exists(c.Percorso(nome + ".tmp")) || fs::exists(c.Percorso(nome + ".bak"));
}

TEST(FileAtomico, SostituisceTuttiIFileSenzaLasciareAvanzi) {
    const CartellaProva c;
    c.Scrivi("A.DAT", "vecchio A");
    ASSERT_TRUE(ScriviFileAtomici({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}));
    EXPECT_EQ(c.Leggi("A.DAT"), "nuovo A");
    EXPECT_EQ(c.Leggi("B.DAT"), "B");
    EXPECT_FALSE(Avanzi(c, "A.DAT"));
    EXPECT_FALSE(Avanzi(c, "B.DAT"));
}

TEST(FileAtomico, UnaSostituzioneFallitaRimetteIlPrimoFile) {
    // The second target is a directory with something in it: its temporary is written, but
    // cannot be renamed over it, after the first target was already replaced.
    const CartellaProva c;
    c.Scrivi("A.DAT", "vecchio A");
    fs::create_directory(c.Percorso("B.DAT"));
    c.Scrivi("B.DAT/dentro", "x");
    EXPECT_FALSE(ScriviFileAtomici({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}));
    EXPECT_EQ(c.Leggi("A.DAT"), "vecchio A");
    EXPECT_EQ(c.Leggi("B.DAT/dentro"), "x");
    EXPECT_FALSE(Avanzi(c, "A.DAT"));
    EXPECT_FALSE(Avanzi(c, "B.DAT"));

    // A first target that did not exist is removed again.
    fs::remove(c.Percorso("A.DAT"));
    EXPECT_FALSE(ScriviFileAtomici({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}));
    EXPECT_FALSE(fs::exists(c.Percorso("A.DAT")));
    EXPECT_FALSE(Avanzi(c, "A.DAT"));
}

TEST(FileAtomico, UnTemporaneoCheNonSiPuoScrivereNonERimosso) {
    const CartellaProva c;
    c.Scrivi("A.DAT", "vecchio A");
    fs::create_directory(c.Percorso("B.DAT.tmp"));
    EXPECT_FALSE(ScriviFileAtomici({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}));
    EXPECT_EQ(c.Leggi("A.DAT"), "vecchio A");
    EXPECT_FALSE(fs::exists(c.Percorso("B.DAT")));
    EXPECT_FALSE(fs::exists(c.Percorso("A.DAT.tmp")));
    EXPECT_TRUE(fs::is_directory(c.Percorso("B.DAT.tmp")));
}

}  // namespace

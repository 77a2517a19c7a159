#include "schema/FileAtomico.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"

namespace {

namespace fs = std::filesystem;

// The names in the directory, so that a test sees every temporary, journal or backup left over.
std::set<std::string> Contenuto(const CartellaProva& c) {
    std::set<std::string> nomi;
    for (const auto& voce : fs::directory_iterator(c.Cartella()))
        nomi.insert(voce.path().filename().string());
    return nomi;
}

// The names beginning with `radice`.
std::vector<std::string> Inizianti(const CartellaProva& c, const std::string& radice) {
    std::vector<std::string> nomi;
    for (const std::string& n : Contenuto(c))
        if (n.rfind(radice, 0) == 0) nomi.push_back(n);
    return nomi;
}

class FileAtomico : public StatoPulito {
  protected:
    std::vector<TFileDaScrivere> Nuovi() const {
        return {{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "nuovo B, più lungo"}};
    }
    std::vector<std::string> Bersagli() const { return {c.Percorso("A.DAT"), c.Percorso("B.DAT")}; }
    // Room for every content the tests write.
    static std::vector<std::size_t> Massimi() { return {64, 64}; }
    void Vecchi() const {
        c.Scrivi("A.DAT", "vecchio A");
        c.Scrivi("B.DAT", "vecchio B");
    }
    // "vecchi" or "nuovi" when both files agree, otherwise what they hold.
    std::string Coppia() const {
        const std::string a = c.Leggi("A.DAT"), b = c.Leggi("B.DAT");
        if (a == "vecchio A" && b == "vecchio B") return "vecchi";
        if (a == "nuovo A" && b == "nuovo B, più lungo") return "nuovi";
        return "misti: " + a + " / " + b;
    }
    // Stops a write of the new pair in a child before its step `passo`; false when the write got
    // to its end first.
    bool InterrompiAl(int passo) const {
        const auto file = Nuovi();
        const int codice = EseguiInUnFiglio([&] {
            ImpostaSondaScrittura(FermaAlPasso(passo));
            return ScriviFileAtomici(file) ? 0 : 1;
        });
        EXPECT_TRUE(codice == 0 || codice == CodiceFermato) << "passo " << passo;
        return codice == CodiceFermato;
    }
    // The number of the step of a write of the new pair that is the `volta`-th named `azione`
    // (counted in a directory of its own).
    static int NumeroPasso(std::string_view azione, int volta = 0) {
        const CartellaProva altrove;
        int trovato = -1;
        ImpostaSondaScrittura([&](int n, std::string_view a) {
            if (a == azione && volta-- == 0) trovato = n;
            return true;
        });
        EXPECT_TRUE(ScriviFileAtomici(
            {{altrove.Percorso("A.DAT"), "A"}, {altrove.Percorso("B.DAT"), "B"}}));
        ImpostaSondaScrittura({});
        return trovato;
    }

    CartellaProva c;
};

TEST_F(FileAtomico, SostituisceTuttiIFileSenzaLasciareAvanzi) {
    c.Scrivi("A.DAT", "vecchio A");
    ASSERT_TRUE(ScriviFileAtomici({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}));
    EXPECT_EQ(c.Leggi("A.DAT"), "nuovo A");
    EXPECT_EQ(c.Leggi("B.DAT"), "B");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
    ASSERT_TRUE(ScriviFileAtomico(c.Percorso("C.INI"), "C"));
    EXPECT_EQ(c.Leggi("C.INI"), "C");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT", "C.INI"}));
    // A new file gets the usual permissions, not those of a private temporary.
    EXPECT_NE(fs::status(c.Percorso("B.DAT")).permissions() & fs::perms::others_read,
              fs::perms::none);
}

TEST_F(FileAtomico, UnBersaglioCheNonEUnFileNonSiPuoCreare) {
    // The second target is a directory with something in it: nothing is written at all.
    c.Scrivi("A.DAT", "vecchio A");
    fs::create_directory(c.Percorso("B.DAT"));
    c.Scrivi("B.DAT/dentro", "x");
    EXPECT_EQ(ScriviFileInsieme({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}),
              esErroreApertura);
    EXPECT_EQ(c.Leggi("A.DAT"), "vecchio A");
    EXPECT_EQ(c.Leggi("B.DAT/dentro"), "x");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));

    fs::remove(c.Percorso("A.DAT"));
    EXPECT_FALSE(ScriviFileAtomici({{c.Percorso("A.DAT"), "nuovo A"}, {c.Percorso("B.DAT"), "B"}}));
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"B.DAT"}));

    // The same for a directory standing at the journal's name.
    fs::remove_all(c.Percorso("B.DAT"));
    fs::create_directory(c.Percorso("A.DAT.giornale"));
    EXPECT_EQ(ScriviFileInsieme(Nuovi()), esErroreApertura);
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT.giornale"}));
}

TEST_F(FileAtomico, UnaCartellaMancanteOInSolaLetturaEUnErroreDApertura) {
    EXPECT_EQ(
        ScriviFileInsieme({{c.Percorso("manca/A.DAT"), "A"}, {c.Percorso("manca/B.DAT"), "B"}}),
        esErroreApertura);
    c.Scrivi("file", "x");  // a path through a file
    EXPECT_EQ(ScriviFileInsieme({{c.Percorso("file/A.DAT"), "A"}}), esErroreApertura);
    EXPECT_EQ(ScriviFileInsieme({{c.Percorso("A.DAT"), "A"}, {c.Percorso("altra/B.DAT"), "B"}}),
              esErroreApertura);  // one directory per call
    {
        const GuastoFile guasto("crea temporaneo");  // as in a read-only directory
        Vecchi();
        EXPECT_EQ(ScriviFileInsieme(Nuovi()), esErroreApertura);
    }
    {
        const GuastoFile guasto("scrivi");  // a full disk
        EXPECT_EQ(ScriviFileInsieme(Nuovi()), esErroreScrittura);
    }
    EXPECT_EQ(Coppia(), "vecchi");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT", "file"}));
}

TEST_F(FileAtomico, NessunNomeFissoBloccaIlSalvataggio) {
    // What stands at the temporary names of earlier versions is left alone and is no obstacle.
    Vecchi();
    fs::create_directory(c.Percorso("A.DAT.tmp"));
    fs::create_directory(c.Percorso("B.DAT.tmp"));
    c.Scrivi("B.DAT.bak", "");
    ASSERT_TRUE(ScriviFileAtomici(Nuovi()));
    EXPECT_EQ(Coppia(), "nuovi");
    EXPECT_TRUE(fs::is_directory(c.Percorso("A.DAT.tmp")));
    EXPECT_TRUE(fs::is_directory(c.Percorso("B.DAT.tmp")));
    EXPECT_TRUE(fs::exists(c.Percorso("B.DAT.bak")));
}

TEST_F(FileAtomico, ITemporaneiRimastiSiRimuovonoAlSalvataggioSeguente) {
    Vecchi();
    for (const char* nome : {"A.DAT.tmp-abC123", "B.DAT.tmp-000000", "A.DAT.giornale.tmp-x1Y2z3"})
        c.Scrivi(nome, "rimasto");
    // Not ours: another pattern, another file's, or not a file.
    for (const char* nome : {"A.DAT.tmp-abc", "A.DAT.tmp-abc1234", "C.DAT.tmp-abc123"})
        c.Scrivi(nome, "altro");
    fs::create_directory(c.Percorso("B.DAT.tmp-cartel"));
    ASSERT_TRUE(ScriviFileAtomici(Nuovi()));
    EXPECT_EQ(Coppia(), "nuovi");
    EXPECT_EQ(Contenuto(c),
              (std::set<std::string>{"A.DAT", "B.DAT", "A.DAT.tmp-abc", "A.DAT.tmp-abc1234",
                                     "C.DAT.tmp-abc123", "B.DAT.tmp-cartel"}));
}

// A write refused at any one of its steps leaves the old pair or, once the journal is in place,
// the new one after the completion; never a mix, and nothing left over.
TEST_F(FileAtomico, UnPassoRifiutatoLasciaUnaCoppiaIntera) {
    for (int passo = 0;; ++passo) {
        SCOPED_TRACE(passo);
        Vecchi();
        bool raggiunto = false;
        std::string azione;
        ImpostaSondaScrittura([&](int n, std::string_view a) {
            if (n != passo) return true;
            raggiunto = true;
            azione = a;
            return false;
        });
        const TEsitoScrittura esito = ScriviFileInsieme(Nuovi());
        ImpostaSondaScrittura({});
        if (!raggiunto) {
            EXPECT_EQ(esito, esScritto);
            EXPECT_GT(passo, 8);
            break;
        }
        SCOPED_TRACE(azione);
        const std::string dopo = Coppia();
        ASSERT_TRUE(CompletaScritture(Bersagli(), Massimi()));
        const std::string letta = Coppia();
        EXPECT_TRUE(letta == "vecchi" || letta == "nuovi") << letta;
        if (esito == esScritto) {
            EXPECT_EQ(dopo, "nuovi");  // only the removal of the journal can fail unseen
        }
        EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
    }
}

// The program stopped dead before each step of a write: the next reader finds the old pair or the
// new one, never a mix, and the next write leaves nothing behind.
TEST_F(FileAtomico, UnaScritturaInterrottaLasciaUnaCoppiaIntera) {
    std::set<std::string> esiti;
    for (int passo = 0;; ++passo) {
        SCOPED_TRACE(passo);
        Vecchi();
        const bool fermato = InterrompiAl(passo);
        ASSERT_TRUE(CompletaScritture(Bersagli(), Massimi()));
        const std::string letta = Coppia();
        EXPECT_TRUE(letta == "vecchi" || letta == "nuovi") << letta;
        esiti.insert(letta);
        ASSERT_TRUE(CompletaScritture(Bersagli(), Massimi()));
        EXPECT_EQ(Coppia(), letta);  // a second reader finds the same
        ASSERT_TRUE(ScriviFileAtomici({{c.Percorso("A.DAT"), "x"}, {c.Percorso("B.DAT"), "y"}}));
        EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
        if (!fermato) break;
        ASSERT_LT(passo, 50);
    }
    EXPECT_EQ(esiti, (std::set<std::string>{"vecchi", "nuovi"}));
}

// A completion stopped in its turn is completed by the next reader.
TEST_F(FileAtomico, UnCompletamentoInterrottoSiCompletaDopo) {
    const int rinomina = NumeroPasso("rinomina", 1);  // the second target's rename
    ASSERT_GT(rinomina, 0);
    for (int passo = 0;; ++passo) {
        SCOPED_TRACE(passo);
        Vecchi();
        ASSERT_TRUE(InterrompiAl(rinomina));
        const int codice = EseguiInUnFiglio([&] {
            ImpostaSondaScrittura(FermaAlPasso(passo));
            return CompletaScritture(Bersagli(), Massimi()) ? 0 : 1;
        });
        ASSERT_TRUE(codice == 0 || codice == CodiceFermato) << codice;
        ASSERT_TRUE(CompletaScritture(Bersagli(), Massimi()));
        EXPECT_EQ(Coppia(), "nuovi");
        EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
        if (codice == 0) break;
        ASSERT_LT(passo, 20);
    }
}

TEST_F(FileAtomico, UnGiornaleGuastoSiScarta) {
    const int primaRinomina = NumeroPasso("rinomina");
    const int secondaRinomina = NumeroPasso("rinomina", 1);
    ASSERT_GT(primaRinomina, 0);

    // Damaged journals: no rename can have begun, so the old pair stands.
    for (const std::string& guasto :
         {std::string(), std::string("MARIVO GIORNALE 1\n2\n"), std::string(100000, 'x')}) {
        Vecchi();
        ASSERT_TRUE(InterrompiAl(primaRinomina));
        c.Scrivi("A.DAT.giornale", guasto);
        EXPECT_TRUE(CompletaScritture(Bersagli(), Massimi()));
        EXPECT_EQ(Coppia(), "vecchi");
        EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
    }
    // A journal with one byte changed.
    Vecchi();
    ASSERT_TRUE(InterrompiAl(primaRinomina));
    std::string testo = c.Leggi("A.DAT.giornale");
    const std::size_t dove = testo.find("\tB.DAT");
    ASSERT_NE(dove, std::string::npos);
    testo[dove + 1] = 'C';
    c.Scrivi("A.DAT.giornale", testo);
    EXPECT_TRUE(CompletaScritture(Bersagli(), Massimi()));
    EXPECT_EQ(Coppia(), "vecchi");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));

    // A temporary that is not whole (or gone) before any rename: discarded with the journal.
    for (const char* temporaneo : {"A.DAT.tmp-", "B.DAT.tmp-"}) {
        Vecchi();
        ASSERT_TRUE(InterrompiAl(primaRinomina));
        const auto nomi = Inizianti(c, temporaneo);
        ASSERT_EQ(nomi.size(), 1u);
        c.Scrivi(nomi[0], "nuo");
        EXPECT_TRUE(CompletaScritture(Bersagli(), Massimi()));
        EXPECT_EQ(Coppia(), "vecchi");
        EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
    }

    // The first target replaced, and the second temporary damaged: the pair is not whole and
    // cannot be made so; the reader is told, and the next write puts a whole pair in place.
    Vecchi();
    ASSERT_TRUE(InterrompiAl(secondaRinomina));
    const auto nomi = Inizianti(c, "B.DAT.tmp-");
    ASSERT_EQ(nomi.size(), 1u);
    c.Scrivi(nomi[0], "guasto");
    EXPECT_FALSE(CompletaScritture(Bersagli(), Massimi()));
    EXPECT_FALSE(CompletaScritture(Bersagli(), Massimi()));
    EXPECT_TRUE(fs::exists(c.Percorso("A.DAT.giornale")));
    ASSERT_TRUE(ScriviFileAtomici(Nuovi()));
    EXPECT_TRUE(CompletaScritture(Bersagli(), Massimi()));
    EXPECT_EQ(Coppia(), "nuovi");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
}

}  // namespace

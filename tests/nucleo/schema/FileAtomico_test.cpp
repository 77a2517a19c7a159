#include "nucleo/schema/FileAtomico.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"

namespace {

namespace fs = std::filesystem;

// The names in the directory, so that a test sees every temporary, journal or backup left over;
// the lock file, which stays by design, apart.
std::set<std::string> Contenuto(const CartellaProva& c) {
    std::set<std::string> nomi;
    for (const auto& voce : fs::directory_iterator(c.Cartella()))
        nomi.insert(voce.path().filename().string());
    nomi.erase(NomeFileBlocco);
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
    // Nor does a directory at the lock file's name: the save goes on without a lock.
    fs::create_directory(c.Percorso(NomeFileBlocco));
    ASSERT_TRUE(ScriviFileAtomici(Nuovi()));
    EXPECT_TRUE(CompletaScritture(Bersagli(), Massimi()));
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

// Another program holding the folder's lock: a save or a roll forward waits a bounded time and
// gives up without touching anything; once the lock is let go, they go through. The locks of this
// process on one folder are one lock, so a reader that rolls forward does not wait for itself.
TEST_F(FileAtomico, UnaCartellaTenutaDaUnAltroProgrammaSiAttendeATempo) {
    const auto attesa = ImpostaAttesaBlocco(std::chrono::milliseconds(0));
    {
        const TBloccoCartella letto(c.Percorso("A.DAT"), mbCondiviso);
        ASSERT_EQ(letto.Esito(), ebPreso);
        TBloccoCartella completato(c.Percorso("B.DAT"), mbCondiviso);
        EXPECT_EQ(completato.Esito(), ebPreso);
        EXPECT_TRUE(completato.RendiEsclusivo());
        EXPECT_EQ(ScriviFileInsieme(Nuovi()), esScritto);
    }
    Vecchi();
    ASSERT_TRUE(InterrompiAl(NumeroPasso("rinomina")));  // a journal waits to be rolled forward
    ImpostaAttesaBlocco(std::chrono::milliseconds(100));
    FiglioInParallelo altro([&](int via) {
        const TBloccoCartella blocco(c.Percorso("A.DAT"), mbEsclusivo);
        if (blocco.Esito() != ebPreso) return std::string("non preso");
        char x = 0;
        while (read(via, &x, 1) > 0) {
        }
        return std::string("preso");
    });
    // Until the child holds the lock, a shared lock can be had.
    for (int i = 0; i < 500; ++i) {
        if (TBloccoCartella(c.Percorso("A.DAT"), mbCondiviso).Esito() == ebOccupato) break;
        usleep(2000);
    }
    EXPECT_EQ(ScriviFileInsieme(Nuovi()), esOccupato);
    EXPECT_FALSE(CompletaScritture(Bersagli(), Massimi()));
    EXPECT_EQ(Coppia(), "vecchi");
    EXPECT_TRUE(fs::exists(c.Percorso("A.DAT.giornale")));
    EXPECT_EQ(altro.Esito(), "preso");
    EXPECT_TRUE(CompletaScritture(Bersagli(), Massimi()));
    EXPECT_EQ(Coppia(), "nuovi");
    EXPECT_EQ(ScriviFileInsieme(Nuovi()), esScritto);
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"A.DAT", "B.DAT"}));
    ImpostaAttesaBlocco(attesa);
}

// The clean-up of a save leaves alone the temporary of another program's save that is still
// going, which then ends well; a temporary nobody holds is one left behind, and goes.
TEST_F(FileAtomico, IlTemporaneoDiUnSalvataggioInCorsoResta) {
    c.Scrivi("C.INI", "vecchio");
    FiglioInParallelo altro([&](int via) {
        ImpostaSondaScrittura([via](int, std::string_view azione) {
            if (azione == "sincronizza") {
                char x = 0;
                while (read(via, &x, 1) > 0) {
                }
            }
            return true;
        });
        return std::string(ScriviFileAtomico(c.Percorso("C.INI"), "dell'altro") ? "scritto"
                                                                                : "errore");
    });
    for (int i = 0; i < 500 && Inizianti(c, "C.INI.tmp-").empty(); ++i) usleep(2000);
    ASSERT_EQ(Inizianti(c, "C.INI.tmp-").size(), 1u);
    c.Scrivi("C.INI.tmp-rimast", "rimasto");
    ASSERT_TRUE(ScriviFileAtomico(c.Percorso("C.INI"), "nostro"));
    EXPECT_EQ(Inizianti(c, "C.INI.tmp-").size(), 1u);
    EXPECT_FALSE(fs::exists(c.Percorso("C.INI.tmp-rimast")));
    EXPECT_EQ(altro.Esito(), "scritto");
    EXPECT_EQ(c.Leggi("C.INI"), "dell'altro");
    EXPECT_EQ(Contenuto(c), (std::set<std::string>{"C.INI"}));
}

// What a save stopped before its renames leaves (journal and temporaries), as its journal names
// it.
struct SalvataggioFermo {
    const CartellaProva& c;
    std::vector<TVoceGiornale> voci;

    std::string Temporaneo(std::size_t i) const { return c.Percorso(voci[i].Temporaneo); }
    void RiscriviGiornale() const { c.Scrivi("A.DAT.giornale", TestoGiornale(voci)); }
    // The temporary replaced by `contenuto`, which the journal then records truly.
    void Sostituisci(std::size_t i, const std::string& contenuto) {
        c.Scrivi(voci[i].Temporaneo, contenuto);
        voci[i].Dimensione = contenuto.size();
        voci[i].Impronta = ImprontaContenuto(contenuto);
        RiscriviGiornale();
    }
};

// Something at a name the journal gives that a save of ours never leaves there: the journal is
// discarded and the old pair stands, or the next save puts its own in place; nothing is read
// without bound, nothing blocks, and nothing else is renamed onto a target.
TEST_F(FileAtomico, IlGiornaleLeggeSoloQuelCheHaScritto) {
    const struct {
        const char* nome;
        std::function<void(SalvataggioFermo&)> guasta;
        bool aDevZero = false;  // A.DAT is left a link to /dev/zero
    } casi[] = {
        {"dimensione registrata enorme",
         [](SalvataggioFermo& s) {
             s.voci[1].Dimensione = 999999999999999999u;
             s.RiscriviGiornale();
         }},
        {"file rado di 3 GB",
         [](SalvataggioFermo& s) {
             fs::resize_file(s.Temporaneo(1), std::uintmax_t{3} << 30);
             s.voci[1].Dimensione = std::size_t{3} << 30;
             s.RiscriviGiornale();
         }},
        {"bersaglio che rimanda a /dev/zero",
         [](SalvataggioFermo& s) {
             fs::remove(s.Temporaneo(0));
             fs::remove(s.c.Percorso("A.DAT"));
             fs::create_symlink("/dev/zero", s.c.Percorso("A.DAT"));
             s.voci[0].Dimensione = 999999999999999999u;
             s.RiscriviGiornale();
         },
         true},
        {"FIFO al posto del temporaneo",
         [](SalvataggioFermo& s) {
             fs::remove(s.Temporaneo(1));
             ASSERT_EQ(mkfifo(s.Temporaneo(1).c_str(), 0600), 0);
         }},
        {"collegamento simbolico con dimensione e impronta vere",
         [](SalvataggioFermo& s) {
             fs::create_directory(s.c.Percorso("altrove"));
             fs::rename(s.Temporaneo(1), s.c.Percorso("altrove/B"));
             fs::create_symlink(s.c.Percorso("altrove/B"), s.Temporaneo(1));
         }},
        {"secondo nome del temporaneo",
         [](SalvataggioFermo& s) { fs::create_hard_link(s.Temporaneo(0), s.c.Percorso("altro")); }},
        {"più grande del record",
         [](SalvataggioFermo& s) { s.Sostituisci(1, std::string(65, 'B')); }},
        {"di un altro utente",
         [](SalvataggioFermo& s) {
             if (geteuid() != 0) return;  // only the administrator gives a file away
             ASSERT_EQ(chown(s.Temporaneo(1).c_str(), 65534, 65534), 0);
         }},
    };
    const int primaRinomina = NumeroPasso("rinomina");
    ASSERT_GT(primaRinomina, 0);
    const std::vector<std::string> fuori = {"altrove/B", "altro"};
    for (const bool salva : {false, true}) {
        for (const auto& caso : casi) {
            SCOPED_TRACE(std::string(caso.nome) + (salva ? ", poi un salvataggio" : ""));
            for (const std::string& n : Contenuto(c)) fs::remove_all(c.Percorso(n));
            Vecchi();
            ASSERT_TRUE(InterrompiAl(primaRinomina));
            SalvataggioFermo s{c, {}};
            const auto nuovi = Nuovi();
            for (std::size_t i = 0; i < nuovi.size(); ++i) {
                const auto nomi = Inizianti(c, i == 0 ? "A.DAT.tmp-" : "B.DAT.tmp-");
                ASSERT_EQ(nomi.size(), 1u);
                s.voci.push_back({nomi[0], i == 0 ? "A.DAT" : "B.DAT", nuovi[i].Contenuto.size(),
                                  ImprontaContenuto(nuovi[i].Contenuto)});
            }
            ASSERT_EQ(c.Leggi("A.DAT.giornale"), TestoGiornale(s.voci));
            caso.guasta(s);
            std::map<std::string, std::string> prima;
            for (const std::string& n : fuori)
                if (fs::exists(c.Percorso(n))) prima[n] = c.Leggi(n);

            // In a child, so that a read that blocks ends the test instead of holding it.
            const int codice = EseguiInUnFiglio([&] {
                alarm(20);
                if (salva)
                    return ScriviFileInsieme({{c.Percorso("A.DAT"), "terzo A"},
                                              {c.Percorso("B.DAT"), "terzo B"}}) == esScritto
                               ? 0
                               : 1;
                return CompletaScritture(Bersagli(), Massimi()) ? 0 : 1;
            });
            // A save cannot replace a link to a device.
            EXPECT_EQ(codice, salva && caso.aDevZero ? 1 : 0);
            EXPECT_FALSE(fs::exists(c.Percorso("A.DAT.giornale")));
            const bool nuova = salva && !caso.aDevZero;
            EXPECT_EQ(c.Leggi("B.DAT"), nuova ? "terzo B" : "vecchio B");
            if (caso.aDevZero) {
                EXPECT_EQ(fs::read_symlink(c.Percorso("A.DAT")), "/dev/zero");
            } else {
                EXPECT_EQ(c.Leggi("A.DAT"), nuova ? "terzo A" : "vecchio A");
            }
            for (const char* b : {"A.DAT", "B.DAT"}) {
                if (caso.aDevZero && b[0] == 'A') continue;
                const fs::file_status stato = fs::symlink_status(c.Percorso(b));
                EXPECT_TRUE(fs::is_regular_file(stato)) << b;
                EXPECT_EQ(fs::hard_link_count(c.Percorso(b)), 1u) << b;
            }
            for (const auto& [n, contenuto] : prima) EXPECT_EQ(c.Leggi(n), contenuto) << n;
        }
    }
}

// Every read takes a regular file only, never blocks on opening, and keeps to its limit.
TEST_F(FileAtomico, LaLetturaPrendeSoloFileRegolariEntroIlLimite) {
    c.Scrivi("dieci", "0123456789");
    fs::create_symlink(c.Percorso("dieci"), c.Percorso("collegamento"));
    fs::create_symlink(c.Percorso("nessuno"), c.Percorso("sospeso"));
    fs::create_symlink("/dev/zero", c.Percorso("zero"));
    fs::create_directory(c.Percorso("cartella"));
    ASSERT_EQ(mkfifo(c.Percorso("fifo").c_str(), 0600), 0);
    const struct {
        const char* nome;
        TLimiteLettura limite;
        TEsitoLettura esito;
        const char* contenuto;
    } casi[] = {
        {"dieci", {10}, TEsitoLettura::Letto, "0123456789"},
        {"dieci", {9}, TEsitoLettura::Rifiutato, ""},
        {"dieci", {4, true}, TEsitoLettura::Letto, "0123"},
        {"dieci", {0, true}, TEsitoLettura::Letto, ""},
        {"collegamento", {10}, TEsitoLettura::Letto, "0123456789"},
        {"mancante", {10}, TEsitoLettura::Mancante, ""},
        {"sospeso", {10}, TEsitoLettura::Mancante, ""},
        {"dieci/dentro", {10}, TEsitoLettura::Mancante, ""},
        {"zero", {1 << 20}, TEsitoLettura::Rifiutato, ""},
        {"zero", {10, true}, TEsitoLettura::Rifiutato, ""},
        {"cartella", {10}, TEsitoLettura::Rifiutato, ""},
        {"fifo", {10}, TEsitoLettura::Rifiutato, ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // In a child, so that an open that blocks ends the test instead of holding it.
        const int codice = EseguiInUnFiglio([&] {
            alarm(20);
            std::string letto = "prima";
            const TEsitoLettura esito = LeggiFile(c.Percorso(caso.nome), letto, caso.limite);
            std::size_t blocchi = 0;
            const TEsitoLettura aBlocchi = LeggiFileABlocchi(
                c.Percorso(caso.nome),
                [&](const char*, std::size_t n) {
                    blocchi += n;
                    return true;
                },
                caso.limite);
            return esito == caso.esito && letto == caso.contenuto && aBlocchi == caso.esito ? 0 : 1;
        });
        EXPECT_EQ(codice, 0);
    }
}

}  // namespace

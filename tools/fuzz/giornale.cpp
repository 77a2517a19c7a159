// The roll-forward of a stopped save (CompletaScritture) over whatever stands at the names it
// looks at: regular files (whole, damaged, made up, sparse and huge, given away to another user),
// links to the other names, to a device or out of the folder, second names, FIFOs and directories,
// with the journal a save wrote, a damaged one or one made up with any sizes.
//
// Input: for each name below in turn, one byte for what stands there and the bytes that kind
// takes (see Prepara); missing bytes count as 0.
//
// Besides the sanitizers (a read without bound runs out of memory, one that blocks times out), it
// checks that nothing is renamed, removed or changed but the program's own files of the two
// targets (their temporaries and the journal), that what is not a regular file at one of those
// names stays, and that a target is replaced only by a temporary of its own that is a regular file
// with one name, the user's, and no larger than the target's record.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "nucleo/schema/FileAtomico.h"

namespace fs = std::filesystem;

namespace {

void Controlla(bool condizione, const std::string& cosa) {
    if (condizione) return;
    std::fprintf(stderr, "giornale: %s\n", cosa.c_str());
    std::abort();
}

// The scratch folder of this process, removed when it ends: the targets' folder and one beside
// it that links may point into.
struct TCartelle {
    std::string Radice, Lavoro, Fuori;
    TCartelle() {
        std::string modello = (fs::temp_directory_path() / "marivo-fuzz-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) std::abort();
        Radice = modello + '/';
        Lavoro = Radice + "lavoro/";
        Fuori = Radice + "fuori/";
    }
    ~TCartelle() {
        std::error_code ec;
        fs::remove_all(Radice, ec);
    }
};
const TCartelle& Cartelle() {
    static const TCartelle cartelle;
    return cartelle;
}

void Scrivi(const std::string& percorso, std::string_view dati) {
    std::ofstream(percorso, std::ios::binary | std::ios::trunc)
        .write(dati.data(), static_cast<std::streamsize>(dati.size()));
}

const std::string ContenutoA = "nuovo schema, 24 byte...";
const std::string ContenutoB = "nuovi punti: il record ha 48 byte, non di piu..";
const std::vector<std::size_t> Massimi = {ContenutoA.size(), ContenutoB.size()};

// What a save of the two targets leaves when it stops just before its first rename.
struct TCattura {
    std::string Giornale;
    std::string TemporaneoA, TemporaneoB;  // names
};

TCattura Cattura() {
    const std::string cartella = Cartelle().Radice + "cattura/";
    fs::create_directories(cartella);
    TCattura c;
    ImpostaSondaScrittura([&](int, std::string_view azione) {
        if (azione != "rinomina") return true;
        for (const auto& voce : fs::directory_iterator(cartella)) {
            const std::string nome = voce.path().filename().string();
            if (nome == "A.DAT.giornale") {
                std::ifstream in(voce.path(), std::ios::binary);
                c.Giornale.assign(std::istreambuf_iterator<char>(in), {});
            } else if (nome.rfind("A.DAT.tmp-", 0) == 0) {
                c.TemporaneoA = nome;
            } else if (nome.rfind("B.DAT.tmp-", 0) == 0) {
                c.TemporaneoB = nome;
            }
        }
        return false;  // the save takes its files back
    });
    ScriviFileInsieme({{cartella + "A.DAT", ContenutoA}, {cartella + "B.DAT", ContenutoB}});
    ImpostaSondaScrittura({});
    fs::remove_all(cartella);
    Controlla(!c.Giornale.empty() && !c.TemporaneoA.empty() && !c.TemporaneoB.empty(),
              "no stopped save to start from");
    return c;
}

class TIngresso {
  public:
    TIngresso(const std::uint8_t* dati, std::size_t n) : dati(dati), n(n) {}
    std::uint8_t Byte() { return pos < n ? dati[pos++] : 0; }
    std::string Testo(std::size_t lunghezza) {
        std::string t;
        while (lunghezza-- > 0 && pos < n) t += static_cast<char>(dati[pos++]);
        return t;
    }

  private:
    const std::uint8_t* dati;
    std::size_t n;
    std::size_t pos = 0;
};

// The names the roll-forward looks at, and a few it must leave alone.
std::vector<std::string> Nomi(const TCattura& c) {
    return {"A.DAT",
            "B.DAT",
            "A.DAT.giornale",
            c.TemporaneoA,
            c.TemporaneoB,
            "A.DAT.giornale.tmp-q1W2e3",
            "B.DAT.tmp-zz9999",
            "C.DAT",
            "A.DAT.tmp-abc"};
}

// A journal with the program's own fingerprint, naming any of the names with any sizes.
std::string GiornaleInventato(TIngresso& in, const std::vector<std::string>& nomi) {
    std::vector<TVoceGiornale> voci;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& contenuto = i == 0 ? ContenutoA : ContenutoB;
        TVoceGiornale v{nomi[3 + i], nomi[i], contenuto.size(), ImprontaContenuto(contenuto)};
        const std::uint8_t b = in.Byte();
        if (b & 1) v.Temporaneo = nomi[in.Byte() % nomi.size()];
        switch ((b >> 1) % 5) {
            case 1:
                v.Dimensione = 999999999999999999u;
                break;
            case 2:
                v.Dimensione = std::size_t{1} << 32;
                break;
            case 3:
                v.Dimensione = in.Byte();
                break;
            case 4:
                v.Impronta ^= in.Byte() + 1u;
                break;
            default:
                break;
        }
        voci.push_back(v);
    }
    return TestoGiornale(voci);
}

// What a name holds when the program left it as it should be.
std::string ContenutoProprio(std::size_t i, const TCattura& c) {
    switch (i) {
        case 0:
            return "vecchio A";
        case 1:
            return "vecchio B";
        case 2:
            return c.Giornale;
        case 3:
            return ContenutoA;
        case 4:
            return ContenutoB;
        default:
            return "altro";
    }
}

// Lays out the names from the input. Regular files, FIFOs and directories first, then the links,
// which may point at any of them.
void Prepara(TIngresso& in, const TCattura& c, const std::vector<std::string>& nomi) {
    const TCartelle& k = Cartelle();
    struct TCollegamento {
        std::size_t Nome;
        std::uint8_t Tipo, Verso;
    };
    std::vector<TCollegamento> collegamenti;
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        const std::string p = k.Lavoro + nomi[i];
        const std::uint8_t tipo = in.Byte() % 9;
        switch (tipo) {
            case 1: {
                std::string contenuto = ContenutoProprio(i, c);
                const std::uint8_t scelta = in.Byte();
                switch (scelta % 6) {
                    case 1:
                        if (!contenuto.empty()) {
                            const std::uint8_t dove = in.Byte();
                            contenuto[dove % contenuto.size()] = static_cast<char>(in.Byte());
                        }
                        break;
                    case 2:
                        contenuto = in.Testo(in.Byte());
                        break;
                    case 3:
                        contenuto = i == 0 ? ContenutoA : ContenutoB;
                        break;
                    case 5:
                        contenuto = GiornaleInventato(in, nomi);
                        break;
                    default:
                        break;
                }
                Scrivi(p, contenuto);
                // A sparse file far beyond any record.
                if (scelta % 6 == 4) truncate(p.c_str(), (off_t{1} << 32) + in.Byte());
                if ((scelta & 0x80) && geteuid() == 0) {
                    if (chown(p.c_str(), 65534, 65534) != 0) std::abort();
                }
                break;
            }
            case 6:
                mkfifo(p.c_str(), 0600);
                break;
            case 7:
                fs::create_directory(p);
                break;
            case 8:
                fs::create_directory(p);
                Scrivi(p + "/dentro", "dentro");
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                collegamenti.push_back({i, tipo, in.Byte()});
                break;
            default:
                break;
        }
    }
    for (const TCollegamento& l : collegamenti) {
        const std::string p = k.Lavoro + nomi[l.Nome];
        std::error_code ec;
        const std::size_t verso = l.Verso % (nomi.size() + 1);
        const std::string bersaglio =
            verso < nomi.size() ? k.Lavoro + nomi[verso] : k.Fuori + "file";
        switch (l.Tipo) {
            case 2:
                fs::create_symlink(verso < nomi.size() ? nomi[verso] : "../fuori/file", p, ec);
                break;
            case 3:
                fs::create_symlink("/dev/zero", p, ec);
                break;
            case 4:
                fs::create_symlink("../fuori/file", p, ec);
                break;
            default:
                fs::create_hard_link(bersaglio, p, ec);
                break;
        }
    }
}

// What stands at a name, as far as the checks need it.
struct TVoce {
    mode_t Tipo = 0;
    ino_t Nodo = 0;
    off_t Dimensione = 0;
    nlink_t Nomi = 0;
    uid_t Utente = 0;
    std::string Contenuto;  // of a small regular file, the link's text, a directory's names
    bool operator==(const TVoce& v) const {
        return Tipo == v.Tipo && Nodo == v.Nodo && Dimensione == v.Dimensione &&
               Contenuto == v.Contenuto;
    }
};

std::map<std::string, TVoce> Fotografia(const std::string& cartella) {
    std::map<std::string, TVoce> foto;
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(cartella, ec)) {
        const std::string p = voce.path().string();
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0) continue;
        TVoce v{static_cast<mode_t>(st.st_mode & S_IFMT),
                st.st_ino,
                st.st_size,
                st.st_nlink,
                st.st_uid,
                {}};
        if (S_ISREG(st.st_mode) && st.st_size <= 65536) {
            std::ifstream in(p, std::ios::binary);
            v.Contenuto.assign(std::istreambuf_iterator<char>(in), {});
        } else if (S_ISLNK(st.st_mode)) {
            v.Contenuto = fs::read_symlink(p, ec).string();
        } else if (S_ISDIR(st.st_mode)) {
            for (const auto& dentro : fs::directory_iterator(p, ec))
                v.Contenuto += dentro.path().filename().string() + '\n';
        }
        foto[voce.path().filename().string()] = v;
    }
    return foto;
}

// A temporary of that target, as the program names them: the target's name, ".tmp-" and six
// letters or digits.
bool TemporaneoDi(const std::string& nome, const std::string& bersaglio) {
    const std::string radice = bersaglio + ".tmp-";
    if (nome.size() != radice.size() + 6 || nome.rfind(radice, 0) != 0) return false;
    for (std::size_t i = radice.size(); i < nome.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nome[i]))) return false;
    return true;
}

bool DelProgramma(const std::string& nome) {
    return nome == "A.DAT.giornale" || TemporaneoDi(nome, "A.DAT") || TemporaneoDi(nome, "B.DAT") ||
           TemporaneoDi(nome, "A.DAT.giornale");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    static const TCattura cattura = Cattura();
    static const std::vector<std::string> nomi = Nomi(cattura);
    const TCartelle& k = Cartelle();
    std::error_code ec;
    fs::remove_all(k.Lavoro, ec);
    fs::create_directories(k.Lavoro);
    fs::create_directories(k.Fuori);
    Scrivi(k.Fuori + "file", "fuori");

    TIngresso in(dati, n);
    Prepara(in, cattura, nomi);
    const auto prima = Fotografia(k.Lavoro);
    const auto fuoriPrima = Fotografia(k.Fuori);

    CompletaScritture({k.Lavoro + "A.DAT", k.Lavoro + "B.DAT"}, Massimi);

    const auto dopo = Fotografia(k.Lavoro);
    Controlla(Fotografia(k.Fuori) == fuoriPrima, "a file out of the folder changed");
    const std::array<std::string, 2> bersagli = {"A.DAT", "B.DAT"};
    for (const auto& [nome, v] : prima) {
        const auto d = dopo.find(nome);
        if (nome == bersagli[0] || nome == bersagli[1]) continue;
        if (!DelProgramma(nome)) {
            Controlla(d != dopo.end() && d->second == v, nome + " was changed or removed");
            continue;
        }
        // One of the program's names: gone (removed, or renamed onto its target) or unchanged;
        // only a regular file may go.
        if (d == dopo.end()) {
            Controlla(S_ISREG(v.Tipo), nome + ", not a regular file, was removed");
        } else {
            Controlla(d->second == v, nome + " was changed");
        }
    }
    for (const auto& [nome, v] : dopo) {
        const auto p = prima.find(nome);
        if (nome != bersagli[0] && nome != bersagli[1]) {
            // The folder's lock file is the one name a roll-forward may make, and it stays empty.
            const bool blocco = nome == NomeFileBlocco && S_ISREG(v.Tipo) && v.Contenuto.empty();
            Controlla(p != prima.end() || blocco, nome + " was made");
            continue;
        }
        if (p != prima.end() && p->second == v) continue;
        // A target replaced: by the file one of its own temporaries was, which is gone now.
        const std::size_t i = nome == bersagli[0] ? 0 : 1;
        bool trovato = false;
        for (const auto& [origine, o] : prima) {
            if (!TemporaneoDi(origine, nome) || o.Nodo != v.Nodo || !S_ISREG(o.Tipo)) continue;
            trovato = true;
            Controlla(dopo.count(origine) == 0, origine + " is still there after its rename");
            Controlla(o.Nomi == 1, nome + " was replaced by a file with a second name");
            Controlla(o.Utente == geteuid(), nome + " was replaced by another user's file");
            Controlla(static_cast<std::size_t>(o.Dimensione) <= Massimi[i],
                      nome + " was replaced by a file larger than its record");
            Controlla(o.Contenuto == v.Contenuto, nome + " changed in its rename");
        }
        Controlla(trovato, nome + " was replaced by what is no temporary of its own");
    }
    for (const std::string& b : bersagli)
        Controlla(prima.count(b) == 0 || dopo.count(b) == 1, b + " was removed");
    fs::remove_all(k.Lavoro, ec);
    return 0;
}

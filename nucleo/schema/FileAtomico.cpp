#include "nucleo/schema/FileAtomico.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view SuffissoTemporaneo = ".tmp-";
constexpr std::string_view SegnapostoTemporaneo = "XXXXXX";
constexpr std::string_view SuffissoGiornale = ".giornale";
constexpr std::string_view IntestazioneGiornale = "MARIVO GIORNALE 1";
constexpr std::size_t DimensioneMassimaGiornale = 65536;

TSondaScrittura& Sonda() {
    static TSondaScrittura sonda;
    return sonda;
}
int passoCorrente = 0;

// Before each step that changes the disk; false: the step fails.
bool Passo(std::string_view azione) {
    const int n = passoCorrente++;
    return !Sonda() || Sonda()(n, azione);
}

std::string Cartella(const std::string& percorso) {
    const std::string c = fs::path(percorso).parent_path().string();
    return c.empty() ? std::string(".") : c;
}
std::string NomeFile(const std::string& percorso) {
    return fs::path(percorso).filename().string();
}
std::string PercorsoGiornale(const std::string& primo) {
    return primo + std::string(SuffissoGiornale);
}

std::uint64_t Impronta(std::string_view dati) {
    return ImprontaContenuto(dati);
}
std::string Esadecimale(std::uint64_t v) {
    static constexpr char cifre[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = cifre[v & 15];
    return s;
}

void Rimuovi(const std::string& percorso) {
    std::error_code ec;
    fs::remove(percorso, ec);
}

bool Rinomina(const std::string& da, const std::string& a) {
    return std::rename(da.c_str(), a.c_str()) == 0;
}

// Something, whatever it is, stands at the path (a link is not followed).
bool AlPosto(const std::string& percorso) {
    struct stat st {};
    return lstat(percorso.c_str(), &st) == 0;
}

// Opens a regular file for reading, without blocking. `proprio`: a file a save of ours leaves
// (its temporaries, journal and targets), so no link is followed and it must have one name only
// and belong to the user; anything else at such a name was put there by someone else.
int ApriPerLeggere(const std::string& percorso, bool proprio, struct stat& st,
                   TEsitoLettura& esito) {
    struct stat prima {};
    // Looked at first, so that a device is never opened.
    if ((proprio ? lstat(percorso.c_str(), &prima) : stat(percorso.c_str(), &prima)) != 0) {
        esito = errno == ENOENT || errno == ENOTDIR ? TEsitoLettura::Mancante
                                                    : TEsitoLettura::NonLeggibile;
        return -1;
    }
    esito = TEsitoLettura::Rifiutato;
    if (!S_ISREG(prima.st_mode)) return -1;
    const int fd = open(percorso.c_str(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (proprio ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT) esito = TEsitoLettura::Mancante;
        if (errno != ELOOP && errno != ENOENT) esito = TEsitoLettura::NonLeggibile;
        return -1;
    }
    // What was opened is what was looked at (nothing was swapped in between).
    const bool accettato = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                           st.st_dev == prima.st_dev && st.st_ino == prima.st_ino &&
                           (!proprio || (st.st_nlink == 1 && st.st_uid == geteuid()));
    if (!accettato) {
        close(fd);
        return -1;
    }
    return fd;
}

// The one read of the program: `annuncio` learns the size to expect before the first block.
TEsitoLettura Leggi(const std::string& percorso, const TLimiteLettura& limite, bool proprio,
                    const TBloccoFile& blocco, const std::function<void(std::size_t)>& annuncio) {
    struct stat st {};
    TEsitoLettura esito = TEsitoLettura::Letto;
    const int fd = ApriPerLeggere(percorso, proprio, st, esito);
    if (fd < 0) return esito;
    const auto dimensione = static_cast<std::uintmax_t>(st.st_size);
    if (!limite.Tronca && dimensione > limite.Massimo) {
        close(fd);
        return TEsitoLettura::Rifiutato;
    }
    if (annuncio)
        annuncio(static_cast<std::size_t>(std::min<std::uintmax_t>(dimensione, limite.Massimo)));
    constexpr std::size_t Blocco = 65536;
    std::vector<char> buffer(limite.Massimo < Blocco ? limite.Massimo + 1 : Blocco);
    std::size_t letti = 0;
    esito = TEsitoLettura::Letto;
    for (;;) {
        // One byte past the limit tells a file that grew while it was read.
        const std::size_t resto = limite.Massimo - letti;
        const std::size_t voluti =
            resto < buffer.size() ? resto + (limite.Tronca ? 0 : 1) : buffer.size();
        if (voluti == 0) break;
        const ssize_t n = read(fd, buffer.data(), voluti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            esito = TEsitoLettura::NonLeggibile;
            break;
        }
        if (n == 0) break;
        letti += static_cast<std::size_t>(n);
        if (letti > limite.Massimo) {
            esito = TEsitoLettura::Rifiutato;
            break;
        }
        if (!blocco(buffer.data(), static_cast<std::size_t>(n))) break;
    }
    close(fd);
    return esito;
}

TEsitoLettura LeggiInTesto(const std::string& percorso, std::string& contenuto,
                           const TLimiteLettura& limite, bool proprio) {
    contenuto.clear();
    const TEsitoLettura esito = Leggi(
        percorso, limite, proprio,
        [&](const char* dati, std::size_t n) {
            contenuto.append(dati, n);
            return true;
        },
        [&](std::size_t n) { contenuto.reserve(n); });
    if (esito != TEsitoLettura::Letto) std::string().swap(contenuto);
    return esito;
}

// A file a save of ours left, at most `massimo` bytes.
TEsitoLettura LeggiProprio(const std::string& percorso, std::string& contenuto,
                           std::size_t massimo) {
    return LeggiInTesto(percorso, contenuto, {massimo, false}, true);
}

// Nothing, or a file (or a link to one) that a rename may replace.
bool SostituibileAlPosto(const std::string& percorso) {
    std::error_code ec;
    const fs::file_status stato = fs::status(percorso, ec);
    return !fs::exists(stato) || fs::is_regular_file(stato);
}

// The permissions a file created by the program gets (the temporary starts as 0600).
mode_t PermessiNuovi() {
    const mode_t maschera = umask(0);
    umask(maschera);
    return static_cast<mode_t>(0666 & ~maschera);
}

bool StessoFile(int fd, const std::string& percorso) {
    struct stat aperto {};
    struct stat nome {};
    return fstat(fd, &aperto) == 0 && lstat(percorso.c_str(), &nome) == 0 &&
           aperto.st_dev == nome.st_dev && aperto.st_ino == nome.st_ino;
}

// The writer's holds on its temporaries: each one a lock on the temporary, kept until the write
// is over (renamed or removed), so that another save does not take it for one left behind.
class TPrese {
  public:
    TPrese() = default;
    TPrese(const TPrese&) = delete;
    TPrese& operator=(const TPrese&) = delete;
    ~TPrese() {
        for (const int fd : prese) close(fd);
    }
    // Holds the newly made temporary open as `fd`; false when another save took it meanwhile
    // (for one left behind: it is going).
    bool Tieni(int fd, const std::string& percorso) {
        // A file system without locks leaves nothing to hold.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
        if (!StessoFile(fd, percorso)) return false;
        const int copia = fcntl(fd, F_DUPFD_CLOEXEC, 0);  // the lock lives while a copy is open
        if (copia < 0) return false;
        prese.push_back(copia);
        return true;
    }

  private:
    std::vector<int> prese;
};

// A new temporary beside `bersaglio`, open for writing and held; false when it cannot be
// created.
bool CreaTemporaneo(const std::string& bersaglio, std::string& temporaneo, int& fd, TPrese& prese) {
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        std::string modello =
            bersaglio + std::string(SuffissoTemporaneo) + std::string(SegnapostoTemporaneo);
        fd = mkostemp(modello.data(), O_CLOEXEC);
        if (fd < 0) return false;
        if (!prese.Tieni(fd, modello)) {
            close(fd);
            continue;
        }
        fchmod(fd, PermessiNuovi());  // a failure only leaves the file private
        temporaneo = modello;
        return true;
    }
    fd = -1;
    return false;
}

// Removes a temporary left behind: one that no writer holds (on a file system without locks,
// any). Whatever cannot be opened is not known to be left behind and stays.
void RimuoviSeAbbandonato(const std::string& percorso) {
    const int fd = open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat stato {};
    const bool libero = flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (fstat(fd, &stato) == 0 && S_ISREG(stato.st_mode) && libero && StessoFile(fd, percorso))
        unlink(percorso.c_str());
    close(fd);
}

bool ScriviTutto(int fd, std::string_view dati) {
    while (!dati.empty()) {
        const ssize_t n = write(fd, dati.data(), dati.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        dati.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes, flushes to the disk and closes; the descriptor is closed whatever happens.
bool ScriviEChiudi(int fd, std::string_view dati) {
    bool riuscito = Passo("scrivi") && ScriviTutto(fd, dati);
    riuscito = riuscito && Passo("sincronizza") && fsync(fd) == 0;
    return close(fd) == 0 && riuscito;
}

// So that the renames (and the files created) survive a power loss. A file system that cannot
// flush a directory (EINVAL) keeps its entries by other means.
bool SincronizzaCartella(const std::string& cartella) {
    if (!Passo("sincronizza cartella")) return false;
    const int fd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool riuscito = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return riuscito;
}

// A temporary that a save of `bersaglio` made: its name, a dash and six letters or digits.
bool TemporaneoDi(const std::string& nome, const std::string& bersaglio) {
    const std::string radice = NomeFile(bersaglio) + std::string(SuffissoTemporaneo);
    if (nome.size() != radice.size() + SegnapostoTemporaneo.size() || nome.rfind(radice, 0) != 0)
        return false;
    return std::all_of(
        nome.begin() + static_cast<std::ptrdiff_t>(radice.size()), nome.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
}

// The temporaries of these targets (and of their journal) that a stopped save left behind. Only
// regular files: whatever else stands at such a name is not ours.
void RimuoviTemporaneiRimasti(const std::vector<std::string>& bersagli) {
    std::vector<std::string> nomi = bersagli;
    if (bersagli.size() > 1) nomi.push_back(PercorsoGiornale(bersagli.front()));
    std::vector<std::string> rimasti;
    std::error_code ec;
    for (fs::directory_iterator it(Cartella(bersagli.front()), ec), fine; !ec && it != fine;
         it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        std::error_code ecStato;
        if (!it->is_regular_file(ecStato) || it->is_symlink(ecStato)) continue;
        for (const std::string& b : nomi)
            if (TemporaneoDi(nome, b)) rimasti.push_back(it->path().string());
    }
    for (const std::string& p : rimasti) RimuoviSeAbbandonato(p);
}

// Only a journal as TestoGiornale writes it for exactly these targets; a name it holds must be one
// of our temporaries of its target, so a journal can never rename anything else, and a size it
// records no larger than the target's record.
bool DecodificaGiornale(const std::string& testo, const std::vector<std::string>& bersagli,
                        const std::vector<std::size_t>& massimi, std::vector<TVoceGiornale>& voci) {
    if (testo.size() <= IntestazioneGiornale.size() || testo.back() != '\n') return false;
    const std::size_t fineCorpo = testo.rfind('\n', testo.size() - 2);
    if (fineCorpo == std::string::npos) return false;
    const std::string corpo = testo.substr(0, fineCorpo + 1);
    if (testo.substr(fineCorpo + 1) != Esadecimale(Impronta(corpo)) + "\n") return false;

    std::vector<std::string> righe;
    for (std::size_t i = 0; i < corpo.size();) {
        const std::size_t a = corpo.find('\n', i);
        righe.push_back(corpo.substr(i, a - i));
        i = a + 1;
    }
    if (righe.size() != bersagli.size() + 2 || righe[0] != IntestazioneGiornale ||
        righe[1] != std::to_string(bersagli.size()))
        return false;
    voci.clear();
    for (std::size_t i = 0; i < bersagli.size(); ++i) {
        const std::string& r = righe[i + 2];
        const std::size_t spazio1 = r.find(' ');
        const std::size_t spazio2 =
            spazio1 == std::string::npos ? spazio1 : r.find(' ', spazio1 + 1);
        const std::size_t tab = spazio2 == std::string::npos ? spazio2 : r.find('\t', spazio2 + 1);
        if (tab == std::string::npos) return false;
        TVoceGiornale v;
        const std::string dimensione = r.substr(0, spazio1);
        const std::string impronta = r.substr(spazio1 + 1, spazio2 - spazio1 - 1);
        if (dimensione.empty() || dimensione.size() > 18 || impronta.size() != 16 ||
            dimensione.find_first_not_of("0123456789") != std::string::npos ||
            impronta.find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        v.Dimensione = std::stoull(dimensione);
        v.Impronta = std::stoull(impronta, nullptr, 16);
        v.Temporaneo = r.substr(spazio2 + 1, tab - spazio2 - 1);
        v.Bersaglio = r.substr(tab + 1);
        if (v.Bersaglio != NomeFile(bersagli[i]) || !TemporaneoDi(v.Temporaneo, bersagli[i]) ||
            v.Dimensione > massimi[i])
            return false;
        voci.push_back(std::move(v));
    }
    return true;
}

// True when the file is one the program wrote (see LeggiProprio) and holds exactly what the
// journal recorded.
bool ContenutoRegistrato(const std::string& percorso, const TVoceGiornale& v) {
    std::string dati;
    return LeggiProprio(percorso, dati, v.Dimensione) == TEsitoLettura::Letto &&
           dati.size() == v.Dimensione && Impronta(dati) == v.Impronta;
}

// Roll forward. True when no journal is left over and the targets hold one whole write.
bool Completa(const std::vector<std::string>& bersagli, const std::vector<std::size_t>& massimi) {
    if (bersagli.size() < 2) return true;
    if (massimi.size() != bersagli.size()) return false;
    const std::string giornale = PercorsoGiornale(bersagli.front());
    std::error_code ec;
    const fs::file_status stato = fs::symlink_status(giornale, ec);
    if (!fs::exists(stato)) return true;
    if (!fs::is_regular_file(stato)) return true;  // not ours; a save reports it

    std::string testo;
    const TEsitoLettura letto = LeggiProprio(giornale, testo, DimensioneMassimaGiornale);
    if (letto == TEsitoLettura::Mancante) return true;
    if (letto == TEsitoLettura::NonLeggibile) return false;
    const std::string cartella = Cartella(bersagli.front()) + "/";
    const auto scarta = [&] {
        if (!Passo("scarta giornale")) return false;
        Rimuovi(giornale);
        RimuoviTemporaneiRimasti(bersagli);
        return true;
    };
    std::vector<TVoceGiornale> voci;
    // The journal is put in place whole (written, flushed, then renamed) before any target is
    // touched: one that does not read back whole (or is no file a save of ours leaves) was
    // damaged later, and no rename began.
    if (letto != TEsitoLettura::Letto || !DecodificaGiornale(testo, bersagli, massimi, voci))
        return scarta();

    std::vector<bool> daRinominare(voci.size(), false);
    bool rinominati = false, incompleti = false;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (ContenutoRegistrato(cartella + voci[i].Temporaneo, voci[i])) {
            daRinominare[i] = true;
        } else if (!AlPosto(cartella + voci[i].Temporaneo) &&
                   ContenutoRegistrato(bersagli[i], voci[i])) {
            rinominati = true;
        } else {
            incompleti = true;
        }
    }
    // Temporaries not all whole and nothing replaced yet: the renames never began.
    if (incompleti) return rinominati ? false : scarta();
    for (std::size_t i = 0; i < voci.size(); ++i)
        if (daRinominare[i] &&
            !(Passo("rinomina") && Rinomina(cartella + voci[i].Temporaneo, bersagli[i])))
            return false;
    if (!SincronizzaCartella(Cartella(bersagli.front()))) return false;
    // Every target is in place: a journal that cannot be removed finds them so next time too.
    if (Passo("rimuovi giornale")) Rimuovi(giornale);
    return true;
}

// Removes the temporaries of this write (and the journal's own temporary).
void Ripulisci(const std::vector<std::string>& temporanei) {
    for (const std::string& t : temporanei)
        if (!t.empty()) Rimuovi(t);
}

TEsitoScrittura Scrivi(const std::vector<TFileDaScrivere>& file) {
    if (file.empty()) return esScritto;
    std::vector<std::string> bersagli;
    std::vector<std::size_t> massimi;  // a stopped save of these targets wrote records as large
    for (const auto& f : file) {
        bersagli.push_back(f.Percorso);
        massimi.push_back(f.Contenuto.size());
    }
    const std::string cartella = Cartella(bersagli.front());
    const bool insieme = file.size() > 1;
    const std::string giornale = PercorsoGiornale(bersagli.front());
    for (const std::string& b : bersagli)
        if (Cartella(b) != cartella || NomeFile(b).find_first_of("\t\n") != std::string::npos)
            return esErroreApertura;

    std::optional<TBloccoCartella> blocco;
    if (insieme) {
        // Without a lock to be had (no lock file can be made, or the file system has no locks)
        // the save goes on as the only writer.
        blocco.emplace(bersagli.front(), mbEsclusivo);
        if (blocco->Esito() == ebOccupato) return esOccupato;
    }
    TPrese prese;

    // A stopped save is finished (or discarded) first, so that a failure of this one leaves a
    // whole set; while its journal stays, its temporaries are still needed.
    const bool pendente = !Completa(bersagli, massimi);
    if (!pendente) RimuoviTemporaneiRimasti(bersagli);
    for (const std::string& b : bersagli)
        if (!SostituibileAlPosto(b)) return esErroreApertura;
    if (insieme && !SostituibileAlPosto(giornale)) return esErroreApertura;

    std::vector<std::string> temporanei(file.size());
    std::vector<int> fd(file.size(), -1);
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (!Passo("crea temporaneo") ||
            !CreaTemporaneo(bersagli[i], temporanei[i], fd[i], prese)) {
            for (std::size_t j = 0; j < i; ++j) close(fd[j]);
            Ripulisci(temporanei);
            return esErroreApertura;
        }
    }
    bool scritti = true;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (scritti) {
            scritti = ScriviEChiudi(fd[i], file[i].Contenuto);
        } else {
            close(fd[i]);
        }
    }
    if (!scritti) {
        Ripulisci(temporanei);
        return esErroreScrittura;
    }

    if (insieme) {
        std::vector<TVoceGiornale> voci;
        for (std::size_t i = 0; i < file.size(); ++i)
            voci.push_back({NomeFile(temporanei[i]), NomeFile(bersagli[i]),
                            file[i].Contenuto.size(), Impronta(file[i].Contenuto)});
        std::string temporaneoGiornale;
        int fdGiornale = -1;
        if (!Passo("crea giornale") ||
            !CreaTemporaneo(giornale, temporaneoGiornale, fdGiornale, prese)) {
            Ripulisci(temporanei);
            return esErroreApertura;
        }
        // From the rename of the journal on, the new set is the one a reader gets.
        if (!ScriviEChiudi(fdGiornale, TestoGiornale(voci)) || !Passo("rinomina giornale") ||
            !Rinomina(temporaneoGiornale, giornale)) {
            Ripulisci(temporanei);
            Rimuovi(temporaneoGiornale);
            return esErroreScrittura;
        }
    }
    // Before the first rename the write can still be taken back, unless its journal replaced one
    // that could not be completed: the targets are then no whole set, and this journal is the
    // one way to make them one again.
    const auto ritira = [&] {
        if (insieme && pendente) return;
        if (insieme) Rimuovi(giornale);
        Ripulisci(temporanei);
    };
    if (insieme && !SincronizzaCartella(cartella)) {
        ritira();
        return esErroreScrittura;
    }
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (Passo("rinomina") && Rinomina(temporanei[i], bersagli[i])) continue;
        if (i == 0) ritira();
        return esErroreScrittura;
    }
    if (!SincronizzaCartella(cartella)) return esErroreScrittura;
    if (insieme && Passo("rimuovi giornale")) Rimuovi(giornale);
    if (pendente) RimuoviTemporaneiRimasti(bersagli);  // the stopped save is superseded
    return esScritto;
}

}  // namespace

TEsitoScrittura ScriviFileInsieme(const std::vector<TFileDaScrivere>& file) {
    passoCorrente = 0;
    return Scrivi(file);
}

bool ScriviFileAtomici(const std::vector<TFileDaScrivere>& file) {
    return ScriviFileInsieme(file) == esScritto;
}

bool ScriviFileAtomico(const std::string& percorso, std::string contenuto) {
    // Moved, not copied: a large file is held once more at most.
    std::vector<TFileDaScrivere> file(1);
    file[0] = {percorso, std::move(contenuto)};
    return ScriviFileAtomici(file);
}

bool CompletaScritture(const std::vector<std::string>& percorsi,
                       const std::vector<std::size_t>& massimi) {
    passoCorrente = 0;
    if (percorsi.size() < 2) return Completa(percorsi, massimi);
    // A journal is looked for under the shared lock; only a reader that finds one waits for the
    // exclusive lock, and Completa looks at the journal again under it.
    TBloccoCartella blocco(percorsi.front(), mbCondiviso);
    if (blocco.Esito() == ebOccupato) return false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(PercorsoGiornale(percorsi.front()), ec))) return true;
    if (blocco.Esito() == ebPreso && !blocco.RendiEsclusivo()) return false;
    return Completa(percorsi, massimi);
}

std::string TestoGiornale(const std::vector<TVoceGiornale>& voci) {
    std::string t = std::string(IntestazioneGiornale) + "\n" + std::to_string(voci.size()) + "\n";
    for (const auto& v : voci)
        t += std::to_string(v.Dimensione) + " " + Esadecimale(v.Impronta) + " " + v.Temporaneo +
             "\t" + v.Bersaglio + "\n";
    return t + Esadecimale(Impronta(t)) + "\n";
}

// FNV-1a: tells a file that is whole from one that is not; no defence against forgery is needed.
std::uint64_t ImprontaContenuto(std::string_view dati) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : dati) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The locks this process holds, one per lock file (device and inode), however many objects
// share it.
struct TBloccoTenuto {
    int Fd = -1;
    int Utenti = 0;
    std::optional<TModoBlocco> Modo;  // none: held by no lock at present
};

namespace {

using TChiaveBlocco = std::pair<dev_t, ino_t>;
std::map<TChiaveBlocco, TBloccoTenuto>& Tenuti() {
    static std::map<TChiaveBlocco, TBloccoTenuto> tenuti;
    return tenuti;
}
std::chrono::milliseconds& Attesa() {
    static std::chrono::milliseconds attesa{5000};
    return attesa;
}

// Waits for the lock in short, growing pauses up to the allowed wait.
TEsitoBlocco Prendi(TBloccoTenuto& b, TModoBlocco modo) {
    using Orologio = std::chrono::steady_clock;
    const Orologio::time_point scadenza = Orologio::now() + Attesa();
    std::chrono::microseconds pausa{100};
    for (;;) {
        // A failed change from shared to exclusive lets the shared lock go.
        if (flock(b.Fd, (modo == mbEsclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            b.Modo = modo;
            return ebPreso;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            b.Modo.reset();
            return ebImpossibile;  // the file system offers no locks
        }
        b.Modo.reset();
        const Orologio::time_point ora = Orologio::now();
        if (ora >= scadenza) return ebOccupato;
        std::this_thread::sleep_for(std::min<Orologio::duration>(pausa, scadenza - ora));
        pausa = std::min(pausa * 2, std::chrono::microseconds{4000});
    }
}

}  // namespace

TBloccoCartella::TBloccoCartella(const std::string& fileNellaCartella, TModoBlocco modo) {
    const std::string percorso = Cartella(fileNellaCartella) + "/" + NomeFileBlocco;
    int fd = open(percorso.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) fd = open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat stato {};
    if (fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode)) {
        close(fd);
        return;
    }
    // A second open of the same file is the same lock: flock would take it for another holder.
    auto [voceTenuta, nuova] = Tenuti().try_emplace({stato.st_dev, stato.st_ino});
    TBloccoTenuto& b = voceTenuta->second;
    if (nuova) {
        b.Fd = fd;
    } else {
        close(fd);
    }
    ++b.Utenti;
    voce = &b;
    esito = b.Modo && (*b.Modo == mbEsclusivo || modo == mbCondiviso) ? ebPreso : Prendi(b, modo);
}

TBloccoCartella::~TBloccoCartella() {
    if (voce == nullptr || --voce->Utenti > 0) return;
    close(voce->Fd);  // lets the lock go
    for (auto it = Tenuti().begin(); it != Tenuti().end(); ++it) {
        if (&it->second == voce) {
            Tenuti().erase(it);
            break;
        }
    }
}

bool TBloccoCartella::RendiEsclusivo() {
    if (voce == nullptr || esito != ebPreso) return false;
    if (voce->Modo == mbEsclusivo) return true;
    esito = Prendi(*voce, mbEsclusivo);
    return esito == ebPreso;
}

std::chrono::milliseconds ImpostaAttesaBlocco(std::chrono::milliseconds attesa) {
    return std::exchange(Attesa(), attesa);
}

TSondaScrittura ImpostaSondaScrittura(TSondaScrittura sonda) {
    return std::exchange(Sonda(), std::move(sonda));
}

TEsitoLettura LeggiFileABlocchi(const std::string& percorso, const TBloccoFile& blocco,
                                const TLimiteLettura& limite) {
    return Leggi(percorso, limite, false, blocco, {});
}

TEsitoLettura LeggiFile(const std::string& percorso, std::string& contenuto,
                        const TLimiteLettura& limite) {
    return LeggiInTesto(percorso, contenuto, limite, false);
}

bool FileEsiste(const std::string& percorso) {
    std::error_code ec;
    return fs::is_regular_file(percorso, ec);
}

std::optional<TVersioneFile> VersioneFile(const std::string& percorso) {
    struct stat st {};
    if (stat(percorso.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return TVersioneFile{
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

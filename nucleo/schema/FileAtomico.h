#pragma once
// The program's one way of writing and reading its own files. Writes are atomic: every file goes
// to a temporary of its own beside its target ("<target>.tmp-" + six letters, made with a name
// nobody else holds, so nothing standing at any fixed name can block a save), written and flushed
// to the disk (fsync) before any target is touched; each target is then replaced by one rename, so
// it never goes missing, and the directory is flushed too.
//
// Several targets (a schema and its points file) are replaced all or nothing, also across a crash
// or a power loss: once every temporary is on the disk a journal beside them ("<first
// target>.giornale") records which temporary replaces which target, and only then are they
// renamed; the journal is removed when every rename is on the disk. CompletaScritture, which a
// reader calls before it reads the targets, finishes the renames of a journal it finds (roll
// forward), so a reader always finds the files of one write, whole.
//
// Two programs may work on one folder at once. Every operation on a set of several files (a save,
// a roll forward, the reading of the set) holds an advisory lock (flock) on the lock file
// "MARIVO.LCK" in the targets' folder: exclusive to save or roll forward, shared to read, so a
// reader never sees the files of two saves. Each writer also holds a lock on each of its
// temporaries until it is done with them, and a save removes only the temporaries of its targets
// that nobody holds: those that a stopped save left behind.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TFileDaScrivere {
    std::string Percorso;
    std::string Contenuto;  // bytes
};

enum TEsitoScrittura : std::uint8_t {
    esScritto = 0,
    // A target, its temporary or the journal cannot be created (the directory is missing or
    // read-only, or something that is not a file stands at a target's name); nothing was written.
    esErroreApertura = 1,
    // Writing, flushing or renaming failed. The targets hold what they held before, except when a
    // rename failed after the first target was replaced: then the journal stays, and the next
    // CompletaScritture puts the whole new set in place.
    esErroreScrittura = 2,
    // Another program held the folder's lock longer than ImpostaAttesaBlocco allows; nothing was
    // written.
    esOccupato = 3,
};

// All or nothing. The targets of one call live in one directory. A stopped save of the same
// targets is finished (or discarded) first, as CompletaScritture does, each target's new content
// giving the size of its record.
TEsitoScrittura ScriviFileInsieme(const std::vector<TFileDaScrivere>& file);
// True when every target now holds its new content.
bool ScriviFileAtomici(const std::vector<TFileDaScrivere>& file);
bool ScriviFileAtomico(const std::string& percorso, std::string contenuto);

// Before the targets of a write of several files are read: finishes the renames of a write that
// was stopped after its journal was complete, or discards the journal of one whose renames never
// began (with its temporaries), so that the targets hold one whole write. `massimi` gives, target
// by target, the largest file it may hold (the size of its record): a journal that records more,
// and a file it names that is not one the program wrote (a link, a FIFO, a device, a file with a
// second name or another owner, or one of another size than recorded), are no write of ours and
// are never read whole or renamed. False when a journal cannot be completed (a rename fails, or
// the files it names are not those it recorded although some were already replaced): the journal
// stays, and the targets must not be read as a set.
bool CompletaScritture(const std::vector<std::string>& percorsi,
                       const std::vector<std::size_t>& massimi);

// The lock file of a folder, and the lock of the folder of `fileNellaCartella` for as long as the
// object lives. Waits for another holder at most as long as ImpostaAttesaBlocco says (5 s), then
// gives up (ebOccupato). The locks of one process on one folder are one lock: a second object on
// the same folder (a reader that rolls a journal forward) shares the first one's, so a process
// never waits for itself. Not to be held across a fork, nor while the user is asked something.
inline constexpr const char* NomeFileBlocco = "MARIVO.LCK";
enum TModoBlocco : std::uint8_t { mbCondiviso = 0, mbEsclusivo = 1 };
enum TEsitoBlocco : std::uint8_t {
    ebPreso = 0,
    ebOccupato = 1,  // another program holds it
    // No lock file can be opened there (a missing or read-only folder, something that is not a
    // file at its name) or the file system has no locks: the caller goes on without.
    ebImpossibile = 2,
};
class TBloccoCartella {
  public:
    TBloccoCartella(const std::string& fileNellaCartella, TModoBlocco modo);
    ~TBloccoCartella();
    TBloccoCartella(const TBloccoCartella&) = delete;
    TBloccoCartella& operator=(const TBloccoCartella&) = delete;

    TEsitoBlocco Esito() const { return esito; }
    // From shared to exclusive. The shared lock is let go while waiting, so what was seen under
    // it must be looked at again; false (and no lock held) when the wait runs out.
    bool RendiEsclusivo();

  private:
    TEsitoBlocco esito = ebImpossibile;
    struct TBloccoTenuto* voce = nullptr;
};
// How long a lock is waited for; returns the previous value.
std::chrono::milliseconds ImpostaAttesaBlocco(std::chrono::milliseconds attesa);

// How much of a file a read takes. Every read opens the file without blocking and takes a regular
// file only (or a link to one): a FIFO, a device or a directory is refused before anything is
// read, so none can hold the program up or feed it without end.
struct TLimiteLettura {
    std::size_t Massimo = 0;  // bytes
    // A longer file: its first Massimo bytes (a record file), instead of a refusal (a text file,
    // which is of no use cut).
    bool Tronca = false;
};

enum class TEsitoLettura : std::uint8_t {
    Letto,
    Mancante,      // nothing at the path (a link to nothing included)
    Rifiutato,     // not a regular file, or longer than the limit allows
    NonLeggibile,  // it cannot be opened or read
};

// Reads the file whole into `contenuto` (empty unless Letto).
TEsitoLettura LeggiFile(const std::string& percorso, std::string& contenuto,
                        const TLimiteLettura& limite);

// Reads the file from the start in blocks handed to `blocco` in order, without holding it whole;
// stops early when `blocco` answers false (Letto then).
using TBloccoFile = std::function<bool(const char* dati, std::size_t n)>;
TEsitoLettura LeggiFileABlocchi(const std::string& percorso, const TBloccoFile& blocco,
                                const TLimiteLettura& limite);

// True for an existing regular file (or a link to one).
bool FileEsiste(const std::string& percorso);

// What tells one version of a file from another without reading it: its size and the time it was
// last written (to the nanosecond, where the file system keeps it).
struct TVersioneFile {
    std::uint64_t Dimensione = 0;
    std::int64_t Modifica = 0;  // nanoseconds since the epoch
    bool operator==(const TVersioneFile&) const = default;
};

// The version of the regular file at the path (a link is followed); none when there is none.
std::optional<TVersioneFile> VersioneFile(const std::string& percorso);

// The journal's text as a save writes it, for the tests and the fuzz target that lay out what a
// stopped save leaves: one entry per target, in the targets' order.
struct TVoceGiornale {
    std::string Temporaneo;  // its name in the targets' directory
    std::string Bersaglio;   // the target's name
    std::size_t Dimensione = 0;
    std::uint64_t Impronta = 0;  // ImprontaContenuto of what the temporary holds
};
std::string TestoGiornale(const std::vector<TVoceGiornale>& voci);
std::uint64_t ImprontaContenuto(std::string_view dati);

// For tests: called before every step of ScriviFileInsieme and CompletaScritture that changes
// something on the disk, with the step's number (0 for the first step of each call) and its name.
// Answering false makes that step fail as if the system had refused it; a test that stops the
// process inside the call leaves the files as a crash at that step would. Empty: no probe.
using TSondaScrittura = std::function<bool(int passo, std::string_view azione)>;
// Returns the probe it replaces.
TSondaScrittura ImpostaSondaScrittura(TSondaScrittura sonda);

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
#include <limits>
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

// All or nothing. The targets of one call live in one directory.
TEsitoScrittura ScriviFileInsieme(const std::vector<TFileDaScrivere>& file);
// True when every target now holds its new content.
bool ScriviFileAtomici(const std::vector<TFileDaScrivere>& file);
bool ScriviFileAtomico(const std::string& percorso, const std::string& contenuto);

// Before the targets of a write of several files are read: finishes the renames of a write that
// was stopped after its journal was complete, or discards the journal of one whose renames never
// began (with its temporaries), so that the targets hold one whole write. False when a journal
// cannot be completed (a rename fails, or the files it names are not those it recorded although
// some were already replaced): the journal stays, and the targets must not be read as a set.
bool CompletaScritture(const std::vector<std::string>& percorsi);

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

// Reads at most `massimo` bytes of the file into `contenuto`; false when it cannot be opened or
// read (contenuto is then empty).
bool LeggiFile(const std::string& percorso, std::string& contenuto,
               std::size_t massimo = std::numeric_limits<std::size_t>::max());

// Reads the file from the start in blocks handed to `blocco` in order, without holding it whole;
// stops early when `blocco` answers false. False when it cannot be opened or read.
using TBloccoFile = std::function<bool(const char* dati, std::size_t n)>;
bool LeggiFileABlocchi(const std::string& percorso, const TBloccoFile& blocco);

// True for an existing regular file (or a link to one).
bool FileEsiste(const std::string& percorso);

// For tests: called before every step of ScriviFileInsieme and CompletaScritture that changes
// something on the disk, with the step's number (0 for the first step of each call) and its name.
// Answering false makes that step fail as if the system had refused it; a test that stops the
// process inside the call leaves the files as a crash at that step would. Empty: no probe.
using TSondaScrittura = std::function<bool(int passo, std::string_view azione)>;
// Returns the probe it replaces.
TSondaScrittura ImpostaSondaScrittura(TSondaScrittura sonda);

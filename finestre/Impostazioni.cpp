#include "finestre/Impostazioni.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <vector>

#include "schema/Ambiente.h"
#include "schema/Arrotondamento.h"
#include "schema/CanaleMessaggi.h"
#include "schema/FileAtomico.h"

namespace {

constexpr std::array<const char*, 3> NomiSezioni = {"Marivo", "Punti", "Carta"};
constexpr double ScalaCentro = 1000000.0;

// Every key of the file, in the order it is written. Each one is held in the file as an integer;
// Leggi and Imposta carry it between that integer and the field it stands for.
struct TChiave {
    std::uint8_t Sezione;
    const char* Nome;
    std::int32_t Predefinito;
    std::int32_t (*Leggi)(const TImpostazioni&);
    void (*Imposta)(TImpostazioni&, std::int32_t);
};

// A boolean key: the field `campo` of the section record `gruppo`.
template <auto gruppo, auto campo>
std::int32_t LeggiBooleano(const TImpostazioni& i) {
    return (i.*gruppo).*campo ? 1 : 0;
}
template <auto gruppo, auto campo>
void ImpostaBooleano(TImpostazioni& i, std::int32_t v) {
    (i.*gruppo).*campo = v != 0;
}
template <auto gruppo, auto campo>
constexpr TChiave Booleano(std::uint8_t sezione, const char* nome) {
    return {sezione, nome, 1, &LeggiBooleano<gruppo, campo>, &ImpostaBooleano<gruppo, campo>};
}

constexpr auto M = &TImpostazioni::Marivo;
constexpr auto P = &TImpostazioni::Punti;
constexpr auto C = &TImpostazioni::Carta;

std::int32_t CentroScritto(double centro) {
    return ArrotondaIntero<std::int32_t>(centro * ScalaCentro);
}

const std::array<TChiave, 18> Chiavi = {
    Booleano<M, &TImpostazioniMarivo::Gradient>(siMarivo, "Gradient"),
    Booleano<M, &TImpostazioniMarivo::Icone>(siMarivo, "Icone"),
    Booleano<M, &TImpostazioniMarivo::Status>(siMarivo, "Status"),
    Booleano<P, &TImpostazioniPunti::Richiamo>(siPunti, "Richiamo"),
    Booleano<P, &TImpostazioniPunti::Status>(siPunti, "Status"),
    TChiave{siCarta, "Zoom", 100, [](const TImpostazioni& i) { return i.Carta.Zoom; },
            [](TImpostazioni& i, std::int32_t v) { i.Carta.Zoom = v; }},
    TChiave{siCarta, "CentroX", 500000,
            [](const TImpostazioni& i) { return CentroScritto(i.Carta.CentroX); },
            [](TImpostazioni& i, std::int32_t v) { i.Carta.CentroX = v / ScalaCentro; }},
    TChiave{siCarta, "CentroY", 500000,
            [](const TImpostazioni& i) { return CentroScritto(i.Carta.CentroY); },
            [](TImpostazioni& i, std::int32_t v) { i.Carta.CentroY = v / ScalaCentro; }},
    Booleano<C, &TImpostazioniCarta::Messaggi>(siCarta, "Messaggi"),
    Booleano<C, &TImpostazioniCarta::Diciture>(siCarta, "Diciture"),
    Booleano<C, &TImpostazioniCarta::Spezzata>(siCarta, "Spezzata"),
    Booleano<C, &TImpostazioniCarta::Ortodromia>(siCarta, "Ortodromia"),
    Booleano<C, &TImpostazioniCarta::Reticolo>(siCarta, "Reticolo"),
    Booleano<C, &TImpostazioniCarta::QuadroCoordinate>(siCarta, "Quadro coordinate"),
    Booleano<C, &TImpostazioniCarta::QuadroLimiti>(siCarta, "Quadro limiti"),
    Booleano<C, &TImpostazioniCarta::QuadroScale>(siCarta, "Quadro scale"),
    Booleano<C, &TImpostazioniCarta::QuadroStrumenti>(siCarta, "Quadro strumenti"),
    Booleano<C, &TImpostazioniCarta::Auto>(siCarta, "Auto"),
};

bool Spazio(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Rifila(std::string_view t) {
    while (!t.empty() && Spazio(t.front())) t.remove_prefix(1);
    while (!t.empty() && Spazio(t.back())) t.remove_suffix(1);
    return t;
}

char Minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscola(a[i]) != Minuscola(b[i])) return false;
    return true;
}

// What one line of the file is. Reading and writing both go by this, so that a rewrite replaces
// exactly the line a read takes its value from.
struct TRiga {
    enum TTipo : std::uint8_t { trAltro, trSezione, trChiave } Tipo = trAltro;
    std::string_view Nome;    // section or key name, without blanks
    std::string_view Valore;  // key value as written
};

TRiga Classifica(std::string_view riga) {
    const std::string_view t = Rifila(riga);
    if (t.empty() || t.front() == ';') return {};
    if (t.front() == '[') {
        const std::string_view dentro = t.substr(1);
        return {TRiga::trSezione, Rifila(dentro.substr(0, dentro.find(']'))), {}};
    }
    const std::size_t uguale = t.find('=');
    if (uguale == std::string_view::npos) return {};
    const std::string_view chiave = Rifila(t.substr(0, uguale));
    if (chiave.empty()) return {};
    return {TRiga::trChiave, chiave, t.substr(uguale + 1)};
}

// The file as lines, each with the end it had, and the byte-order mark it began with. A rewrite
// gives every line its own end back, so a file keeps its line ends even when they are mixed; a
// line the program adds ends as most lines of the file do (CR LF for a file without line ends),
// and so does a last line that had none.
struct TProfilo {
    struct TRigaProfilo {
        std::string Testo;
        std::string_view Fine;  // "\r\n", "\n", "\r", or empty for a last line without one
    };
    std::vector<TRigaProfilo> Righe;
    std::string_view Marca;  // the UTF-8 byte-order mark, when the file began with it
    std::string_view FineRiga = "\r\n";

    explicit TProfilo(std::string_view testo) {
        constexpr std::string_view MarcaUtf8 = "\xEF\xBB\xBF";
        if (testo.starts_with(MarcaUtf8)) {
            Marca = MarcaUtf8;
            testo.remove_prefix(MarcaUtf8.size());
        }
        std::size_t conteggi[3] = {};  // CR LF, LF, CR
        constexpr std::string_view Fini[3] = {"\r\n", "\n", "\r"};
        std::size_t inizio = 0;
        while (inizio < testo.size()) {
            std::size_t fine = testo.find_first_of("\r\n", inizio);
            if (fine == std::string_view::npos) fine = testo.size();
            std::size_t tipo = 3;
            if (fine < testo.size())
                tipo = testo[fine] == '\n' ? 1 : testo.substr(fine, 2) == "\r\n" ? 0 : 2;
            Righe.push_back({std::string(testo.substr(inizio, fine - inizio)),
                             tipo < 3 ? Fini[tipo] : std::string_view()});
            if (tipo < 3) ++conteggi[tipo];
            inizio = fine + (tipo == 0 ? 2 : 1);
        }
        // Ties go to the first in the order CR LF, LF, CR.
        std::size_t piuUsata = 0;
        for (std::size_t t = 1; t < 3; ++t)
            if (conteggi[t] > conteggi[piuUsata]) piuUsata = t;
        FineRiga = Fini[piuUsata];
    }

    // Index of the header of the first section of that name, or Righe.size().
    std::size_t Sezione(std::string_view nome) const {
        for (std::size_t i = 0; i < Righe.size(); ++i) {
            const TRiga r = Classifica(Righe[i].Testo);
            if (r.Tipo == TRiga::trSezione && UgualiSenzaMaiuscole(r.Nome, nome)) return i;
        }
        return Righe.size();
    }

    // One past the section's last line: the next header or the end.
    std::size_t FineSezione(std::size_t intestazione) const {
        std::size_t i = intestazione + 1;
        while (i < Righe.size() && Classifica(Righe[i].Testo).Tipo != TRiga::trSezione) ++i;
        return i;
    }

    // Index of the key's first line in the section, or Righe.size().
    std::size_t Chiave(std::string_view sezione, std::string_view chiave) const {
        const std::size_t s = Sezione(sezione);
        if (s == Righe.size()) return s;
        const std::size_t fine = FineSezione(s);
        for (std::size_t i = s + 1; i < fine; ++i) {
            const TRiga r = Classifica(Righe[i].Testo);
            if (r.Tipo == TRiga::trChiave && UgualiSenzaMaiuscole(r.Nome, chiave)) return i;
        }
        return Righe.size();
    }

    std::int32_t Intero(std::string_view sezione, std::string_view chiave,
                        std::int32_t predefinito) const {
        const std::size_t i = Chiave(sezione, chiave);
        if (i == Righe.size()) return predefinito;
        return InteroImpostazione(Classifica(Righe[i].Testo).Valore).value_or(predefinito);
    }

    void Scrivi(std::string_view sezione, std::string_view chiave, std::int32_t valore) {
        std::string riga = std::string(chiave) + '=' + std::to_string(valore);
        const std::size_t i = Chiave(sezione, chiave);
        if (i < Righe.size()) {
            Righe[i].Testo = std::move(riga);
            return;
        }
        std::size_t s = Sezione(sezione);
        if (s == Righe.size()) {
            if (!Righe.empty() && !Rifila(Righe.back().Testo).empty()) Righe.push_back({});
            Righe.push_back({'[' + std::string(sezione) + ']', {}});
            s = Righe.size() - 1;
        }
        // After the section's last non-blank line, so that a blank line before the next header
        // stays where it is.
        std::size_t dopo = FineSezione(s);
        while (dopo > s + 1 && Rifila(Righe[dopo - 1].Testo).empty()) --dopo;
        Righe.insert(Righe.begin() + static_cast<std::ptrdiff_t>(dopo), {std::move(riga), {}});
    }

    std::string Testo() const {
        std::string t(Marca);
        for (const auto& r : Righe) {
            t += r.Testo;
            t += r.Fine.empty() ? FineRiga : r.Fine;
        }
        return t;
    }
};

void LeggiSezione(const TProfilo& profilo, std::uint8_t sezione, TImpostazioni& impostazioni) {
    for (const TChiave& k : Chiavi)
        if (k.Sezione == sezione)
            k.Imposta(impostazioni, profilo.Intero(NomiSezioni[k.Sezione], k.Nome, k.Predefinito));
}

}  // namespace

std::optional<std::int32_t> InteroImpostazione(std::string_view valore) {
    std::string_view t = Rifila(valore);
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        t = t.substr(1, t.size() - 2);
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
        if (t.front() == '+' || t.front() == '-') return std::nullopt;
    } else if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return std::nullopt;
    }
    std::int32_t v = 0;
    const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (t.empty() || errore != std::errc{} || fine != t.data() + t.size()) return std::nullopt;
    return v;
}

std::string FileImpostazioni() {
    return CartellaProgramma() + NomeFileImpostazioni;
}

void ImpostazioniDaTesto(std::string_view testo, std::uint8_t sezione,
                         TImpostazioni& impostazioni) {
    LeggiSezione(TProfilo(testo), sezione, impostazioni);
}

TImpostazioni ImpostazioniDaTesto(std::string_view testo) {
    const TProfilo profilo(testo);
    TImpostazioni impostazioni;
    for (std::uint8_t s = siMarivo; s <= siCarta; ++s) LeggiSezione(profilo, s, impostazioni);
    return impostazioni;
}

void LeggiImpostazioni(std::uint8_t sezione, TImpostazioni& impostazioni) {
    std::string testo;
    if (!LeggiFile(FileImpostazioni(), testo)) testo.clear();
    ImpostazioniDaTesto(testo, sezione, impostazioni);
}

std::string TestoImpostazioni(const TImpostazioni& impostazioni, std::string_view precedente) {
    TProfilo profilo(precedente);
    for (const TChiave& k : Chiavi)
        profilo.Scrivi(NomiSezioni[k.Sezione], k.Nome, k.Leggi(impostazioni));
    return profilo.Testo();
}

bool ScriviImpostazioni(const TImpostazioni& impostazioni) {
    const std::string nome = FileImpostazioni();
    std::string precedente;
    // A file that is there but cannot be read is not overwritten: what was added to it by hand
    // would be lost.
    bool riuscito = !FileEsiste(nome) || LeggiFile(nome, precedente);
    riuscito = riuscito && ScriviFileAtomico(nome, TestoImpostazioni(impostazioni, precedente));
    if (!riuscito)
        Messaggio("Marivo: Impostazioni", "!", "O", "O", nome, "Errore nella scrittura del file.",
                  "");
    return riuscito;
}

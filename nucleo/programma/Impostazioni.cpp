#include "nucleo/programma/Impostazioni.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <vector>

#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Lingua.h"

namespace {

constexpr std::array<const char*, 4> NomiSezioni = {"Marivo", "Punti", "Carta", "Esportazioni"};
constexpr double ScalaCentro = 1000000.0;

// Every key of the file, in the order it is written. An integer key (booleans included) has Leggi
// and Imposta, which carry it between that integer and the field it stands for; a text key has
// LeggiTesto and ImpostaTesto instead.
struct TChiave {
    std::uint8_t Sezione;
    const char* Nome;
    std::int32_t Predefinito;
    std::int32_t (*Leggi)(const TImpostazioni&);
    void (*Imposta)(TImpostazioni&, std::int32_t);
    const std::string& (*LeggiTesto)(const TImpostazioni&) = nullptr;
    void (*ImpostaTesto)(TImpostazioni&, std::string_view) = nullptr;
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

const std::array<TChiave, 19> Chiavi = {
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
    TChiave{siEsportazioni, "Cartella", 0, nullptr, nullptr,
            [](const TImpostazioni& i) -> const std::string& { return i.Esportazioni.Cartella; },
            [](TImpostazioni& i, std::string_view v) { i.Esportazioni.Cartella = v; }},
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

// A value without its surrounding blanks and one pair of surrounding quotes.
std::string_view ValoreNudo(std::string_view valore) {
    std::string_view t = Rifila(valore);
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        t = t.substr(1, t.size() - 2);
    return t;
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

// One line of the text: what it says, and the end it had ("\r\n", "\n", "\r", or empty for a
// last line without one).
struct TRigaTesto {
    std::string_view Testo;
    std::string_view Fine;
};

constexpr std::string_view MarcaUtf8 = "\xEF\xBB\xBF";

// Calls `riga` for each line of the text (after its byte-order mark) in order.
template <typename F>
void PerOgniRiga(std::string_view testo, F&& riga) {
    if (testo.starts_with(MarcaUtf8)) testo.remove_prefix(MarcaUtf8.size());
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t fine = testo.find_first_of("\r\n", inizio);
        if (fine == std::string_view::npos) fine = testo.size();
        std::size_t lunghezzaFine = 0;
        if (fine < testo.size()) lunghezzaFine = testo.substr(fine, 2) == "\r\n" ? 2 : 1;
        riga(TRigaTesto{testo.substr(inizio, fine - inizio), testo.substr(fine, lunghezzaFine)});
        inizio = fine + (lunghezzaFine == 0 ? 1 : lunghezzaFine);
    }
}

constexpr std::size_t Nessuna = static_cast<std::size_t>(-1);

// Where the program's keys stand in a text, found in one pass and nothing copied, so that a large
// file is held once. Reading and writing both go by this, so that a rewrite replaces exactly the
// line a read takes its value from.
struct TProfilo {
    // The line of each key of Chiavi (its index, or Nessuna) and the value it holds.
    std::array<std::size_t, Chiavi.size()> RigaChiave;
    std::array<std::string_view, Chiavi.size()> Valore;
    // Of each section, the line after which its missing keys go: its last line that is not
    // blank, or its header (Nessuna: the section is missing).
    std::array<std::size_t, NomiSezioni.size()> Coda;
    bool UltimaVuota = true;  // the last line is blank, or there is none
    // The end most lines have (ties go to the first in the order CR LF, LF, CR; CR LF for a text
    // without line ends): the end of an added line, and of a last line that had none.
    std::string_view FineRiga = "\r\n";

    explicit TProfilo(std::string_view testo) {
        RigaChiave.fill(Nessuna);
        Coda.fill(Nessuna);
        std::size_t conteggi[3] = {};  // CR LF, LF, CR
        constexpr std::string_view Fini[3] = {"\r\n", "\n", "\r"};
        std::size_t n = 0;
        std::size_t sezione = Nessuna;  // the first section of that name, where the line is
        PerOgniRiga(testo, [&](const TRigaTesto& r) {
            for (std::size_t t = 0; t < 3; ++t)
                if (r.Fine == Fini[t]) ++conteggi[t];
            UltimaVuota = Rifila(r.Testo).empty();
            const TRiga riga = Classifica(r.Testo);
            if (riga.Tipo == TRiga::trSezione) {
                sezione = Nessuna;
                for (std::size_t s = 0; s < NomiSezioni.size(); ++s)
                    if (Coda[s] == Nessuna && UgualiSenzaMaiuscole(riga.Nome, NomiSezioni[s])) {
                        sezione = s;
                        Coda[s] = n;
                    }
            } else if (sezione != Nessuna) {
                if (!UltimaVuota) Coda[sezione] = n;
                for (std::size_t k = 0; riga.Tipo == TRiga::trChiave && k < Chiavi.size(); ++k)
                    if (Chiavi[k].Sezione == sezione && RigaChiave[k] == Nessuna &&
                        UgualiSenzaMaiuscole(riga.Nome, Chiavi[k].Nome)) {
                        RigaChiave[k] = n;
                        Valore[k] = riga.Valore;
                    }
            }
            ++n;
        });
        std::size_t piuUsata = 0;
        for (std::size_t t = 1; t < 3; ++t)
            if (conteggi[t] > conteggi[piuUsata]) piuUsata = t;
        FineRiga = Fini[piuUsata];
    }

    std::int32_t Intero(std::size_t k) const {
        if (RigaChiave[k] == Nessuna) return Chiavi[k].Predefinito;
        return InteroImpostazione(Valore[k]).value_or(Chiavi[k].Predefinito);
    }
};

std::string RigaChiave(const TChiave& k, const TImpostazioni& impostazioni) {
    if (!k.LeggiTesto) return std::string(k.Nome) + '=' + std::to_string(k.Leggi(impostazioni));
    const std::string& testo = k.LeggiTesto(impostazioni);
    // A line end would end the line: such a text is not kept.
    const bool scrivibile = testo.find_first_of("\r\n") == std::string::npos;
    return std::string(k.Nome) + "=\"" + (scrivibile ? testo : std::string()) + '"';
}

void LeggiSezione(const TProfilo& profilo, std::uint8_t sezione, TImpostazioni& impostazioni) {
    for (std::size_t k = 0; k < Chiavi.size(); ++k) {
        const TChiave& c = Chiavi[k];
        if (c.Sezione != sezione) continue;
        if (c.ImpostaTesto)
            c.ImpostaTesto(impostazioni, profilo.RigaChiave[k] == Nessuna
                                             ? std::string_view()
                                             : ValoreNudo(profilo.Valore[k]));
        else
            c.Imposta(impostazioni, profilo.Intero(k));
    }
}

}  // namespace

std::optional<std::int32_t> InteroImpostazione(std::string_view valore) {
    std::string_view t = ValoreNudo(valore);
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
    for (std::uint8_t s = siMarivo; s <= siEsportazioni; ++s)
        LeggiSezione(profilo, s, impostazioni);
    return impostazioni;
}

TFileImpostazioni LeggiFileImpostazioni() {
    TFileImpostazioni file;
    const std::string nome = FileImpostazioni();
    switch (LeggiFile(nome, file.Testo, {DimensioneMassimaImpostazioni})) {
        case TEsitoLettura::Letto:
            file.Stato = TFileImpostazioni::fiLetto;
            break;
        case TEsitoLettura::Mancante:
            file.Stato = TFileImpostazioni::fiMancante;
            break;
        case TEsitoLettura::Rifiutato:
        case TEsitoLettura::NonLeggibile:
            file.Stato = TFileImpostazioni::fiRifiutato;
            Errore(Tr("Marivo: Impostazioni"), nome, Tr("Errore nella lettura del file."),
                   Tr(NotaImpostazioniRifiutate));
            break;
    }
    return file;
}

void LeggiImpostazioni(const TFileImpostazioni& file, std::uint8_t sezione,
                       TImpostazioni& impostazioni) {
    ImpostazioniDaTesto(file.Testo, sezione, impostazioni);
}

std::string TestoImpostazioni(const TImpostazioni& impostazioni, std::string_view precedente) {
    const TProfilo profilo(precedente);
    std::string t;
    t.reserve(precedente.size() + 512);
    if (precedente.starts_with(MarcaUtf8)) t += MarcaUtf8;
    const auto aggiungi = [&](std::string_view riga, std::string_view fine) {
        t += riga;
        t += fine.empty() ? profilo.FineRiga : fine;
    };
    // A missing key goes after the last line of its section that is not blank, so that a blank
    // line before the next header stays where it is; in the order of Chiavi.
    const auto mancanti = [&](std::size_t sezione) {
        for (std::size_t k = 0; k < Chiavi.size(); ++k)
            if (Chiavi[k].Sezione == sezione && profilo.RigaChiave[k] == Nessuna)
                aggiungi(RigaChiave(Chiavi[k], impostazioni), {});
    };
    std::size_t n = 0;
    std::size_t k = 0;  // the next key line, in the order of the lines
    std::array<std::size_t, Chiavi.size()> perRiga{};
    for (std::size_t i = 0; i < Chiavi.size(); ++i) perRiga[i] = i;
    std::sort(perRiga.begin(), perRiga.end(), [&](std::size_t a, std::size_t b) {
        return profilo.RigaChiave[a] < profilo.RigaChiave[b];
    });
    PerOgniRiga(precedente, [&](const TRigaTesto& r) {
        if (k < perRiga.size() && profilo.RigaChiave[perRiga[k]] == n) {
            aggiungi(RigaChiave(Chiavi[perRiga[k]], impostazioni), r.Fine);
            ++k;
        } else {
            aggiungi(r.Testo, r.Fine);
        }
        for (std::size_t s = 0; s < NomiSezioni.size(); ++s)
            if (profilo.Coda[s] == n) mancanti(s);
        ++n;
    });
    // Missing sections at the end, each after a blank line.
    bool vuota = profilo.UltimaVuota;
    for (std::size_t s = 0; s < NomiSezioni.size(); ++s) {
        if (profilo.Coda[s] != Nessuna) continue;
        if (!vuota) aggiungi({}, {});
        aggiungi('[' + std::string(NomiSezioni[s]) + ']', {});
        mancanti(s);
        vuota = false;
    }
    return t;
}

bool ScriviImpostazioni(const TImpostazioni& impostazioni, const TFileImpostazioni& letto) {
    // A file that was there but could not be read is left as it is: what it holds (added by hand,
    // perhaps) would be lost.
    if (letto.Stato == TFileImpostazioni::fiRifiutato) return false;
    const std::string nome = FileImpostazioni();
    const bool riuscito = ScriviFileAtomico(nome, TestoImpostazioni(impostazioni, letto.Testo));
    if (!riuscito) Errore(Tr("Marivo: Impostazioni"), nome, Tr("Errore nella scrittura del file."));
    return riuscito;
}

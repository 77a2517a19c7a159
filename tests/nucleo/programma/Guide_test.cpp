// The help pages shipped in risorse/: each page in another language is the Italian one
// translated, with the same structure and the same figures, and every page is whole HTML.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Supporto.h"
#include "nucleo/programma/Cartelle.h"
#include "nucleo/schema/Lingua.h"

namespace {

std::string LeggiPagina(const std::string& nome) {
    std::ifstream in(CartellaRisorse() + nome, std::ios::binary);
    EXPECT_TRUE(in) << nome;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TEtichetta {
    std::string Nome;                              // lower case, "/" in front for a closing tag
    std::map<std::string, std::string> Attributi;  // those written name="value"
};

// The page's tags in order (the doctype left out).
std::vector<TEtichetta> Etichette(const std::string& pagina) {
    static const std::regex etichetta(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>)");
    static const std::regex attributo(R"re(([a-zA-Z-]+)="([^"]*)")re");
    std::vector<TEtichetta> esito;
    for (auto i = std::sregex_iterator(pagina.begin(), pagina.end(), etichetta);
         i != std::sregex_iterator(); ++i) {
        std::string nome = (*i)[2];
        std::transform(nome.begin(), nome.end(), nome.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        TEtichetta e{(*i)[1].str() + nome, {}};
        const std::string attributi = (*i)[3];
        for (auto a = std::sregex_iterator(attributi.begin(), attributi.end(), attributo);
             a != std::sregex_iterator(); ++a)
            e.Attributi[(*a)[1]] = (*a)[2];
        esito.push_back(std::move(e));
    }
    return esito;
}

// The text outside the tags and the style sheet, each tag a space.
std::string Testo(const std::string& pagina) {
    static const std::regex stile(R"(<style>[\s\S]*?</style>)");
    static const std::regex etichetta(R"(<[^>]*>)");
    return std::regex_replace(std::regex_replace(pagina, stile, " "), etichetta, " ");
}

// Every element closed, in the order it was opened; the elements that have no end left alone.
std::string Annidamento(const std::vector<TEtichetta>& etichette) {
    static const std::set<std::string> senzaFine = {"meta", "br", "img", "hr", "link", "input"};
    std::vector<std::string> aperti;
    for (const TEtichetta& e : etichette) {
        if (senzaFine.count(e.Nome)) continue;
        if (e.Nome[0] != '/') {
            aperti.push_back(e.Nome);
        } else if (aperti.empty() || aperti.back() != e.Nome.substr(1)) {
            return "<" + e.Nome + "> closes <" + (aperti.empty() ? "" : aperti.back()) + ">";
        } else {
            aperti.pop_back();
        }
    }
    return aperti.empty() ? "" : "<" + aperti.back() + "> never closed";
}

// The runs of digits of the text, sorted: the figures of the worked passage, the keys, the limits.
std::vector<std::string> Numeri(const std::string& testo) {
    static const std::regex cifre("[0-9]+");
    std::vector<std::string> numeri(std::sregex_token_iterator(testo.begin(), testo.end(), cifre),
                                    std::sregex_token_iterator());
    std::sort(numeri.begin(), numeri.end());
    return numeri;
}

std::string Attributo(const TEtichetta& e, const std::string& nome) {
    const auto a = e.Attributi.find(nome);
    return a == e.Attributi.end() ? std::string() : a->second;
}

struct CasoPagina {
    std::string Italiana;
    std::string Lingua;
};

std::ostream& operator<<(std::ostream& os, const CasoPagina& c) {
    return os << c.Italiana << " " << c.Lingua;
}

std::vector<CasoPagina> Pagine() {
    std::vector<CasoPagina> casi;
    for (const char* nome : {NomeFileGuida, NomeFileTutore}) {
        casi.push_back({nome, LinguaItaliana});
        for (const char* lingua : LingueGuide) casi.push_back({nome, lingua});
    }
    return casi;
}

class PaginaAiutoSpedita : public ::testing::TestWithParam<CasoPagina> {
  protected:
    std::string nome = NomePaginaAiuto(GetParam().Italiana, GetParam().Lingua);
    std::string pagina = LeggiPagina(nome);
};

TEST_P(PaginaAiutoSpedita, HtmlIntegroNellaSuaLingua) {
    const auto etichette = Etichette(pagina);
    EXPECT_EQ(pagina.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_EQ(Annidamento(etichette), "");
    ASSERT_FALSE(etichette.empty());
    EXPECT_EQ(etichette[0].Nome, "html");
    EXPECT_EQ(Attributo(etichette[0], "lang"), GetParam().Lingua);
    EXPECT_NE(pagina.find("<meta charset=\"utf-8\">"), std::string::npos);
}

// Links within a page go to one of its anchors, links to a file to a shipped file.
TEST_P(PaginaAiutoSpedita, CollegamentiValidi) {
    const auto etichette = Etichette(pagina);
    std::set<std::string> ancore;
    for (const TEtichetta& e : etichette) {
        for (const char* a : {"id", "name"})
            if (!Attributo(e, a).empty()) ancore.insert(Attributo(e, a));
    }
    for (const TEtichetta& e : etichette) {
        for (const char* a : {"href", "src"}) {
            const std::string meta = Attributo(e, a);
            if (meta.empty()) continue;
            const std::size_t cancelletto = std::min(meta.find('#'), meta.size());
            const std::string file = meta.substr(0, cancelletto);
            const std::string ancora = meta.substr(std::min(cancelletto + 1, meta.size()));
            if (file.empty()) {
                EXPECT_TRUE(ancore.count(ancora)) << meta;
                continue;
            }
            EXPECT_TRUE(std::filesystem::is_regular_file(CartellaRisorse() + file)) << meta;
            if (!ancora.empty()) {
                EXPECT_NE(LeggiPagina(file).find("id=\"" + ancora + "\""), std::string::npos)
                    << meta;
            }
        }
    }
}

// A page sends the reader to the other page in its own language ("open <b>TUTORE.HTM</b>").
TEST_P(PaginaAiutoSpedita, RimandaAllaPaginaDellaSuaLingua) {
    static const std::regex rimando(R"(<b>([A-Z]+(\.[a-z_A-Z]+)?\.HTM)</b>)");
    const std::string attesa = NomePaginaAiuto(
        GetParam().Italiana == NomeFileGuida ? NomeFileTutore : NomeFileGuida, GetParam().Lingua);
    int rimandi = 0;
    for (auto i = std::sregex_iterator(pagina.begin(), pagina.end(), rimando);
         i != std::sregex_iterator(); ++i, ++rimandi)
        EXPECT_EQ((*i)[1], attesa);
    EXPECT_EQ(rimandi, 1);
}

INSTANTIATE_TEST_SUITE_P(Pagine, PaginaAiutoSpedita, ::testing::ValuesIn(Pagine()));

class TraduzioneGuida : public ::testing::TestWithParam<CasoPagina> {
  protected:
    std::string italiana = LeggiPagina(GetParam().Italiana);
    std::string tradotta = LeggiPagina(NomePaginaAiuto(GetParam().Italiana, GetParam().Lingua));
};

// The headings, paragraphs, tables and lists in the same order, each with the same marks (bold,
// keys...) in whatever order its sentence puts them: a paragraph added to the Italian page is
// missed in the translation.
std::vector<std::string> Struttura(const std::string& pagina) {
    static const std::set<std::string> inLinea = {"b", "i", "kbd", "code", "a", "em", "strong"};
    std::vector<std::string> esito;
    std::vector<std::string> segni;
    for (const TEtichetta& e : Etichette(pagina)) {
        if (inLinea.count(e.Nome[0] == '/' ? e.Nome.substr(1) : e.Nome)) {
            if (e.Nome[0] != '/') segni.push_back(e.Nome);
            continue;
        }
        std::sort(segni.begin(), segni.end());
        esito.insert(esito.end(), segni.begin(), segni.end());
        segni.clear();
        esito.push_back(e.Nome);
    }
    return esito;
}

// Where two sequences part: the index and a few items of each from there ("" when they agree).
std::string Divergenza(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    const auto pezzo = [i](const std::vector<std::string>& v) {
        std::string testo;
        for (std::size_t j = i; j < v.size() && j < i + 8; ++j) testo += v[j] + " ";
        return testo;
    };
    return "at " + std::to_string(i) + ": " + pezzo(a) + "| " + pezzo(b);
}

TEST_P(TraduzioneGuida, StessaStruttura) {
    EXPECT_EQ(Divergenza(Struttura(italiana), Struttura(tradotta)), "");
}

// The worked passage keeps its figures, the commands their keys, the limits their values.
TEST_P(TraduzioneGuida, StessiNumeri) {
    EXPECT_EQ(Divergenza(Numeri(Testo(italiana)), Numeri(Testo(tradotta))), "");
}

std::vector<CasoPagina> Traduzioni() {
    std::vector<CasoPagina> casi;
    for (const CasoPagina& c : Pagine())
        if (c.Lingua != LinguaItaliana) casi.push_back(c);
    return casi;
}

INSTANTIATE_TEST_SUITE_P(Pagine, TraduzioneGuida, ::testing::ValuesIn(Traduzioni()));

// No Italian sentence left in the English pages: their commonest words do not occur.
TEST(GuidaInglese, SenzaFrasiItaliane) {
    static const std::regex parola(
        R"(\b(il|lo|gli|della|delle|degli|nella|nel|che|sono|oppure|anche|quando|dove|con|una|finestra|schema)\b)",
        std::regex::icase);
    for (const char* nome : {NomeFileGuida, NomeFileTutore}) {
        const std::string testo = Testo(LeggiPagina(NomePaginaAiuto(nome, "en")));
        std::smatch trovata;
        EXPECT_FALSE(std::regex_search(testo, trovata, parola))
            << nome << ": \"" << trovata.str() << "\" in ..."
            << testo.substr(static_cast<std::size_t>(std::max<long>(0, trovata.position() - 60)),
                            120);
    }
}

}  // namespace

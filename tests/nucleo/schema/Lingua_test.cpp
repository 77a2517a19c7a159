/*
 * Checks how the interface language is chosen and how translated text is composed, without reading
 * the real environment or disk: the variable lookup and the file test are passed in as lambdas.
 * The tables follow the path from the environment to the list of requested languages, then to a
 * language code and the folder of its catalogue. Italian is the language of the source texts, so
 * it needs no catalogue and is the fallback.
 */
#include "nucleo/schema/Lingua.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

TEST(Lingua, ComponiMetteIValoriAlLoroPosto) {
    struct Caso {
        const char* modello;
        const char* atteso;
    };
    const Caso casi[] = {
        {"Punto %s di %s", "Punto 3 di 12"},
        {"%2$s points, %1$s first", "12 points, 3 first"},
        {"100%% e %s", "100% e 3"},
        {"%s %s %s", "3 12 "},         // one value too few: nothing is read beyond them
        {"%0$s|%9$s|%x|%", "||%x|%"},  // no such value, not a conversion, a lone % at the end
        {"senza valori", "senza valori"},
    };
    for (const Caso& c : casi) EXPECT_EQ(Componi(c.modello, {"3", "12"}), c.atteso) << c.modello;
}

TEST(Lingua, LeRichiesteNellOrdineDiGettext) {
    struct Caso {
        std::map<std::string, std::string> ambiente;
        std::vector<std::string> attese;
    };
    // LANGUAGE is split at its colons and put before the locale. LC_ALL hides LANG, but an empty
    // LC_ALL counts as unset and lets LC_MESSAGES through; "::" holds no language, so "C" from
    // LANG is left alone.
    const Caso casi[] = {
        {{{"LANGUAGE", "fr:en_GB"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "it_IT.UTF-8"}},
         {"fr", "en_GB", "de_DE.UTF-8"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "it_IT.UTF-8"}},
         {"en_US.UTF-8"}},
        {{{"LANGUAGE", "::"}, {"LANG", "C"}}, {"C"}},
        {{}, {}},
    };
    for (const Caso& c : casi) {
        // A missing variable gives a null pointer, as std::getenv does, which keeps it distinct
        // from one set to "".
        const auto richieste = LingueRichieste([&](const char* nome) -> const char* {
            const auto v = c.ambiente.find(nome);
            return v == c.ambiente.end() ? nullptr : v->second.c_str();
        });
        EXPECT_EQ(richieste, c.attese);
    }
}

TEST(Lingua, LaPrimaConUnCatalogoOItaliano) {
    const std::set<std::string> file = {"/b/locale/en/LC_MESSAGES/marivo.mo",
                                        "/s/locale/de/LC_MESSAGES/marivo.mo"};
    const auto esiste = [&](const std::string& p) { return file.count(p) > 0; };
    // One folder ends with a slash and one doesn't: both must lead to the paths above, and the
    // chosen folder comes back as it was given.
    const std::vector<std::string> cartelle = {"/b/locale/", "/s/locale"};
    struct Caso {
        std::vector<std::string> richieste;
        const char* codice;
        const char* cartella;
    };
    const Caso casi[] = {
        {{"en_GB.UTF-8@euro"}, "en", "/b/locale/"},
        {{"fr", "de_AT"}, "de", "/s/locale"},
        {{"it_IT.UTF-8", "en"}, "it", ""},  // Italian asked first needs no catalogue
        {{"C", "fr"}, "it", ""},
        {{}, "it", ""},
    };
    for (const Caso& c : casi) {
        const TLinguaScelta s = ScegliLingua(c.richieste, cartelle, esiste);
        EXPECT_EQ(s.Codice, c.codice);
        EXPECT_EQ(s.Cartella, c.cartella);
    }
}

TEST(Lingua, InItalianoIlTestoStesso) {
    ASSERT_TRUE(ImpostaLingua({}));
    EXPECT_EQ(LinguaInUso(), "it");
    const char* testo = "Rotta per il polo:";
    EXPECT_EQ(Tr(testo), testo);
    EXPECT_EQ(NomeLingua("en"), "English");
}

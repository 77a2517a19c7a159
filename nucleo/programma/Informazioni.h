#pragma once
// The texts of the info dialog: what each module does, and the free memory and resources written
// for the user. The figures themselves are measured by the dialog; here they are only put into
// words, so that the texts can be checked on any input.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "nucleo/schema/Lingua.h"

inline constexpr int NumeroModuli = 3;  // 0 Marivo, 1 Punti, 2 Carta

struct TModulo {
    std::string_view Nome;
    std::string_view Descrizione;
};

// Their names and descriptions are marked for the catalogue: the dialog shows them translated.
inline constexpr std::array<TModulo, NumeroModuli> Moduli = {{
    {"Marivo",
     N_("Ti permette di risolvere i principali problemi della navigazione. Risolve quindi "
        "problemi via via più complessi con l'inserimento di nuovi dati e utilizzando nuovi "
        "valori calcolati.")},
    {N_("Punti"),
     N_("Usa i dati elaborati dal modulo Marivo per calcolare gli elementi della spezzata "
        "lossodromica, tempi compresi.")},
    {N_("Carta"),
     N_("Usa i dati elaborati dai moduli Marivo e Punti per visualizzare una carta di Mercatore "
        "con gli elementi della spezzata e l'ortodromia. Nella navigazione mista visualizza le "
        "ortodromie tangenti.")},
}};

// "versione " and the program's version.
std::string TestoVersione();

// Where the program's files are, for the hint of the version frame: the directory of the files it
// writes and that of the files shipped with it, one line each.
std::string TestoCartelle(const std::string& cartellaFile, const std::string& cartellaDati);

// Free memory in bytes as the dialog shows it: below 1 MiB in Kb with two decimals ("512.00 Kb"),
// otherwise in Mb with three ("1,177.376 Mb"). The decimal separator is the program's period, so
// thousands are grouped with commas.
std::string TestoMemoria(std::uint64_t byte);

// Two free percentages as "72%, 65%"; a figure that could not be measured is "n.d.".
std::string TestoRisorse(std::optional<int> prima, std::optional<int> seconda);

// The free share of a pool, in whole percent (halves to even), 0..100; nothing when the total is 0.
std::optional<int> PercentualeLibera(std::uint64_t libero, std::uint64_t totale);

// Digits grouped by three with commas in the whole part of a number text ("1234567.5" gives
// "1,234,567.5"); a leading minus and the decimals are left alone.
std::string SeparaMigliaia(std::string numero);

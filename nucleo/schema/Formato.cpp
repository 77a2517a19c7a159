/*
 * Turns numbers and date-times into text under a pattern, and rounds decimals on the same digits
 * the text shows. For a number, the sign picks a section, one scan counts its placeholders, the
 * magnitude becomes a string of rounded digits, and a second scan of the same section sets those
 * digits among the literals. For a date-time, the value is split into day and hours, dates the
 * calendar cannot hold are refused, and one pass over the pattern writes fields and literals. The
 * scans must agree on quotes and on what counts as a placeholder or field, since the later ones
 * index by what the earlier ones found. No mutable state is kept between calls.
 */
#include "nucleo/schema/Formato.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Tempo.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Number patterns

// The three sections of a pattern, split at the semicolons outside quoted text; a section the
// pattern lacks is empty, and anything after a third semicolon is ignored.
std::array<std::string_view, 3> Sezioni(std::string_view pattern) {
    std::array<std::string_view, 3> sezioni{};
    std::size_t n = 0;
    std::size_t inizio = 0;
    bool citazione = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // An unclosed quote leaves the flag set to the end, so later semicolons belong to the text
        // and do not split.
        if (pattern[i] == '"') {
            citazione = !citazione;
        } else if (pattern[i] == ';' && !citazione) {
            sezioni[n++] = pattern.substr(inizio, i - inizio);
            inizio = i + 1;
            // Returning here keeps n within the array: the assignment after the loop runs with n
            // at 2 at most.
            if (n == sezioni.size()) return sezioni;
        }
    }
    sezioni[n] = pattern.substr(inizio);
    return sezioni;
}

// What a section asks of the number.
struct TForma {
    int postiInteri = 0;     // digit placeholders before the separator
    int minimoInteri = 0;    // whole digits always shown (from the first "0" on)
    int decimali = 0;        // digit placeholders after the separator
    int minimoDecimali = 0;  // decimals always shown (up to the last "0")
    bool punto = false;
};

// Counts the placeholders that Cifre and Componi rely on. "##00.0#" gives postiInteri 4,
// minimoInteri 2, decimali 2 and minimoDecimali 1. Componi walks the section with the same tests,
// so a new kind of placeholder has to be added to both.
TForma Analizza(std::string_view sezione) {
    TForma forma;
    bool citazione = false;
    int primoZero = -1;
    for (const char c : sezione) {
        if (c == '"') {
            citazione = !citazione;
        } else if (citazione) {
            // Digits and periods inside quotes are literals and must not be counted, or the number
            // would be rounded to the wrong decimals.
            continue;
        } else if (c == '.' && !forma.punto) {
            forma.punto = true;
        } else if (c == '0' || c == '#') {
            if (!forma.punto) {
                // Remembers the position of the first "0", not how many there are: a "#" after it
                // counts as a digit that is shown, so "#0#" shows at least two.
                if (c == '0' && primoZero < 0) primoZero = forma.postiInteri;
                ++forma.postiInteri;
            } else {
                ++forma.decimali;
                if (c == '0') forma.minimoDecimali = forma.decimali;
            }
        }
    }
    forma.minimoInteri = primoZero < 0 ? 0 : forma.postiInteri - primoZero;
    return forma;
}

// Decimal digits of a magnitude rounded to `decimali` decimals, halves to even.
struct TCifre {
    std::string intere;    // no leading zeros; empty when the whole part is 0
    std::string frazione;  // exactly `decimali` digits
    // Looks at the rounded digits, so it is true for 0.04 at one decimal. With no decimals the
    // fraction is empty and the whole part decides alone.
    bool Zero() const {
        return intere.empty() && frazione.find_first_not_of('0') == std::string::npos;
    }
};

// False when the magnitude is not finite or its rounded whole part has more than 15 digits.
bool Cifre(double assoluto, int decimali, TCifre& cifre) {
    // Written as a negated "less than" so that NaN, for which every comparison is false, is
    // refused together with infinity and large values.
    if (!(assoluto < LimiteFormato)) return false;
    // The shortest decimal form that reads back as the same double: rounding works on the digits
    // a person would write for the value, not on its binary expansion.
    std::array<char, 400> testo{};
    const auto [fine, errore] = std::to_chars(testo.data(), testo.data() + testo.size(), assoluto,
                                              std::chars_format::fixed);
    if (errore != std::errc{}) return false;
    const std::string_view s(testo.data(), static_cast<std::size_t>(fine - testo.data()));
    const std::size_t punto = s.find('.');
    const std::string_view intere = s.substr(0, punto);
    const std::string_view frazione = punto == std::string_view::npos ? "" : s.substr(punto + 1);
    const std::size_t n = static_cast<std::size_t>(decimali);

    // Whole part and kept decimals go into one string without the separator, so a carry can run
    // from the decimals into the whole digits. A lone "0" is dropped to keep the whole part free
    // of leading zeros, and short fractions are padded so that exactly n digits follow it.
    std::string tutte(intere == "0" ? "" : intere);
    tutte.append(frazione.substr(0, std::min(n, frazione.size())));
    tutte.append(n - std::min(n, frazione.size()), '0');
    if (frazione.size() > n) {
        const char primo = frazione[n];
        const bool resto = frazione.find_first_not_of('0', n + 1) != std::string_view::npos;
        const bool dispari = !tutte.empty() && (tutte.back() - '0') % 2 == 1;
        // Above half rounds up; exactly half rounds up only if the last kept digit is odd. At two
        // decimals 0.125 keeps "12" and stays 0.12, while 0.375 keeps "37" and becomes 0.38. With
        // nothing kept, as for 0.5 at no decimals, the digit counts as an even 0.
        if (primo > '5' || (primo == '5' && (resto || dispari))) {
            std::size_t i = tutte.size();
            while (i > 0 && tutte[i - 1] == '9') tutte[--i] = '0';
            // The carry ran past the first digit, or there was none: 9.96 at one decimal goes from
            // "99" to "00" to "100", which is split below into "10" and "0".
            if (i == 0)
                tutte.insert(tutte.begin(), '1');
            else
                ++tutte[i - 1];
        }
    }
    const std::size_t numeroIntere = tutte.size() - n;
    // Checked after rounding, because a carry can add a digit: 999999999999999.5 at no decimals
    // would need 16. The output argument is left untouched on this path.
    if (numeroIntere > 15) return false;
    cifre.intere = tutte.substr(0, numeroIntere);
    cifre.frazione = tutte.substr(numeroIntere);
    return true;
}

// Walks the section again and replaces its placeholders with digits. `forma` must come from
// Analizza on this same section, and the fraction must have forma.decimali digits, otherwise the
// indexes below do not match. `cifre` is taken by value because the whole part is padded in place.
std::string Componi(std::string_view sezione, const TForma& forma, TCifre cifre, bool meno) {
    std::string& intere = cifre.intere;
    if (intere.size() < static_cast<std::size_t>(forma.minimoInteri))
        intere.insert(0, static_cast<std::size_t>(forma.minimoInteri) - intere.size(), '0');
    // Drops trailing zeros that fall on "#" placeholders: 1.50 under "0.0#" shows one decimal,
    // 1.00 also keeps one.
    std::size_t mostrate = cifre.frazione.size();
    while (mostrate > static_cast<std::size_t>(forma.minimoDecimali) &&
           cifre.frazione[mostrate - 1] == '0')
        --mostrate;

    std::string testo;
    testo.reserve(sezione.size() + intere.size() + 2);
    // The sign goes before the whole section, literals included, so -5 under "(0)" gives "-(5)".
    if (meno) testo += '-';
    // Placeholder i shows whole digit i − postiInteri + size; extra digits go at the first one.
    const long scarto = static_cast<long>(intere.size()) - forma.postiInteri;
    long posto = 0;
    std::size_t decimale = 0;
    bool punto = false;
    bool citazione = false;
    for (const char c : sezione) {
        if (c == '"') {
            citazione = !citazione;
        } else if (citazione) {
            testo += c;
        } else if (c == '.' && !punto) {
            punto = true;
            // With no placeholder before the separator, the whole digits have no other place to
            // go: 12.5 under ".00" gives "12.50".
            if (forma.postiInteri == 0) testo += intere;
            if (mostrate > 0) testo += '.';
        } else if ((c == '0' || c == '#') && !punto) {
            // For 1234 under "#0" scarto is 2: the first placeholder writes "12" and then "3", the
            // second writes "4". For 5 under "##0" scarto is -2, so the first two placeholders
            // have a negative k and write nothing.
            if (posto == 0 && scarto > 0) testo.append(intere, 0, static_cast<std::size_t>(scarto));
            const long k = posto + scarto;
            if (k >= 0) testo += intere[static_cast<std::size_t>(k)];
            ++posto;
        } else if (c == '0' || c == '#') {
            if (decimale < mostrate) testo += cifre.frazione[decimale];
            ++decimale;
        } else {
            testo += c;
        }
    }
    return testo;
}

// ---------------------------------------------------------------------------------------------
// Date-time patterns

// The full names are the language's; the short ones no text of the program uses.
constexpr std::array<const char*, 7> NomiGiorni = {N_("lunedì"),  N_("martedì"), N_("mercoledì"),
                                                   N_("giovedì"), N_("venerdì"), N_("sabato"),
                                                   N_("domenica")};
// Indexed by giornoSettimana, so Monday must stay first, as in NomiGiorni. These short names are
// written as they stand, without passing through Tr.
constexpr std::array<std::string_view, 7> GiorniBrevi = {"lun", "mar", "mer", "gio",
                                                         "ven", "sab", "dom"};
// Indexed by month number minus one. Tr is applied when a name is written, not here.
constexpr std::array<const char*, 12> NomiMesi = {
    N_("gennaio"), N_("febbraio"), N_("marzo"),     N_("aprile"),  N_("maggio"),   N_("giugno"),
    N_("luglio"),  N_("agosto"),   N_("settembre"), N_("ottobre"), N_("novembre"), N_("dicembre")};
constexpr std::array<std::string_view, 12> MesiBrevi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                        "lug", "ago", "set", "ott", "nov", "dic"};

// n (never negative here) with at least `cifre` digits.
void Scrivi(std::string& testo, std::int64_t n, int cifre) {
    // Room for any 64-bit integer, which takes at most 20 characters with its sign.
    std::array<char, 24> s{};
    const auto fine = std::to_chars(s.data(), s.data() + s.size(), n).ptr;
    const auto lunghezza = static_cast<std::size_t>(fine - s.data());
    // The width is a minimum: 7 at two digits gives "07", while 123 is written whole.
    if (lunghezza < static_cast<std::size_t>(cifre))
        testo.append(static_cast<std::size_t>(cifre) - lunghezza, '0');
    testo.append(s.data(), lunghezza);
}

// The pieces of one date-time. `data` and giornoSettimana mean something only when dataValida is
// true; the time fields are filled either way.
struct TParti {
    TDataCalendario data;
    bool dataValida = false;
    int giornoSettimana = 0;  // 0 = Monday
    std::int64_t ore = 0;
    std::int64_t minuti = 0;
    std::int64_t secondi = 0;
};

void DataBreve(std::string& testo, const TParti& p) {
    Scrivi(testo, p.data.Giorno, 2);
    testo += '-';
    Scrivi(testo, p.data.Mese, 2);
    testo += '-';
    Scrivi(testo, p.data.Anno, 4);
}

// The name lookups index by weekday and by Mese - 1, so this must be reached only with a valid
// date; FormattaDataOra ensures that through ChiedeData.
void DataLunga(std::string& testo, const TParti& p) {
    testo += Tr(NomiGiorni[static_cast<std::size_t>(p.giornoSettimana)]);
    testo += ' ';
    Scrivi(testo, p.data.Giorno, 1);
    testo += ' ';
    testo += Tr(NomiMesi[static_cast<std::size_t>(p.data.Mese - 1)]);
    testo += ' ';
    Scrivi(testo, p.data.Anno, 4);
}

// Folds ASCII letters only, whatever the locale, so the bytes of accented UTF-8 text are never
// changed.
char Minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True for the letters that open a date or time field.
bool LetteraCampo(char c) {
    switch (c) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 'n':
        case 's':
            return true;
        default:
            return false;
    }
}

// Tells whether the pattern needs the calendar date. Its letters must stay the date letters of
// LetteraCampo, and its quote handling must match FormattaDataOra: a date field missed here would
// be written from an invalid date.
bool ChiedeData(std::string_view pattern) {
    bool citazione = false;
    for (const char c : pattern) {
        if (c == '"')
            citazione = !citazione;
        else if (!citazione && (Minuscola(c) == 'd' || Minuscola(c) == 'm' || Minuscola(c) == 'y'))
            return true;
    }
    return false;
}

}  // namespace

std::string FormattaNumero(double valore, std::string_view pattern) {
    if (!std::isfinite(valore)) return std::string(TestoNonRappresentabile);
    const auto sezioni = Sezioni(pattern);
    std::string_view sezione = sezioni[0];
    bool meno = false;
    if (valore < 0) {
        // With no negative section the positive one is used and the minus is added by Componi; a
        // negative section writes its own sign, if it wants one, as a literal.
        if (sezioni[1].empty())
            meno = true;
        else
            sezione = sezioni[1];
    } else if (valore == 0 && !sezioni[2].empty()) {
        sezione = sezioni[2];
    }
    TForma forma = Analizza(sezione);
    TCifre cifre;
    if (!Cifre(std::fabs(valore), forma.decimali, cifre))
        return std::string(TestoNonRappresentabile);
    // Decided on the rounded digits, so a small value can change section. A text section has no
    // decimals: under "\"N\";\"S\"; " the value 0.3 rounds to 0 and gives the space, while 0.6
    // rounds to 1 and gives N.
    if (cifre.Zero()) {
        // What shows as zero is written as zero: with the zero section and no sign.
        sezione = sezioni[2].empty() ? sezioni[0] : sezioni[2];
        forma = Analizza(sezione);
        // The zero section may have a different number of decimals from the one used for rounding,
        // so the digits are rebuilt to its length: 0.004 under "0.00;;0.0" gives "0.0".
        cifre = TCifre{{}, std::string(static_cast<std::size_t>(forma.decimali), '0')};
        meno = false;
    }
    return Componi(sezione, forma, std::move(cifre), meno);
}

double ArrotondaDecimale(double valore, int decimali) {
    TCifre cifre;
    // No double has more than 1074 binary, hence decimal, places: more decimals change nothing.
    if (!Cifre(std::fabs(valore), std::clamp(decimali, 0, 1100), cifre)) return valore;
    // The digits are read back as a double, giving the double nearest to the rounded decimal;
    // 59.96 at one decimal passes through "60.0". With no decimals the text ends in the period,
    // which from_chars accepts.
    const std::string testo = (cifre.intere.empty() ? "0" : cifre.intere) + "." + cifre.frazione;
    double risultato = 0;
    std::from_chars(testo.data(), testo.data() + testo.size(), risultato);
    // The sign survives even when the digits are all zero, so -0.04 at one decimal returns
    // negative zero.
    return std::copysign(risultato, valore);
}

std::string FormattaDataOra(double dataOra, std::string_view pattern) {
    // The negated comparison also refuses NaN.
    if (!(std::fabs(dataOra) < LimiteDataOra)) return std::string(TestoNonRappresentabile);
    TParti p;
    double giorno = 0;
    double ore = 0;
    DividiDataOra(dataOra, giorno, ore);
    // Hours become whole milliseconds once, and the three fields are cut from that one integer, so
    // they cannot disagree. For 13.7525 hours this is 49509000, hence 13 hours, 45 minutes and 9
    // seconds.
    const auto millisecondi = ArrotondaIntero<std::int64_t>(std::fabs(ore) * 3600000.0);
    p.ore = millisecondi / 3600000;
    p.minuti = millisecondi / 60000 % 60;
    p.secondi = millisecondi / 1000 % 60;
    // Outside this range dataValida stays false, yet a pattern with time fields alone still works.
    // Day 1 is a Monday, so subtracting 1 before the remainder gives index 0 for it.
    if (giorno >= 1 && giorno <= UltimoGiorno) {
        p.dataValida = DataDaGiorno(giorno, p.data);
        p.giornoSettimana = static_cast<int>((static_cast<std::int64_t>(giorno) - 1) % 7);
    }
    // Refuses the whole text rather than the single field, and keeps the month and weekday lookups
    // below from running on an invalid date.
    if (!p.dataValida && ChiedeData(pattern)) return std::string(TestoNonRappresentabile);

    std::string testo;
    testo.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = Minuscola(pattern[i]);
        if (pattern[i] == '"') {
            // A quote that is never closed takes the rest of the pattern as text; i then ends one
            // past the size, which the loop condition allows.
            const std::size_t chiusura = pattern.find('"', i + 1);
            const std::size_t fine = chiusura == std::string_view::npos ? pattern.size() : chiusura;
            testo.append(pattern.substr(i + 1, fine - i - 1));
            i = fine + 1;
            continue;
        }
        if (!LetteraCampo(c)) {
            // Copies the original character, not the lowercase one used for comparing.
            testo += pattern[i++];
            continue;
        }
        std::size_t serie = 1;
        while (i + serie < pattern.size() && Minuscola(pattern[i + serie]) == c) ++serie;
        // A longer run is cut at the longest field its letter has, and the remaining letters start
        // a new field: "hhh" reads as "hh" then "h", so 9 o'clock gives "099".
        const std::size_t massimo = c == 'd' ? 6 : (c == 'm' || c == 'y') ? 4 : 2;
        serie = std::min(serie, massimo);
        i += serie;
        // Least number of digits for the numeric fields: one letter writes 7, two write 07.
        const int due = serie >= 2 ? 2 : 1;
        switch (c) {
            case 'h':
                Scrivi(testo, p.ore, due);
                break;
            case 'n':
                Scrivi(testo, p.minuti, due);
                break;
            case 's':
                Scrivi(testo, p.secondi, due);
                break;
            case 'y':
                // A single "y" also gives two digits, and three give the full year: 2006 is "06"
                // for "y" and "2006" for "yyy".
                if (serie <= 2)
                    Scrivi(testo, p.data.Anno % 100, 2);
                else
                    Scrivi(testo, p.data.Anno, 4);
                break;
            case 'm':
                if (serie <= 2)
                    Scrivi(testo, p.data.Mese, due);
                else if (serie == 3)
                    testo += MesiBrevi[static_cast<std::size_t>(p.data.Mese - 1)];
                else
                    testo += Tr(NomiMesi[static_cast<std::size_t>(p.data.Mese - 1)]);
                break;
            // LetteraCampo lets through six letters and the other five have their own case, so
            // what arrives here is "d". A letter added there needs a case here too.
            default:  // 'd'
                if (serie <= 2)
                    Scrivi(testo, p.data.Giorno, due);
                else if (serie == 3)
                    testo += GiorniBrevi[static_cast<std::size_t>(p.giornoSettimana)];
                else if (serie == 4)
                    testo += Tr(NomiGiorni[static_cast<std::size_t>(p.giornoSettimana)]);
                else if (serie == 5)
                    DataBreve(testo, p);
                else
                    DataLunga(testo, p);
                break;
        }
    }
    return testo;
}

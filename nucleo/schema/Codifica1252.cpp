/*
 * Converts text between Windows-1252 and UTF-8, checks UTF-8 and handles it one character at a
 * time. The table of the bytes 0x80..0x9F serves both directions: indexed by byte when decoding,
 * searched by character when encoding. Whatever reads UTF-8 goes through one strict decoder, so
 * validation, conversion and stepping agree on what is malformed. No state is kept between calls.
 */
#include "nucleo/schema/Codifica1252.h"

namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t Alti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr char32_t Sostituto = 0xFFFD;

// The byte of a character, or -1 when the code page has none.
int Byte1252(char32_t c) {
    // The range 0x80..0x9F is left to the table: U+0081 is found there and gives 0x81, while
    // U+0080 is not and gives -1, since byte 0x80 is the euro sign.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (Alti[i] == c) return 0x80 + i;
    return -1;
}

// Length and value of a well-formed sequence at pos, or 0 when it is malformed.
std::size_t Sequenza(std::string_view t, std::size_t pos, char32_t& valore) {
    // Needs pos below t.size(). On a 0 result `valore` may hold a partial value, so callers test
    // the length first.
    const auto b0 = static_cast<unsigned char>(t[pos]);
    if (b0 < 0x80) {
        valore = b0;
        return 1;
    }
    std::size_t lunghezza;
    char32_t minimo;
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards only values past U+10FFFF, so
    // they fail here together with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        lunghezza = 2;
        valore = b0 & 0x1F;
        minimo = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        lunghezza = 3;
        valore = b0 & 0x0F;
        minimo = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        lunghezza = 4;
        valore = b0 & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the continuation bytes without looking at the end
    // again.
    if (t.size() - pos < lunghezza) return 0;
    for (std::size_t i = 1; i < lunghezza; ++i) {
        const auto b = static_cast<unsigned char>(t[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        valore = (valore << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0, below the 0x800 that three bytes require, and is refused as overlong;
    // ED A0 80 gives the surrogate 0xD800.
    if (valore < minimo || valore > 0x10FFFF || (valore >= 0xD800 && valore <= 0xDFFF)) return 0;
    return lunghezza;
}

}  // namespace

void AggiungiUtf8(std::string& testo, char32_t c) {
    // Replaced before the length is chosen, so a bad value comes out as the three bytes EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Sostituto;
    if (c < 0x80) {
        testo += static_cast<char>(c);
    } else if (c < 0x800) {
        testo += static_cast<char>(0xC0 | (c >> 6));
        testo += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        testo += static_cast<char>(0xE0 | (c >> 12));
        testo += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        testo += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        testo += static_cast<char>(0xF0 | (c >> 18));
        testo += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        testo += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        testo += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t CarattereUtf8(std::string_view testo, std::size_t& pos) {
    char32_t valore = 0;
    const std::size_t n = Sequenza(testo, pos, valore);
    if (n == 0) {
        // A sequence cut short can give several substitutes: E2 82 at the end of the text yields
        // two.
        ++pos;
        return Sostituto;
    }
    pos += n;
    return valore;
}

std::string Utf8Da1252(std::string_view testo) {
    // Sized first and written in place: a large file is converted at the speed of a copy, in the
    // memory of its result alone.
    const auto carattere = [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0x80 && b < 0xA0 ? Alti[b - 0x80] : char32_t{b};
    };
    std::size_t lunghezza = 0;
    for (const char ch : testo) {
        const char32_t c = carattere(ch);
        // Three bytes are enough because the table stays below 0x10000. These thresholds must
        // match those of the writing loop, which has no bounds check.
        lunghezza += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    std::string risultato(lunghezza, '\0');
    char* p = risultato.data();
    for (const char ch : testo) {
        const char32_t c = carattere(ch);
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return risultato;
}

std::string Utf8A1252(std::string_view testo, char sostituto) {
    std::string risultato;
    // Enough for the whole result: each turn consumes at least one byte and appends exactly one.
    risultato.reserve(testo.size());
    std::size_t pos = 0;
    while (pos < testo.size()) {
        char32_t c = 0;
        const std::size_t n = Sequenza(testo, pos, c);
        if (n == 0) {
            risultato += sostituto;
            ++pos;
            continue;
        }
        pos += n;
        const int b = Byte1252(c);
        // The sign is tested before the cast, which would turn -1 into the valid byte 0xFF.
        risultato += b < 0 ? sostituto : static_cast<char>(static_cast<unsigned char>(b));
    }
    return risultato;
}

bool Utf8Valido(std::string_view testo) {
    std::size_t pos = 0;
    while (pos < testo.size()) {
        if (static_cast<unsigned char>(testo[pos]) < 0x80) {  // most of any text
            ++pos;
            continue;
        }
        char32_t c = 0;
        const std::size_t n = Sequenza(testo, pos, c);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

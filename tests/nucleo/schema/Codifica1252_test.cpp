/*
 * Checks conversion between Windows-1252 and UTF-8 in both directions, the validity test, and the
 * functions that read or append one code point. Text that cannot be converted becomes a substitute
 * instead of stopping the conversion.
 */
#include "nucleo/schema/Codifica1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Codifica1252, ConverteLeLettereEISegniDelCodice) {
    // The fields are std::string so that the last case can hold a NUL in the middle, with its
    // length of 3 given explicitly.
    const struct {
        std::string cp1252;
        std::string utf8;
    } casi[] = {
        {"Genova", "Genova"},
        {"Citt\xE0", "Città"},
        {"\xC0\xC9\xCC\xD2\xD9\xE8\xE9\xEC\xF2\xF9", "ÀÉÌÒÙèéìòù"},
        {"\x80 \x8A\x8C\x8E \x9A\x9C\x9E\x9F", "€ ŠŒŽ šœžŸ"},
        {"\x93virgolette\x94 \x96 \x85", "“virgolette” – …"},
        {"\xFF\xA0\xB0", "ÿ\u00A0°"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Utf8Da1252(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8A1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(Codifica1252, OgniByteSopravviveAlViaggioDiAndataERitorno) {
    std::string tutti;
    // The counter is an int because an 8-bit one would never reach 256. The range takes in the
    // bytes to which Windows-1252 assigns no character, so these need distinct UTF-8 forms too.
    for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
    const std::string utf8 = Utf8Da1252(tutti);
    EXPECT_TRUE(Utf8Valido(utf8));
    EXPECT_EQ(Utf8A1252(utf8), tutti);
}

TEST(Codifica1252, CaratteriAssentiESequenzeMalformateDiventanoIlSostituto) {
    // A well-formed character gives one substitute however long it is, so the six bytes of "日本"
    // give two. In the malformed cases each bad byte gives its own: the three surrogate bytes give
    // three.
    const struct {
        std::string utf8;
        std::string cp1252;
    } casi[] = {
        {"Ελλάδα", "??????"},
        {"日本", "??"},
        {"a\xC3", "a?"},               // truncated sequence
        {"\xC0\xAF", "??"},            // overlong slash
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
        {"x\x80y", "x?y"},             // lone continuation byte
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Utf8A1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Utf8A1252(c.utf8, '_').find('?'), std::string::npos);
    }
}

TEST(Codifica1252, RiconosceIlTestoUtf8BenFormato) {
    EXPECT_TRUE(Utf8Valido(""));
    EXPECT_TRUE(Utf8Valido("Porto Ercole"));
    EXPECT_TRUE(Utf8Valido("Gdańsk, Göteborg, 𝄞"));
    EXPECT_FALSE(Utf8Valido("Citt\xE0"));  // a Windows-1252 accent
    // The first two of the three bytes of "€".
    EXPECT_FALSE(Utf8Valido("\xE2\x82"));
    EXPECT_FALSE(Utf8Valido("\xF5\x80\x80\x80"));
}

TEST(Codifica1252, DecodificaUnCarattereAllaVolta) {
    const std::string t = "aé€𝄞\xFFz";
    // CarattereUtf8 moves pos past what it read: 1, 2, 3 and 4 bytes for the first four
    // characters, then 1 for the stray \xFF, which yields U+FFFD.
    std::size_t pos = 0;
    std::u32string letti;
    while (pos < t.size()) letti += CarattereUtf8(t, pos);
    EXPECT_EQ(letti, U"aé€𝄞\uFFFDz");
    EXPECT_EQ(pos, t.size());

    std::string scritto;
    for (const char32_t c : std::u32string(U"aé€𝄞")) AggiungiUtf8(scritto, c);
    // A surrogate and a value past U+10FFFF are each written as U+FFFD.
    AggiungiUtf8(scritto, 0xD800);
    AggiungiUtf8(scritto, 0x110000);
    EXPECT_EQ(scritto, "aé€𝄞\uFFFD\uFFFD");
}

}  // namespace

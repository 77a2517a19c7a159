/*
 * Checks the little-endian writer, which appends to a caller's string, and the reader that walks
 * through such data. No field tags are stored, so reads must follow the order and widths of the
 * writes.
 */
#include "nucleo/schema/CodificaLE.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodificaLE, ScriveICampiInOrdineDalByteBasso) {
    std::string dati;
    TScritturaLE w(dati);
    w.U8(0xFE);
    w.I8(-1);
    w.I8(-128);
    w.Double(-2.5);
    // Byte writes exactly the given width: "abc" is padded with two zeros, and the next text is
    // cut to "tro".
    w.Byte("abc", 5);
    w.Byte("troppo lungo", 3);
    // The explicit length keeps the zero bytes: 3 + 8 + 5 + 3 = 19.
    EXPECT_EQ(dati, std::string("\xFE\xFF\x80"
                                "\x00\x00\x00\x00\x00\x00\x04\xC0"
                                "abc\x00\x00"
                                "tro",
                                19));
}

TEST(CodificaLE, RileggeCioCheHaScritto) {
    std::string dati;
    TScritturaLE w(dati);
    // -56 and 200 share the byte 0xC8; just the reading method tells them apart.
    w.I8(-56);
    w.Double(693596.125);
    w.U8(200);
    w.Byte("xy", 4);
    TLetturaLE r(dati);
    EXPECT_EQ(r.I8(), -56);
    EXPECT_EQ(r.Double(), 693596.125);
    EXPECT_EQ(r.U8(), 200);
    EXPECT_EQ(r.Byte(4), std::string("xy\0\0", 4));
    EXPECT_TRUE(r.Riuscita());
    EXPECT_EQ(r.Posizione(), dati.size());
}

TEST(CodificaLE, UnaLetturaOltreLaFineFallisceESiFerma) {
    const std::string dati("\x01\x02\x03\x04\x05", 5);
    TLetturaLE r(dati);
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.Double(), 0);  // only four bytes left
    EXPECT_FALSE(r.Riuscita());
    // Nothing is taken once a read failed, even what would fit.
    EXPECT_EQ(r.U8(), 0);
    EXPECT_EQ(r.Byte(1), "");
    // The failed Double consumed nothing, so the position stays after the first byte.
    EXPECT_EQ(r.Posizione(), 1u);
    EXPECT_FALSE(r.Riuscita());

    TLetturaLE campo(dati);
    EXPECT_EQ(campo.Byte(6), "");
    EXPECT_FALSE(campo.Riuscita());
}

}  // namespace

#pragma once
// Little-endian fields of the record files, one at a time: unsigned and signed bytes, doubles as
// IEEE 754 binary64 (the bit pattern as it stands, NaN payloads included) and fixed-size byte
// fields. Records are built and taken apart field by field so that their layout never depends on
// the compiler's padding or on the byte order of the machine.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "the record files store doubles as IEEE 754 binary64");

// Appends fields to a byte string.
class TScritturaLE {
  public:
    explicit TScritturaLE(std::string& destinazione) : dati(destinazione) {}

    void U8(std::uint8_t valore) { dati += static_cast<char>(valore); }
    void I8(std::int8_t valore) { U8(static_cast<std::uint8_t>(valore)); }
    void Double(double valore) {
        const auto bit = std::bit_cast<std::uint64_t>(valore);
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(bit >> (8 * i)));
    }
    // A field of exactly `dimensione` bytes: the text cut to that size, zeros after it.
    void Byte(std::string_view testo, std::size_t dimensione) {
        const std::size_t n = testo.size() < dimensione ? testo.size() : dimensione;
        dati.append(testo.data(), n);
        dati.append(dimensione - n, '\0');
    }

  private:
    std::string& dati;
};

// Takes fields from the front of a byte string. A read past the end yields 0 (or an empty field),
// reads nothing and leaves Riuscita() false for good, so a caller checks once after the last field.
class TLetturaLE {
  public:
    explicit TLetturaLE(std::string_view sorgente) : dati(sorgente) {}

    std::uint8_t U8() {
        if (!Disponibili(1)) return 0;
        return static_cast<std::uint8_t>(dati[posizione++]);
    }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    double Double() {
        if (!Disponibili(8)) return 0;
        std::uint64_t bit = 0;
        for (int i = 0; i < 8; ++i) bit |= std::uint64_t{U8()} << (8 * i);
        return std::bit_cast<double>(bit);
    }
    std::string_view Byte(std::size_t dimensione) {
        if (!Disponibili(dimensione)) return {};
        const std::string_view campo = dati.substr(posizione, dimensione);
        posizione += dimensione;
        return campo;
    }

    bool Riuscita() const { return riuscita; }
    std::size_t Posizione() const { return posizione; }

  private:
    bool Disponibili(std::size_t n) {
        if (riuscita && dati.size() - posizione >= n) return true;
        riuscita = false;
        return false;
    }

    std::string_view dati;
    std::size_t posizione = 0;
    bool riuscita = true;
};

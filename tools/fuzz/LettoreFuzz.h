#pragma once
// The fuzz targets' reader of their input: bytes, little-endian words, doubles as stored in
// memory and runs of bytes, with zeros (or nothing) once the input is used up.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class Lettore {
  public:
    Lettore(const std::uint8_t* dati, std::size_t n) : dati_(dati), n_(n) {}
    bool Finito() const { return pos_ >= n_; }
    std::size_t Resto() const { return n_ - pos_; }
    std::uint8_t Byte() { return pos_ < n_ ? dati_[pos_++] : 0; }
    std::uint16_t Parola() {
        const std::uint16_t basso = Byte();
        return static_cast<std::uint16_t>(basso | (Byte() << 8));
    }
    double Reale() {
        std::uint8_t b[8] = {};
        for (auto& x : b) x = Byte();
        double d;
        std::memcpy(&d, b, sizeof d);
        return d;
    }
    std::string_view Blocco(std::size_t n) {
        const std::size_t k = n < Resto() ? n : Resto();
        const std::string_view v(reinterpret_cast<const char*>(dati_ + pos_), k);
        pos_ += k;
        return v;
    }

  private:
    const std::uint8_t* dati_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

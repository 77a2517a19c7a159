#pragma once
// The passage schema: 24 elements in four groups, each with a value and a state, the rule marks of
// the solver, and the companions kept beside the record (description, edit history, saved flag).
// The program holds one schema; every write of an element goes through ImpostaValore.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

enum TStatoValore : std::int8_t { svVuoto = 0, svInserito = 1, svCalcolato = -1 };

enum TTipoValore : std::uint8_t {
    tvLatitudine = 0,
    tvLongitudine = 1,
    tvOra = 2,
    tvData = 3,
    tvRotta = 4,
    tvVelocita = 5,
    tvCammino = 6,
    tvIntervallo = 7,
    tvPunti = 8,
    tvMetodo = 99,
};

enum TGruppo : int { grPartenza = 0, grPercorso1 = 1, grPercorso2 = 2, grArrivo = 3 };

inline constexpr int NumeroGruppi = 4;
inline constexpr int NumeroElementi = 6;

// True for a (group, element) pair inside the record.
constexpr bool ElementoValido(int gruppo, int elemento) {
    return gruppo >= 0 && gruppo < NumeroGruppi && elemento >= 0 && elemento < NumeroElementi;
}

// The rule-ownership slots 11..44: slot = 10 × column + row.
struct TMarcheRegole {
    static constexpr int Primo = 11;
    static constexpr int Ultimo = 44;
    std::array<std::uint8_t, Ultimo - Primo + 1> Byte{};

    static constexpr bool SlotValido(int slot) { return slot >= Primo && slot <= Ultimo; }
    std::uint8_t& operator[](int slot) { return Byte.at(static_cast<std::size_t>(slot - Primo)); }
    std::uint8_t operator[](int slot) const {
        return Byte.at(static_cast<std::size_t>(slot - Primo));
    }
};

struct TSchema {
    double Valori[NumeroGruppi][NumeroElementi]{};
    std::int8_t Stati[NumeroGruppi][NumeroElementi]{};
    double ValoriPrecedenti[NumeroGruppi][NumeroElementi]{};
    std::int8_t StatiPrecedenti[NumeroGruppi][NumeroElementi]{};
    TMarcheRegole MarcheRegole{};
};

// One entry of the edit history: (−1, −1) is an empty entry.
struct TModifica {
    std::int8_t Gruppo = -1;
    std::int8_t Elemento = -1;
    friend bool operator==(const TModifica&, const TModifica&) = default;
};
using TStoriaModifiche = std::array<TModifica, 4>;

inline constexpr std::size_t LunghezzaMassimaDescrizione = 64;  // characters

// The program's one schema and its companions.
TSchema& Schema();
std::string& Descrizione();  // UTF-8, at most 64 characters
TStoriaModifiche& StoriaModifiche();
bool& SchemaSalvato();

// Told after ImpostaValore has written an element that has a label (all but group 2 element 5).
using TOsservatoreSchema = std::function<void(int gruppo, int elemento)>;
void ImpostaOsservatoreSchema(TOsservatoreSchema osservatore);

// The only way to write an element. A pair outside the record writes nothing.
void ImpostaValore(int gruppo, int elemento, double valore, std::int8_t stato);
// Rewrites every element with its own value and state (after a restore): redraws every label.
void AggiornaSchema();
// Empties every element, the previous values and states, and every rule mark.
void AzzeraSchema();
// The element's name for messages; empty for a pair outside the table and for (2, 5).
std::string NomeValore(int gruppo, int elemento);
// The kind used for entry and formatting; tvLatitudine (0) for any pair outside the table.
TTipoValore TipoElemento(int gruppo, int elemento);
// Puts (group, element) at the head of the edit history unless it is already there.
void RegistraModifica(int gruppo, int elemento);
void AzzeraStoria();

// State tests, by sign (group 2 element 5 excepted: its byte is a count).
constexpr bool Noto(std::int8_t stato) {
    return stato != 0;
}
constexpr bool Inserito(std::int8_t stato) {
    return stato > 0;
}
constexpr bool Calcolato(std::int8_t stato) {
    return stato < 0;
}

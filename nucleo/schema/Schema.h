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

// One element of the schema, by group and element number.
struct TElemento {
    int Gruppo = -1;
    int Elemento = -1;
    friend constexpr bool operator==(const TElemento&, const TElemento&) = default;
};

// Every element by name (the names of their labels on the main window).
inline constexpr TElemento elPaLa{grPartenza, 0};     // latitude, degrees, north positive
inline constexpr TElemento elPaLo{grPartenza, 1};     // longitude, degrees, east positive
inline constexpr TElemento elPaOraF{grPartenza, 2};   // local time, hours
inline constexpr TElemento elPaDataF{grPartenza, 3};  // local date, day number
inline constexpr TElemento elPaOraG{grPartenza, 4};   // Greenwich time, hours
inline constexpr TElemento elPaDataG{grPartenza, 5};  // Greenwich date, day number
inline constexpr TElemento elRv{grPercorso1, 0};      // rhumb-line true course, degrees
inline constexpr TElemento elVp{grPercorso1, 1};      // speed, knots
inline constexpr TElemento elRi{grPercorso1, 2};      // great-circle initial course, degrees
inline constexpr TElemento elV1La{grPercorso1, 3};    // vertex V1 latitude, degrees
inline constexpr TElemento elV1Lo{grPercorso1, 4};    // vertex V1 longitude, degrees or 999
inline constexpr TElemento elMetodo{grPercorso1, 5};  // broken-line method 0..4
inline constexpr TElemento elMl{grPercorso2, 0};      // rhumb-line distance, miles
inline constexpr TElemento elDt{grPercorso2, 1};      // time under way, hours
inline constexpr TElemento elMo{grPercorso2, 2};      // great-circle distance, miles
inline constexpr TElemento elV2La{grPercorso2, 3};    // vertex V2 latitude, degrees
inline constexpr TElemento elV2Lo{grPercorso2, 4};    // vertex V2 longitude, degrees or 999
// The points module's parameters: the value holds DLonP (degrees), the state byte NrPt (a raw
// count, not a TStatoValore). It has no label and no rule reads or writes it.
inline constexpr TElemento elDLonPNrPt{grPercorso2, 5};
inline constexpr TElemento elArLa{grArrivo, 0};
inline constexpr TElemento elArLo{grArrivo, 1};
inline constexpr TElemento elArOraF{grArrivo, 2};
inline constexpr TElemento elArDataF{grArrivo, 3};
inline constexpr TElemento elArOraG{grArrivo, 4};
inline constexpr TElemento elArDataG{grArrivo, 5};

// The six elements of an end (departure or arrival), in element order.
struct TEstremo {
    TElemento La, Lo, OraF, DataF, OraG, DataG;
};
inline constexpr TEstremo EstremoPartenza{elPaLa, elPaLo, elPaOraF, elPaDataF, elPaOraG, elPaDataG};
inline constexpr TEstremo EstremoArrivo{elArLa, elArLo, elArOraF, elArDataF, elArOraG, elArDataG};
// The arrival for grArrivo, the departure for any other group.
constexpr const TEstremo& Estremo(int gruppo) {
    return gruppo == grArrivo ? EstremoArrivo : EstremoPartenza;
}

constexpr bool ElementoValido(TElemento x) {
    return ElementoValido(x.Gruppo, x.Elemento);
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

    // One element's cells by name, for the writes that must not go through ImpostaValore: a raw
    // count in a state byte, or a restore that tells no observer. x must be a pair of the record.
    double& Valore(TElemento x) { return Valori[x.Gruppo][x.Elemento]; }
    std::int8_t& Stato(TElemento x) { return Stati[x.Gruppo][x.Elemento]; }
    double& ValorePrecedente(TElemento x) { return ValoriPrecedenti[x.Gruppo][x.Elemento]; }
    std::int8_t& StatoPrecedente(TElemento x) { return StatiPrecedenti[x.Gruppo][x.Elemento]; }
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
namespace dettaglio {
inline TSchema schema;  // read through Schema() and the accessors below
}
inline TSchema& Schema() {
    return dettaglio::schema;
}
std::string& Descrizione();  // UTF-8, at most 64 characters
TStoriaModifiche& StoriaModifiche();
bool& SchemaSalvato();
// True while the description names the passage in the schema: set by a restore or a save of a
// pair, cleared by every value the user enters (the edit path of Inserimento.h) and by
// AzzeraSchema. A new
// broken line leaves it alone, unlike SchemaSalvato: the passage is the same.
bool& DescrizioneValida();

// Told after ImpostaValore has changed an element that has a label (all but group 2 element 5):
// a new value (to the bit) or a new state. AggiornaSchema tells it of every element.
using TOsservatoreSchema = std::function<void(int gruppo, int elemento)>;
// Installs the observer and gives back the one it replaces (empty for none).
TOsservatoreSchema ImpostaOsservatoreSchema(TOsservatoreSchema osservatore);

// The only way to write an element. A pair outside the record writes nothing.
void ImpostaValore(int gruppo, int elemento, double valore, std::int8_t stato);
void ImpostaValore(TElemento x, double valore, std::int8_t stato);

// An element's value, state, previous value and previous state; 0 for a pair outside the record.
inline double Valore(TElemento x) {
    return ElementoValido(x) ? Schema().Valori[x.Gruppo][x.Elemento] : 0;
}
inline std::int8_t Stato(TElemento x) {
    return ElementoValido(x) ? Schema().Stati[x.Gruppo][x.Elemento] : std::int8_t{0};
}
inline double ValorePrecedente(TElemento x) {
    return ElementoValido(x) ? Schema().ValoriPrecedenti[x.Gruppo][x.Elemento] : 0;
}
inline std::int8_t StatoPrecedente(TElemento x) {
    return ElementoValido(x) ? Schema().StatiPrecedenti[x.Gruppo][x.Elemento] : std::int8_t{0};
}
// Rewrites every element with its own value and state (after a restore): redraws every label.
void AggiornaSchema();
// Tells the observer of one element written directly in its cells: redraws its label.
void AggiornaElemento(TElemento x);
// Empties every element, the previous values and states, and every rule mark.
void AzzeraSchema();
// The element's name for messages; empty for a pair outside the table and for (2, 5).
std::string NomeValore(int gruppo, int elemento);
// The kind used for entry and formatting; tvLatitudine (0) for any pair outside the table.
TTipoValore TipoElemento(int gruppo, int elemento);
// Puts (group, element) at the head of the edit history unless it is already there.
void RegistraModifica(int gruppo, int elemento);
void RegistraModifica(TElemento x);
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

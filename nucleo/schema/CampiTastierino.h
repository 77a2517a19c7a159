#pragma once
// The keypad's arithmetic, apart from its window: the fields of each kind of value, the range
// texts, the split of a value into fields, and the ordered checks that compose the value on OK.
// Kinds are TTipoValore 0..8; the window refuses any other kind before calling these.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int NumeroTipiTastierino = 9;
constexpr bool TipoTastierino(int tipo) {
    return tipo >= 0 && tipo < NumeroTipiTastierino;
}

// The three fields of a kind: caption, spin range and most characters; a field with an empty
// caption is hidden.
struct TCampo {
    std::string_view Didascalia;
    std::int16_t Minimo = 0;
    std::int16_t Massimo = 0;
    int Lunghezza = 0;
    bool Visibile() const { return !Didascalia.empty(); }
};

struct TFormaTipo {
    std::string_view Titolo;  // lblSpiega
    std::array<TCampo, 3> Campi;
    bool Emisfero = false;               // hbSegno shown (latitude and longitude)
    std::string_view IntervalloNormale;  // lblMinMax when Riferimento is 0
};

// The form of a kind 0..8 (kind 0 for any other value), its texts in the language in use.
TFormaTipo FormaTipo(int tipo);

// lblMinMax: the standard text when Riferimento is 0 or the kind has no text of its own; otherwise
// built from Minimo and Massimo (kinds 0, 1, 6, 7, 8).
std::string TestoIntervallo(int tipo, double Riferimento, double Minimo, double Massimo);

// A value split into the fields (not yet clamped into the spin ranges), the hemisphere letter and
// the panel text.
struct TRiempimento {
    std::array<std::int16_t, 3> Campi{};
    std::string Lettera;   // "N", "S", "E", "W" or empty
    std::string Pannello;  // what pnlIns shows at opening
};
TRiempimento RiempiCampi(int tipo, double valore);

// The control a failure sends the focus to.
enum TFuocoVerifica : std::uint8_t { fvUno, fvDue, fvTre, fvSegno };

struct TEsitoVerifica {
    bool Valido = false;
    double Valore = 0;        // the composed value, when valido
    std::string_view Parola;  // GRADI, PRIMI, … when not valido
    TFuocoVerifica Fuoco = fvUno;
    bool Zero = false;  // the zero rule refused the value: the zero message follows
};

// The ordered checks of OK on the three field values and the hemisphere letter. zeroConfermato is
// true once the first field has changed during this opening. A field below zero (only a caller
// could pass one: the fields take digits alone) fails like one above its limit.
TEsitoVerifica VerificaCampi(int tipo, const std::array<std::int16_t, 3>& campi,
                             std::string_view lettera, bool zeroConfermato, double Minimo,
                             double Massimo);

// The letter after a press of the hemisphere button: N↔S for a latitude (N also from empty), E↔W
// for a longitude (E also from empty); other kinds keep the letter.
std::string LetteraOpposta(int tipo, std::string_view lettera);

// True when an accepted entry counts: always for a new value, otherwise when it differs from the
// old one by at least 0.000001 (an old value that is not finite always counts as different).
bool ValoreCambiato(bool Nuovo, double vecchio, double nuovo);

// A field's text read as a whole number: an optional sign and decimal digits, saturated into the
// 16-bit range; any other text (empty included) gives seNonValido.
std::int16_t InteroDaTesto(std::string_view testo, std::int16_t seNonValido);

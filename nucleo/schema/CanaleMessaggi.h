#pragma once
// The one way the program asks and tells: Messaggio forwards to an installed handler (the message
// dialog in the program, a recorder in the tests). With none installed it writes the texts to
// standard error, one line per message (its line breaks as blanks), and answers with the default
// button.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Results, as the buttons give them.
inline constexpr std::uint8_t mrOK = 1;
inline constexpr std::uint8_t mrAnnulla = 2;
inline constexpr std::uint8_t mrRiprova = 4;
inline constexpr std::uint8_t mrIgnora = 5;
inline constexpr std::uint8_t mrSI = 6;
inline constexpr std::uint8_t mrNO = 7;

struct TMessaggio {
    std::string Titolo;       // caption, "Marivo: …"
    std::string Icone;        // icon letters: I, ?, !, S
    std::string Pulsanti;     // button letters: O, S, N, R, I, A
    std::string Predefinito;  // the letter of the focused button
    std::string Testata;      // bold header
    std::string Testo;        // message
    std::string Nota;         // note
};

using TGestoreMessaggi = std::function<std::uint8_t(const TMessaggio&)>;

// Installs the handler and gives back the one it replaces (empty for none).
TGestoreMessaggi ImpostaGestoreMessaggi(TGestoreMessaggi gestore);

std::uint8_t Messaggio(const std::string& Titolo, const std::string& Icone,
                       const std::string& Pulsanti, const std::string& Predefinito,
                       const std::string& Testata, const std::string& Testo,
                       const std::string& Nota);

// A warning with the one button OK: Messaggio(Titolo, "!", "O", "O", Testata, Testo, Nota).
void Errore(std::string_view Titolo, std::string_view Testata, std::string_view Testo = {},
            std::string_view Nota = {});

// The message text of the latest call as its handler last showed it. Messaggio starts it as the
// call's Testo; a handler that rewrites its message line while it is open (the dialog's clock)
// reports each new text with MostraTestoMessaggio, so that the caller can read back what the user
// saw when answering.
const std::string& TestoMessaggioMostrato();
void MostraTestoMessaggio(std::string testo);

// The result of the button with this letter (O 1, S 6, N 7, R 4, I 5, A 2); 2 for any other text.
std::uint8_t RisultatoPulsante(const std::string& lettera);

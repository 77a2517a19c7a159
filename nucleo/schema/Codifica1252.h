#pragma once
// Windows-1252 ⇄ UTF-8. The program's texts are UTF-8 inside; the files written by the program's
// earlier versions (descriptions, ports) hold Windows-1252 bytes. The five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, as the platform's own conversion does, so every byte string survives a round trip.

#include <cstddef>
#include <string>
#include <string_view>

// Every byte converted to its character.
std::string Utf8Da1252(std::string_view testo);

// Every character converted to its byte; a character the code page lacks, and any byte of a
// malformed sequence, becomes `sostituto`.
std::string Utf8A1252(std::string_view testo, char sostituto = '?');

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool Utf8Valido(std::string_view testo);

// Decodes the character starting at `pos` and moves `pos` past it. A malformed sequence gives
// U+FFFD and moves past one byte. `pos` must be below testo.size().
char32_t CarattereUtf8(std::string_view testo, std::size_t& pos);

// Appends the UTF-8 form of a character (U+FFFD for a value that is not a character).
void AggiungiUtf8(std::string& testo, char32_t carattere);

#pragma once
// The name the exports give the passage shown (the plan's title and footers, the GPX route and its
// metadata) and the file name they propose. A description names the passage only while it belongs
// to it; otherwise the passage is named by its ends, so that an export never carries the name of
// another passage.

#include <string>
#include <string_view>

// Joins the two ends of a name by their ends.
inline constexpr std::string_view SeparatoreEstremi = " – ";

// The name of the passage:
// - the description, its CR, LF and TAB as blanks and without its outer blanks, while it is
//   valid (DescrizioneValida) and is not empty nor the start pair's fixed "File d'avvio";
// - else the two ports' names joined by SeparatoreEstremi, when both ends hold the port the list
//   gave them (PortoEstremo): "Yokohama – San Francisco";
// - else the two positions, each latitude and longitude as the schema writes them
//   ("44°24'.0N 8°55'.0E – 40°42'.0N 74°00'.0W"), when both are known;
// - else "Marivo".
std::string NomeTraversata();

// The file name offered for an export with this extension (".gpx", ".pdf"): NomeTraversata with
// the characters a file name cannot hold (/ \ : * ? " < > | and control characters) turned into
// "_"; "traversata" when the passage has no name of its own or the name is dots alone.
std::string NomeFileProposto(std::string_view estensione);

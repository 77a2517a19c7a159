#pragma once
// The program's clipboard: every text the user copies (the schema report, the point list, the
// broken-line summary) goes through ScriviAppunti, as plain text.

#include <string>

class QWidget;

// Replaces the clipboard's content with the UTF-8 text, as plain text only.
void ScriviAppunti(const std::string& testo);

// Puts the text of a control on the clipboard as plain text: the text of a label, a line or text
// editor, a button or a combo box, or the lines of a list (each ending in CR LF). False, with the
// clipboard untouched, for a null control or one whose kind holds no text.
bool CopiaTestoControllo(const QWidget* controllo);

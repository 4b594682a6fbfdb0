#pragma once
// The error box that reports an exception leaving one of the program's
// handlers.
#include <QString>
#include <string>
#include <string_view>

class QWidget;

// The message as the box shows it: "." is appended when the message is not
// empty and its last byte, read unsigned, is greater than ".". So "!", ")" and
// blanks end a message as they are, while letters (Latin or not), digits, ":"
// and "?" get the full stop.
std::string ErrorReportText(std::string_view message);

// A modal box with the error icon and one OK button over the whole
// application; the text appears exactly as given, never as markup, and
// wrapped (inside long words too) so that the box fits on its screen. Returns
// when the user has pressed OK.
void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner);

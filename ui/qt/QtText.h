#pragma once
// The one conversion between the system's 8-bit texts and widget text, for
// every dialog, the message box, the file dialog and the clipboard. Valid
// UTF-8 is shown as UTF-8, anything else byte by byte as Latin-1; a text
// handed back unedited comes back byte for byte, an edited one as UTF-8.

#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

namespace vortalis {

QString ToWidgetText(std::string_view bytes);

// `shown` is what the widget was given: while the text still reads as it did,
// those bytes come back.
std::string FromWidgetText(const QString& text, std::string_view shown = {});

// Holds an edit field to a number of bytes, not characters: what does not fit
// of a typed or pasted text is left out, never half a character of it.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int capacity, QObject* parent);

    // The bytes the field was last given, so an unedited text counts as them.
    void setShown(std::string_view shown);

    State validate(QString& input, int& position) const override;

private:
    int m_capacity;
    std::string m_shown;
    mutable QString m_accepted;  // the text as last let through, to tell what was added
};

} // namespace vortalis

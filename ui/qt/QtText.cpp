#include "ui/qt/QtText.h"

#include <QStringDecoder>

#include <algorithm>

namespace vortalis {

QString ToWidgetText(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // A byte order mark is a character of the text, not something to drop.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(view);
    if (decoder.hasError())
        return QString::fromLatin1(view);
    return text;
}

std::string FromWidgetText(const QString& text, std::string_view shown)
{
    if (!shown.empty() && text == ToWidgetText(shown))
        return std::string(shown);
    return text.toUtf8().toStdString();
}

ByteLimitValidator::ByteLimitValidator(int capacity, QObject* parent) : QValidator(parent), m_capacity(capacity)
{
}

void ByteLimitValidator::setShown(std::string_view shown)
{
    m_shown = std::string(shown);
    m_accepted.clear();  // the field's new text counts as added
}

QValidator::State ByteLimitValidator::validate(QString& input, int& position) const
{
    const auto fits = [this](const QString& text) {
        return FromWidgetText(text, m_shown).size() <= static_cast<std::size_t>(m_capacity);
    };
    if (!fits(input)) {
        // What was typed or pasted lies between the unchanged start and end of the text.
        const qsizetype shorter = std::min(input.size(), m_accepted.size());
        qsizetype start = 0;
        while (start < shorter && input.at(start) == m_accepted.at(start))
            ++start;
        qsizetype end = input.size();
        while (end > start && input.size() - end < shorter - start
               && input.at(end - 1) == m_accepted.at(m_accepted.size() - (input.size() - end) - 1))
            --end;
        // A deletion may lengthen a Latin-1 text as UTF-8; only additions are held.
        if (end == start) {
            m_accepted = input;
            return Acceptable;
        }
        // Leave out its end, whole characters at a time, until the text fits.
        while (!fits(input) && end > start) {
            const qsizetype width = end - start > 1 && input.at(end - 1).isLowSurrogate() ? 2 : 1;
            input.remove(end - width, width);
            end -= width;
        }
        if (!fits(input))
            return Invalid;  // the text grew by being edited: the change is refused
        position = static_cast<int>(end);
    }
    m_accepted = input;
    return Acceptable;
}

} // namespace vortalis

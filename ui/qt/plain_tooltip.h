// A tooltip that shows its text as it is. Qt takes a tooltip that looks like markup ("<b>",
// "<h1>") for rich text; a user's name in it (a point named "<h1>HOLDS</h1>" in a study from
// someone else) must show its characters, not render. Such a text is escaped into rich text
// that shows exactly it; any other text is left as it is, a plain tooltip.
#pragma once

#include <QString>
#include <QTextDocument>

namespace tarvik {

inline QString PlainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace tarvik

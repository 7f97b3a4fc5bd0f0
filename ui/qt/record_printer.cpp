#include "ui/qt/record_printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

namespace tarvik {

namespace {
constexpr QStringView kLabelStart = u"---- Label: ";
constexpr QStringView kFails = u": FAILS, ";

// A line for the page: escaped, and each figure bound to its unit by a no-break space, so that
// a wrapped line never leaves "8,978" at the end of one line and "A" at the start of the next.
QString Escaped(const QString& line) {
    static const QRegularExpression kFigureThenUnit(
        QStringLiteral("(\\d) (A|V|kVA|ft|%)(?=[^\\w]|$)"));
    QString bound = line;
    bound.replace(kFigureThenUnit, QStringLiteral("\\1\u00a0\\2"));
    return bound.toHtmlEscaped();
}

// The record as a small HTML page: the calculation as plain lines, each label block as a
// bordered table cell with the point's name in bold.
QString RecordHtml(const std::string& record) {
    const QStringList lines = QString::fromStdString(record).split(u'\n');
    QString html = QStringLiteral(
        "<html><body style=\"font-family: 'Liberation Sans'; "
        "font-size: 10pt\">");
    int i = 0;
    for (; i < lines.size() && !lines[i].startsWith(kLabelStart); ++i) {
        // A point whose equipment fails its duty stands out in bold, with a mark before it.
        if (lines[i].contains(kFails))
            html += QStringLiteral("<b>&#9888; ") + Escaped(lines[i]) + QStringLiteral("</b><br>");
        else
            html += Escaped(lines[i]) + QStringLiteral("<br>");
    }
    while (i < lines.size()) {
        QString name = lines[i].mid(kLabelStart.size());
        if (name.endsWith(QStringLiteral(" ----"))) name.chop(5);
        html += QStringLiteral(
                    "<br><table border=\"1\" cellpadding=\"10\" cellspacing=\"0\" "
                    "width=\"60%\"><tr><td><b>") +
                Escaped(name) + QStringLiteral("</b><br>");
        for (++i; i < lines.size() && !lines[i].startsWith(kLabelStart); ++i)
            if (!lines[i].isEmpty()) html += Escaped(lines[i]) + QStringLiteral("<br>");
        html += QStringLiteral("</td></tr></table>");
    }
    return html + QStringLiteral("</body></html>");
}
}  // namespace

void PrintRecord(QPrinter& printer, const std::string& record) {
    QTextDocument document;
    document.setHtml(RecordHtml(record));
    document.print(&printer);
}

bool PrintRecordWithDialog(QWidget* parent, const std::string& record) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print the fault current record"));
    if (dialog.exec() != QDialog::Accepted) return false;
    PrintRecord(printer, record);
    return true;
}

}  // namespace tarvik

/*
 * Both PDF helpers take their text from one child-process runner and then parse it: the page count
 * is searched for in pdfinfo's report, and the page texts are cut out of pdftotext's output.
 */
#include "pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

std::optional<QString> runTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
#ifdef _WIN32
    // Under Wine the host's Linux program may be found, which cannot open Windows paths.
    if (!program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return std::nullopt;
#endif
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not start, so a failed start, a
    // run of over 60 seconds and a non-zero exit status share one result.
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<int> pdfPages(const QString& path) {
    const std::optional<QString> info = runTool(QStringLiteral("pdfinfo"), {path});
    if (!info)
        return std::nullopt;
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+)\n)"));
    const QRegularExpressionMatch match = pages.match(*info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList pdfPageTexts(const QString& path) {
    QStringList pages = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                            .value_or(QString())
                            .split(u'\f'); // pdftotext ends every page with a form feed
    // The split leaves an empty piece behind the last form feed: "a\fb\f" gives "a", "b" and "".
    // An empty text gives one empty piece, so the list is then empty.
    pages.removeLast();
    return pages;
}

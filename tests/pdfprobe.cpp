/*
 * Runs poppler's command-line programs as child processes and turns what they print or write into
 * page counts, sizes, texts and images. Each query goes through runTool, which looks the program
 * up anew and keeps a missing program (nullopt) apart from a failed run (empty text). pdfPages
 * passes that difference on; the other queries fold both failures into one empty or negative
 * result.
 */
#include "tests/pdfprobe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The program of a tool, or an empty text with the reason why there is none.
QString toolProgram(const QString& tool, QString* missing = nullptr) {
    const QString found = QStandardPaths::findExecutable(tool);
    if (found.isEmpty()) {
        if (missing)
            *missing = QStringLiteral("%1 (poppler-utils) is not installed").arg(tool);
        return {};
    }
#ifdef _WIN32
    // Under Wine the host's Linux program may be found, which cannot open the Windows paths
    // handed to it.
    if (!found.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        if (missing)
            *missing = QStringLiteral("%1 is no Windows program: %2").arg(tool, found);
        return {};
    }
#endif
    return found;
}

} // namespace

std::optional<QString> runTool(const QString& tool, const QStringList& arguments) {
    const QString program = toolProgram(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not start or is still running
    // after 60 seconds. The exit code means something only after a normal exit, so that is checked
    // first.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString missingPdfTools() {
    // toolProgram fills this only on failure, so the reason names the first tool that is missing.
    QString missing;
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
        if (toolProgram(QString::fromLatin1(tool), &missing).isEmpty())
            return missing;
    return {};
}

std::optional<int> pdfPages(const QString& pdf) {
    const std::optional<QString> info = runTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return std::nullopt;
    // The count stands on a line in the middle of the output, so ^ and $ must match at each line.
    // The empty text of a failed run matches nothing and gives -1.
    static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+)\s*$)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(*info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int pdfPageCount(const QString& pdf) {
    return pdfPages(pdf).value_or(-1);
}

QStringList pdfPageTexts(const QString& pdf) {
    QStringList pages = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                            .value_or(QString())
                            .split(u'\f'); // pdftotext ends every page with a form feed
    // The last form feed leaves an empty part behind: "A\fB\f" splits into "A", "B" and "". A
    // failed run splits into one empty part, so the list ends up empty.
    pages.removeLast();
    return pages;
}

QImage renderPdfArea(const QString& pdf, int dpi, const QRect& area) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const std::optional<QString> done =
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"),
                 QString::number(area.x()), QStringLiteral("-y"), QString::number(area.y()),
                 QStringLiteral("-W"), QString::number(area.width()), QStringLiteral("-H"),
                 QString::number(area.height()), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, prefix});
    // The image is loaded before dir goes out of scope and deletes the file. -singlefile keeps a
    // page number out of the name, so page.png is what to load; after a failed run it does not
    // load and the image stays null.
    return done ? QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32)
                : QImage();
}

QSizeF pdfPageSize(const QString& pdf) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    // Left open at the end because pdfinfo may add a paper name: "595.276 x 841.89 pts (A4)" gives
    // 595.276 and 841.89.
    static const QRegularExpression size(QStringLiteral(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

QString pdfText(const QString& pdf) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .value_or(QString());
}

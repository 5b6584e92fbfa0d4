#include "tests/pdfprobe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

QString missingPdfTools() {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (found.isEmpty())
            return QStringLiteral("%1 (poppler-utils) is not installed").arg(QLatin1String(tool));
#ifdef _WIN32
        // Under Wine the host's Linux program may be found, which cannot open the Windows
        // paths handed to it.
        if (!found.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            return QStringLiteral("%1 is no Windows program: %2").arg(QLatin1String(tool), found);
#endif
    }
    return {};
}

int pdfPageCount(const QString& pdf) {
    bool ok = false;
    const QString info = run("pdfinfo", {pdf}, &ok);
    const auto match =
        QRegularExpression(R"(^Pages:\s+(\d+)\s*$)", QRegularExpression::MultilineOption)
            .match(info);
    return ok && match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage renderPdfArea(const QString& pdf, int dpi, const QRect& area) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    bool ok = false;
    run("pdftoppm",
        {"-r", QString::number(dpi), "-x", QString::number(area.x()), "-y",
         QString::number(area.y()), "-W", QString::number(area.width()), "-H",
         QString::number(area.height()), "-f", "1", "-l", "1", "-png", "-singlefile", pdf, prefix},
        &ok);
    return ok ? QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32) : QImage();
}

QSizeF pdfPageSize(const QString& pdf) {
    bool ok = false;
    const QString info = run("pdfinfo", {pdf}, &ok);
    const auto match = QRegularExpression(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)",
                                          QRegularExpression::MultilineOption)
                           .match(info);
    return ok && match.hasMatch()
               ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
               : QSizeF();
}

QString pdfText(const QString& pdf) {
    bool ok = false;
    const QString text = run("pdftotext", {"-layout", pdf, "-"}, &ok);
    return ok ? text : QString();
}

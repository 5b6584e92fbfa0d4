#include "widgets/shellopen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Qt's opener: whether a program (or a handler the program set) took the link.
void qtOpen(QObject* context, const QUrl& url, const std::function<void()>& failed) {
    if (!QDesktopServices::openUrl(url))
        QTimer::singleShot(0, context, failed);
}

} // namespace

void shellOpen(QObject* context, const QUrl& url, const std::function<void()>& failed) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        qtOpen(context, url, failed);
        return;
    }
    // The process belongs to the application, so that closing the dialog does not end a viewer
    // that xdg-open waits for; the answer goes to context only while it lives.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QObject> asker(context);
    const auto answer = [process, asker, failed](bool opened) {
        process->disconnect();
        process->deleteLater();
        if (!opened && asker)
            failed();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [answer](int exitCode, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [answer](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             answer(false);
                     });
    process->start();
#else
    qtOpen(context, url, failed);
#endif
}

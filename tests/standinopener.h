#pragma once
// A stand-in for the desktop's opener (xdg-open) at the front of PATH while it lives: it notes
// each file or link it is given, one a line, and ends with the exit code it was made with (3:
// xdg-open found no program for it). Without an exit code, PATH holds no opener at all.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class StandInOpener {
public:
    explicit StandInOpener(std::optional<int> exitCode) : m_path(qgetenv("PATH")) {
        const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
        if (exitCode) {
            QFile file(script);
            if (file.open(QIODevice::WriteOnly))
                file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"$0.log\"\nexit " +
                           QByteArray::number(*exitCode) + "\n");
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
        } else {
            qputenv("PATH", QFile::encodeName(m_dir.path()));
        }
        m_log = script + QStringLiteral(".log");
    }
    ~StandInOpener() { qputenv("PATH", m_path); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // What it was given so far.
    QStringList opened() const {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QString m_log;
};

#pragma once
// Opening a file or a link in the program the desktop has for it (a PDF viewer, the mail
// program), and learning when none took it. On Linux desktops xdg-open is the opener: it ends
// with an error when it finds no program, often only after it has started, so it is run and
// its end awaited without stopping the window. Elsewhere, and where there is no xdg-open,
// Qt's own opener answers at once (on Windows the shell reports a missing association).

#include <QUrl>

#include <functional>

class QObject;

// Opens url; failed runs later, in the event loop, when no program opened it, and not at all
// once context is gone.
void shellOpen(QObject* context, const QUrl& url, const std::function<void()>& failed);

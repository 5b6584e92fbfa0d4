#pragma once
// "Kanalbuch aus Kanalliste …" in the socket panel's context menu: the command line's channel
// book of a list file, made from the window with its file dialogs, a progress dialog that can
// stop it and one message at the end.

#include "drawing/booksummary.h"
#include "matrix/radio.h"
#include "plan/channels.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The list's file from the open dialog, starting in folder; empty when cancelled.
QString askChannelListFile(QWidget* parent, const QString& folder);

// The book's file from the save dialog, which offers suggested; empty when cancelled.
QString askBookFile(QWidget* parent, const QString& suggested);

// Where the save dialog offers the book: "relais.csv" -> "relais-kanalbuch.pdf" in the list's
// folder.
QString suggestedBookPath(const QString& listPath);

// The book's file as chosen: a name without ".pdf" at its end gets it, as the book is a PDF.
QString bookPath(const QString& chosen);

// What a written book holds, for the message at its end.
struct BookDone {
    QString path;
    qsizetype channels = 0;
    qsizetype pages = 0;
    QStringList leftOut; // "Zeile 7 (DB0XX, 145.61) ausgelassen: …", as the command line says
    QString hint;        // what the window's other raster would do; may be empty
    QString readAs;      // "Windows-1252" when the list was no UTF-8; else empty
};

// Writes the book of list into path, whole or not at all, while a progress dialog over parent
// counts its pages; the window keeps painting meanwhile. Empty when the user stopped it: no file
// then, and a file that was there stays as it was. Throws SaveError.
std::optional<BookDone> writeBookWithProgress(QWidget* parent, const ChannelList& list,
                                              const RadioSettings& radio, const QString& separator,
                                              const QString& path);

// What the window's other raster would do for a list most of whose rows fall off this one:
// "Die meisten Zeilen liegen nicht im Raster 20 kHz. Mit dem Raster 12,5 kHz (im Fenster unter
// „Raster“ wählen) ließen sich 3 von 3 Kanälen rechnen." Else empty.
QString windowRasterHint(const ChannelList& list, qsizetype offRaster, const RadioSettings& radio,
                         const QString& separator);

// The message at the end: channels, pages and rows left out, those rows behind "Details", and
// "PDF öffnen". True when the user chose to open the PDF.
bool showBookDone(QWidget* parent, const BookDone& done);

// The German text of the message's first line.
QString bookDoneText(const BookDone& done);

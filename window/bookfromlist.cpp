/*
 * Leads the user from a channel list file to a finished PDF book and a closing message. Separate
 * helpers ask for the two files and work out the book's name, each handing back a plain path. The
 * writing runs in the window's own thread: after each row it updates the progress dialog and lets
 * events through, which is how painting and the stop button work. What the writing learns is
 * gathered in a BookDone, which the message at the end is built from.
 */
#include "window/bookfromlist.h"

#include "drawing/channelbook.h"
#include "plan/quoting.h"
#include "plan/radionames.h"
#include "plan/savefile.h"
#include "window/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

constexpr int kProgressDelay = 400; // ms of work before the progress dialog shows

// Thrown out of the save when the user stops the book: the temporary file goes.
struct Stopped {};

} // namespace

QString askChannelListFile(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Kanalliste für das Kanalbuch öffnen"), folder,
        QStringLiteral("Kanallisten (*.csv *.txt);;Alle Dateien (*)"));
}

QString askBookFile(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("Kanalbuch speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF-Dokument (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Set after the toolkit has put in the folder it keeps for all its programs.
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Only the last suffix is cut off: "relais.2m.csv" becomes "relais.2m-kanalbuch.pdf".
QString suggestedBookPath(const QString& listPath) {
    const QFileInfo list(listPath);
    return QDir(list.absolutePath())
        .filePath(list.completeBaseName() + QStringLiteral("-kanalbuch.pdf"));
}

// The test ignores case, so "plan.PDF" stays as it is. Any other suffix counts as part of the
// name: "plan.v2" becomes "plan.v2.pdf".
QString bookPath(const QString& chosen) {
    return QFileInfo(chosen).suffix().toLower() == u"pdf" ? chosen
                                                          : chosen + QStringLiteral(".pdf");
}

std::optional<BookDone> writeBookWithProgress(QWidget* parent, const ChannelList& list,
                                              const RadioSettings& radio, const QString& separator,
                                              const QString& path) {
    // The pages are counted before the first one is written, since the label names the total from
    // the start.
    const qsizetype pages = channelPages(list, radio, separator);
    const auto rows = static_cast<int>(list.rows.size());
    QProgressDialog progress(parent);
    progress.setWindowTitle(QStringLiteral("Kanalbuch"));
    progress.setCancelButtonText(QStringLiteral("Abbrechen"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelay);
    // Without these two the dialog would reset and hide itself on reaching its maximum; here it
    // stays until the function returns.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setRange(0, rows + 1); // the rows, then the summary
    // No page has this number, so the first call sets the label even when there are 0 pages. Later
    // calls for an unchanged page, as after a row that was left out, do nothing.
    qsizetype shown = -1;
    const auto showPage = [&](qsizetype page) {
        if (page == shown)
            return;
        shown = page;
        progress.setLabelText(
            pages == 0 ? QStringLiteral("Keine Zeile der Liste ergibt einen Kanal; die Übersicht "
                                        "wird geschrieben …")
                       : QStringLiteral("Seite %1 von %2 wird geschrieben, danach die Übersicht …")
                             .arg(page)
                             .arg(pages));
    };
    // With no pages this passes 0 rather than 1, so the label never speaks of page 1 of 0.
    showPage(std::min<qsizetype>(1, pages));
    progress.setValue(0);

    BookDone done;
    done.path = path;
    done.readAs = list.readAs;
    try {
        // The book lives only inside this callback, so all that the message needs is copied into
        // done before it ends. Errors other than Stopped pass through to the caller.
        saveFile(path, [&](SaveStream& out) {
            ChannelBook book(out, list, radio, separator, Application::title(),
                             [&](const ListedChannel& row, const QString& problem) {
                                 done.leftOut << leftOutText(row, problem);
                             });
            // A failed stream ends the loop early, as further rows would be worked out for
            // nothing.
            while (!book.atEnd() && !out.failed()) {
                book.writeNext();
                // The channels written so far plus one give the page in work. After the last
                // channel that would be one too many: with 3 pages, 3 channels give 4, which is
                // held at 3.
                showPage(
                    std::min<qsizetype>(static_cast<qsizetype>(book.channels().size()) + 1, pages));
                // The bar counts rows, not channels, so it also moves on over rows that are left
                // out.
                progress.setValue(static_cast<int>(book.rowsDone()));
                // Until the dialog shows, the window only paints: a click must not start a
                // second book or change the settings under this one.
                QCoreApplication::processEvents(progress.isVisible()
                                                    ? QEventLoop::AllEvents
                                                    : QEventLoop::ExcludeUserInputEvents);
                // An exception is needed to get out of saveFile as well: a mere break would go on
                // to finish() and complete a book that the user has stopped.
                if (progress.wasCanceled())
                    throw Stopped{};
            }
            progress.setLabelText(QStringLiteral("Die Übersicht wird geschrieben …"));
            // Lets the new label be painted. Input stays out, because the loop was the last place
            // that asks whether the user cancelled.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            book.finish();
            done.channels = static_cast<qsizetype>(book.channels().size());
            done.pages = book.pages();
            done.hint = windowRasterHint(list, book.offRaster(), radio, separator);
        });
    } catch (const Stopped&) {
        return std::nullopt;
    }
    // Reached only once saveFile has returned without an error. With 10 rows the range ends at 11,
    // and this is the step to 11.
    progress.setValue(rows + 1);
    return done;
}

QString windowRasterHint(const ChannelList& list, qsizetype offRaster, const RadioSettings& radio,
                         const QString& separator) {
    // The choice of a better raster lies with betterRaster; without one there is no hint, and
    // showBookDone leaves the line out.
    const std::optional<OtherRaster> other = betterRaster(list, offRaster, radio, separator);
    if (!other)
        return QString();
    return QStringLiteral("Die meisten Zeilen liegen nicht im Raster %1. Mit dem Raster %2 (im "
                          "Fenster unter „Raster“ wählen) ließen sich %3 von %4 rechnen.")
        .arg(rasterName(radio.Modus, radio.Raster), rasterName(radio.Modus, other->raster))
        .arg(other->computed)
        .arg(counted(other->rows, QStringLiteral("Kanal"), QStringLiteral("Kanälen")));
}

QString bookDoneText(const BookDone& done) {
    // The three parts go in with one call, so none of them is searched for place markers. The
    // nouns are in the forms that the German sentence needs after "mit" and "auf".
    return QStringLiteral("Kanalbuch mit %1 auf %2 geschrieben, %3 der Liste ausgelassen.")
        .arg(counted(done.channels, QStringLiteral("Kanal"), QStringLiteral("Kanälen")),
             counted(done.pages, QStringLiteral("Seite"), QStringLiteral("Seiten")),
             counted(done.leftOut.size(), QStringLiteral("Zeile"), QStringLiteral("Zeilen")));
}

bool showBookDone(QWidget* parent, const BookDone& done) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Kanalbuch"));
    // A single row left out is enough for the warning icon, though the book was written.
    box.setIcon(done.leftOut.isEmpty() ? QMessageBox::Information : QMessageBox::Warning);
    box.setText(bookDoneText(done));
    QStringList more{QStringLiteral("Datei: %1").arg(QDir::toNativeSeparators(done.path))};
    if (!done.readAs.isEmpty())
        more << QStringLiteral("Die Liste ist kein UTF-8-Text: gelesen als %1.").arg(done.readAs);
    if (!done.hint.isEmpty())
        more << done.hint;
    if (!done.leftOut.isEmpty()) {
        more << QStringLiteral("Die ausgelassenen Zeilen mit Zeilennummer und Grund stehen unter "
                               "„Details“ und in der Übersicht am Ende des Buchs.");
        // The box gets its details button only through this text, so it is set only when there are
        // rows to list.
        box.setDetailedText(done.leftOut.join(u'\n'));
    }
    box.setInformativeText(more.join(u'\n'));
    QPushButton* open = box.addButton(QStringLiteral("PDF öffnen"), QMessageBox::ActionRole);
    QPushButton* close = box.addButton(QStringLiteral("Schließen"), QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    // Neither button has a reject role, so Qt would find no button for Escape by itself. Escape
    // and the window's close button now count as "Schließen".
    box.setEscapeButton(close);
    box.exec();
    // The return value of exec() says nothing definite for buttons with custom texts, so the
    // clicked button itself is compared.
    return box.clickedButton() == open;
}

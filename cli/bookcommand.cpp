/*
 * Turns one command line into a PDF channel book: the arguments become an output path, radio
 * settings and a channel list, and a ChannelBook draws that list page by page into a stream
 * supplied by saveFile(). The helpers check the arguments and throw on wrong usage, so runBook()
 * reads as a straight sequence. All of these checks come before saveFile(), so a rejected call
 * leaves the target alone. The figures for the closing message and the exit status are taken from
 * the book after finish() and carried out of the save callback.
 */
#include "cli/bookcommand.h"

#include "cli/channellist.h"
#include "cli/commandline.h"
#include "cli/output.h"
#include "drawing/channelbook.h"
#include "plan/quoting.h"
#include "plan/savefile.h"

#include <QFileInfo>

namespace {

// Handed to parseCommand() as this command's help. The checks below and the return values of
// runBook() have to agree with what it promises about options, exclusive arguments and exit
// status, so change them together.
const QString kHelp = QStringLiteral(
    "Aufruf: diodenmatrix-cli book [Optionen] --output DATEI.pdf --channels LISTE\n"
    "       diodenmatrix-cli book [Optionen] --output DATEI.pdf FREQUENZ...\n"
    "\n"
    "Ein Kanalbuch: für jeden Kanal einer Liste eine A4-Seite mit dem\n"
    "Verdrahtungsplan, wie ihn export zeichnet (Überschrift mit Name und Frequenz,\n"
    "Sockel mit Pinnummern, Legende, Stückliste), danach die Übersicht: alle Kanäle\n"
    "mit Pinsymbolen und Bauteilen, die Einkaufsliste (Dioden und Brücken über alle\n"
    "Sockel) und die ausgelassenen Zeilen mit Zeilennummer und Grund. Die Datei wird\n"
    "Seite für Seite geschrieben und ersetzt eine vorhandene erst, wenn sie ganz\n"
    "geschrieben ist.\n"
    "\n"
    "  FREQUENZ...      eine oder mehrere Frequenzen in MHz, etwa 145.6125 438.65\n"
    "  LISTE            eine Kanalliste, wie unten beschrieben\n"
    "\n"
    "Kanallisten (die Spalten einer Tabelle zählen nach ihren Namen):\n"
    "  Form               erste Zeilen\n"
    "  Textliste          145,6125 DB0ABC  oder  1 145.6125 DB0ABC  (# Kommentar)\n"
    "  CHIRP-Liste        Location,Name,Frequency,Duplex,Offset,...\n"
    "  Excel, LibreOffice Location;Name;Frequency;...  (Semikolon, Dezimalkomma)\n"
    "  Relaisliste        Call;QRG;Input;Locator  (Ausgabe und Eingabe)\n"
    "  eigene Tabelle     Kanal;Name;Frequenz (MHz);Ablage (MHz)\n"
    "  table --csv        die CSV-Datei, die table --csv --channels schreibt\n"
    "\n"
    "  Frequenz (Empfang) Frequency, Frequenz, QRG, Ausgabe, RX, Empfang\n"
    "  Sendefrequenz      Input, Eingabe, TX, Sendefrequenz: Ablage = TX - RX\n"
    "  Ablage             Duplex und Offset wie CHIRP; Ablage, Shift mit Vorzeichen\n"
    "  Name               Name, Rufzeichen, Call, Bezeichnung\n"
    "  Speichernummer     Location, Kanal, Speicher, Nr\n"
    "  Betriebsart        Mode, Betriebsart: FM und NFM, andere werden ausgelassen\n"
    "Groß- und Kleinschreibung, Leerzeichen und eine Einheit in Klammern zählen\n"
    "nicht. Nur die Frequenz muss da sein; ohne Ablage-Spalte gilt --relais. Die\n"
    "Ablage der Zeile gilt statt --relais: Duplex leer ist simplex, \"-\" mit\n"
    "Offset 0.6, 4.6, 9.8 oder 7.6 wählt das Relais, \"+\" oder \"-\" mit Offset 0\n"
    "ist simplex, \"split\" nimmt die Sendefrequenz aus Offset; \"off\" und andere\n"
    "Ablagen werden ausgelassen. Erkennt book keine Spalte als Frequenz, sagt\n"
    "--columns, welche Spalte was ist.\n"
    "\n"
    "In einer Textliste ist eine ganze Zahl vor der Frequenz die Speichernummer;\n"
    "die Frequenz hat dann ein Dezimaltrennzeichen (\"1 DB0XYZ\" und \"1 145\" werden\n"
    "ausgelassen, \"145\" allein ist eine Frequenz). Trennzeichen einer Tabelle:\n"
    "Komma, Semikolon oder Tabulator, aus der Kopfzeile erkannt; Zahlen mit Punkt,\n"
    "bei Semikolon und Tabulator auch mit Komma, in Textlisten beides. Eine Zeile\n"
    "mit der Frequenz 0 oder ohne Frequenz ist ein leerer Speicher und wird\n"
    "übergangen, wie in CHIRP. Zeichensatz UTF-8 (auch mit Byte-Order-Mark),\n"
    "UTF-16 (Excels \"Unicode-Text\") oder Windows-1252, was dann gesagt wird;\n"
    "beliebige Zeilenenden, höchstens 8 MB, 100000 Zeilen und 4000 Zeichen je Zeile.\n"
    "\n"
    "Optionen:\n"
    "  --output DATEI   die PDF-Datei, die entsteht\n"
    "  --channels LISTE die Kanalliste\n"
    "  --columns SPALTEN die Spalten einer Tabelle, ab 1 gezählt, etwa\n"
    "                   frequency=3,shift=4,name=2; dazu tx=N (Sendefrequenz) statt\n"
    "                   shift=N, und memory=N (Speichernummer)\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81,\n"
    "                   kf83\n"
    "  --raster N       0 erstes Raster, 1 zweites (Vorgabe); auch 12.5, 20, 5, 6.25\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 bis 4 oder -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen der FREQUENZ-Angaben (Vorgabe: das des\n"
    "                   Gebietsschemas)\n"
    "  --               Ende der Optionen\n"
    "  -h, --help       diese Hilfe\n"
    "\n"
    "Ein Kanal, der sich nicht rechnen lässt (neben dem Raster, eine Ablage, die das\n"
    "Gerät nicht kann, eine unlesbare Frequenz), hält das Buch nicht auf: er wird\n"
    "auf der Fehlerausgabe und in der Übersicht genannt. Fallen die meisten Kanäle\n"
    "neben das Raster, und das andere Raster des Modus nähme mehr von ihnen, sagen\n"
    "Fehlerausgabe und Übersicht das einmal.\n"
    "\n"
    "Exit-Status: 0 Buch geschrieben, 1 Buch geschrieben, aber Zeilen ausgelassen,\n"
    "2 falscher Aufruf, 3 eine Liste, die sich nicht lesen lässt, keinen Kanal\n"
    "enthält oder von der sich keine Zeile rechnen lässt (dann entsteht kein Buch),\n"
    "oder eine unlesbare Zahl einer Option, 4 Datei oder Ausgabe nicht\n"
    "schreibbar (eine vorhandene Datei bleibt, wie sie war).\n");

// The positionals serve only the error text: optionsAfterDashesHint() gets them to build the
// addition to the message about a missing --output.
QString outputPath(const QCommandLineParser& parser, const QStringList& positionals) {
    const QString path = parser.value(QStringLiteral("output"));
    // An --output given with an empty value is refused like a missing one, so the suffix test
    // below always has a path to look at.
    if (!parser.isSet(QStringLiteral("output")) || path.isEmpty())
        throw usageError(QStringLiteral("book braucht --output DATEI.pdf.%1")
                             .arg(optionsAfterDashesHint(positionals)));
    // Only the part after the last dot counts, in any case: "liste.PDF" passes, while
    // "buch.pdf.txt" (suffix "txt") and "buch" (no suffix) are refused.
    if (QFileInfo(path).suffix().toLower() != u"pdf")
        throw usageError(QStringLiteral("--output: %1 endet nicht auf .pdf; das Kanalbuch ist "
                                        "ein PDF.")
                             .arg(quotedPath(path)));
    return path;
}

// Takes the channels from exactly one source, the --channels list or the positional frequencies;
// both together and neither are usage errors. The checks run before anything is read, so a
// contradictory call never opens the list.
ChannelList channelsOf(const QCommandLineParser& parser, const QString& separator) {
    const QStringList positionals = parser.positionalArguments();
    const bool listed = parser.isSet(QStringLiteral("channels"));
    if (listed && !positionals.isEmpty())
        throw usageError(
            QStringLiteral("book nimmt --channels LISTE oder Frequenzen, nicht "
                           "beides; übrig ist %1.%2")
                .arg(quoted(positionals.first()), optionsAfterDashesHint(positionals)));
    // Stands before the test for a missing source, so "--columns" without list or frequencies gets
    // the message about --columns, which names the actual slip.
    if (!listed && parser.isSet(QStringLiteral("columns")))
        throw usageError(QStringLiteral("--columns gilt für die Spalten einer Liste und braucht "
                                        "--channels LISTE."));
    if (!listed && positionals.isEmpty())
        throw usageError(
            QStringLiteral("book braucht --channels LISTE oder eine oder mehrere Frequenzen."));
    // The separator is passed on only for frequencies typed as arguments; readChannelList() gets
    // the parser and so has the other options, such as --columns, at hand.
    return listed ? readChannelList(parser) : channelsFromArguments(positionals, separator);
}

} // namespace

// Returns an exit status once the book is written; every failure on the way leaves as an exception
// made by usageError(), inputError() or writeError(), so the caller has to catch these.
int runBook(const QStringList& arguments) {
    QCommandLineParser parser;
    if (!parseCommand(parser, arguments, true,
                      {{QStringLiteral("output"), QString(), QStringLiteral("DATEI")},
                       {QStringLiteral("channels"), QString(), QStringLiteral("LISTE")},
                       columnsOption()},
                      kHelp))
        return kExitComputed;
    // The options are evaluated before channelsOf() reads the list, so a bad separator, output
    // path or radio setting is reported without waiting for a long list.
    const QString separator = readSeparator(parser);
    const QString path = outputPath(parser, parser.positionalArguments());
    const RadioSettings radio = readRadioSettings(parser);
    const ChannelList list = channelsOf(parser, separator);
    // No book of no channel: the list and the settings are told to fit each other first.
    qsizetype offRaster = 0;
    // The call runs for both sources, but its message stops the command only with --channels. With
    // frequencies as arguments the book is written even if none of them can be calculated, and the
    // exit status then tells of the rows left out.
    if (const QString none = noBookMessage(parser.value(QStringLiteral("channels")), list, radio,
                                           separator, quotedPath, offRaster);
        parser.isSet(QStringLiteral("channels")) && !none.isEmpty()) {
        // Relies on offRaster as noBookMessage() left it, so it can't move ahead of that call. A
        // hint goes on a second line of the same error.
        const QString hint = otherRasterHint(list, offRaster, radio, separator);
        throw inputError(hint.isEmpty() ? none : none + u'\n' + hint);
    }
    // Written as export writes: into a file beside the target, renamed over it when complete.
    qsizetype channels = 0;
    // Declared out here because the ChannelBook lives only inside the callback; its figures are
    // copied out before it goes.
    qsizetype leftOut = 0;
    QString hint;
    qsizetype pages = 0;
    try {
        // The callback holds references to locals of this function, which is sound as long as
        // saveFile() calls it before returning. Only a SaveError becomes a write error here; other
        // exceptions pass through unchanged.
        saveFile(path, [&](SaveStream& out) {
            ChannelBook book(out, list, radio, separator, QStringLiteral("diodenmatrix-cli"),
                             reportLeftOut);
            // The second condition ends the drawing at the first failed write: if the disk fills
            // up at page 10 of 2000, the remaining pages are not drawn for nothing.
            while (!book.atEnd() && !out.failed())
                book.writeNext();
            // Comes before the figures are read, so that pages() also counts whatever finish()
            // still adds to the book.
            book.finish();
            channels = static_cast<qsizetype>(book.channels().size());
            leftOut = static_cast<qsizetype>(book.leftOut().size());
            hint = book.hint();
            pages = book.pages();
        });
    } catch (const SaveError& error) {
        throw writeError(error.message(quotedPath));
    }
    // Reached only after a successful save, since a failed one has thrown above. It goes to the
    // error output, which keeps the standard output to the one closing line.
    if (!hint.isEmpty())
        writeErr(hint + u'\n');
    // The path is filled in last on purpose: each further arg() replaces the lowest place marker
    // left in the text, so a file name containing "%3" would otherwise swallow the number of rows
    // left out.
    writeOut(QStringLiteral("Kanalbuch mit %1 (%2, %3 ausgelassen) nach %4 geschrieben.\n")
                 .arg(counted(channels, QStringLiteral("Kanal"), QStringLiteral("Kanälen")),
                      counted(pages, QStringLiteral("Seite"), QStringLiteral("Seiten")))
                 .arg(leftOut)
                 .arg(shown(path)));
    // A single row left out is enough for the second status, though the book is complete on disk
    // in both cases; scripts can tell a full book from a partial one by it.
    return leftOut == 0 ? kExitComputed : kExitRasterError;
}

#pragma once
// The last pages of a channel book: every channel with its pins and parts, the totals to buy
// ("Einkaufsliste") and the rows of the list that were left out, each with its line and reason.
// As many A4 pages as the rows need.

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

struct BookChannel {
    int page = 0;      // the channel's page in the book
    QString location;  // the memory number in the radio's list; may be empty
    QString name;      // may be empty
    QString frequency; // "145,6125"
    QString shift;     // "−0,6 MHz" or "keine"
    QString pins;      // the sixteen pin symbols, pin 28 first
    qsizetype diodesPin2 = 0, diodesPin3 = 0, bridgesPin1 = 0;
};

struct BookLeftOut {
    QString where;   // "Zeile 7"
    QString what;    // name and frequency as written
    QString problem; // the German reason
};

// Draws the summary from the painter's current page on, which must be empty, starting new
// pages (newPage) as needed, each with a paint area of page pixels, in the type family of the
// channel pages; settings names mode, raster and ZF, hint (may be empty) what another raster
// would do. Returns the number of pages drawn.
int drawSummary(QPainter& painter, QSize page, const std::function<void()>& newPage,
                const QString& family, const QString& settings, const QString& hint,
                const std::vector<BookChannel>& channels, const std::vector<BookLeftOut>& leftOut);

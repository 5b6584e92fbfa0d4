#pragma once
// The labelled wiring plan of a calculation, as the window saves and prints it from the socket
// panel's context menu: the sheet the export writes, for the same channel.

#include "drawing/sheetrender.h"
#include "matrix/matrix.h"

#include <QList>
#include <QString>

class QWidget;

struct WiringPlan {
    TMatrixInput input;   // as the window's fields and groups stood at "Rechne"
    TMatrixResult result; // without raster error
};

// A file type the save dialog offers: its filter and the ending it stands for.
struct PlanFileType {
    QString filter; // "PDF-Dokument (*.pdf)"
    QString ending; // ".pdf", one that sheet::formatOf() knows
};

// The types of the save dialog, the first one chosen when it opens.
QList<PlanFileType> planFileTypes();

// What the user chose in the save dialog; an empty path when the dialog was cancelled.
struct PlanFileChoice {
    QString path;
    QString filter;
};

struct PlanTarget {
    QString path;
    sheet::Format format;
};

// The file's own ending chooses the format. Without one that names a format ("plan" or
// "145.6125"), the chosen filter's ending is added, that of the first type for a filter that
// is none of them.
PlanTarget planTarget(const PlanFileChoice& choice);

// A name to offer in the save dialog: "Diodenmatrix für 145,6125 MHz.pdf".
QString suggestedPlanName(const WiringPlan& plan);

// The save dialog in the given folder, with the suggested name; nothing is kept for the next
// start of the program.
PlanFileChoice askPlanFile(QWidget* parent, const QString& folder, const QString& name);

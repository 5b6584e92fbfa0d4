#include "window/onepageprintdialog.h"

#include <QEvent>

OnePagePrintDialog::OnePagePrintDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent) {
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // With CUPS, Qt shows its page range group even so, for pages that the print server would
    // pick out of the job. The group shows again whenever the dialog lays out its options, so
    // it is hidden each time it shows.
    m_pageRange = findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (m_pageRange)
        m_pageRange->installEventFilter(this);
}

bool OnePagePrintDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pageRange && event->type() == QEvent::ShowToParent)
        m_pageRange->hide();
    return QPrintDialog::eventFilter(watched, event);
}

#pragma once
// The print dialog of "drucken": the printer, its settings and the copies, but no choice of
// pages, selection or current page, as the print is always one page of one picture.

#include <QPrintDialog>

class OnePagePrintDialog : public QPrintDialog {
    Q_OBJECT

public:
    OnePagePrintDialog(QPrinter* printer, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pageRange = nullptr;
};

#include "widgets/suggestedname.h"

#include <QFileDialog>
#include <QUrl>

void suggestFileName(QFileDialog& dialog, const QString& name) {
    dialog.selectFile(name);
#ifdef Q_OS_WIN
    // Qt 6.4 hands Windows' own dialog the folder and the name joined with '/', which then
    // stands in the name field ("C:/Users/…/plan.pdf") and which Windows refuses when saved
    // as it is. A relative file URL reaches the field as the bare name.
    dialog.selectUrl(QUrl::fromLocalFile(name));
#endif
}

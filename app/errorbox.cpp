#include "app/errorbox.h"

#include "window/application.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Application::title(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // A path or an address in the message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

/*
 * Shows the message in a modal box over the active window and returns once it is closed.
 */
#include "app/errorbox.h"

#include "window/application.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Application::title(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

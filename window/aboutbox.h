#pragma once
// The About dialog (form AboutBox): picture, product label, the version read from the
// program's own file, terms of use, and an envelope that opens a mail to the author.
// Built afresh for every opening: `TAboutBox box(owner); box.exec();`

#include "ui_aboutbox.h"

#include <QDialog>
#include <QString>

// The form's controls are members, named as in the form: ProductName, Version, pEmail, OKButton.
class TAboutBox : public QDialog, public Ui::AboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* owner);

    // Puts the version into the label "Version: ".
    void FormCreate();
    // The version of the running program's file, read anew at every call; "" without one.
    QString GetVersion();
    // Opens a new mail to the author with the version in the subject.
    void imgEmailClick();
    // Hover colour of the envelope's panel: yellow over it, sky blue over the bare panel.
    void pEmailMouseMove();
    void Panel1MouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A close button that the window manager adds anyway does what OK does.
    void closeEvent(QCloseEvent* event) override;
    // Minimised by the window manager, the dialog comes straight back.
    void changeEvent(QEvent* event) override;
    // Resized from outside (a window manager that ignores the fixed size, or none at all), the
    // dialog takes its own size back.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Tells the user that no mail program opened, and names the address.
    void mailNotOpened(const QString& subject);
    void applyLook();
    void loadPictures();
    void bindEvents();
};

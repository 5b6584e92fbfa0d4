#pragma once
// "Sockel ablesen": a socket already wired, clicked or typed in pin by pin, read back to its
// transmit and receive code and the channels that give it, as the command line's decode reads
// it. One of those channels goes into the main window with "Übernehmen".

#include "matrix/radio.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class SocketEntry;

// A channel read back, with the settings of the radio groups that compute its socket.
struct ReadChannel {
    RadioSettings radio;
    std::int64_t hz = 0;
};

class SocketReadDialog : public QDialog {
    Q_OBJECT

public:
    // The items of the window's groups Modus, ZF and Relais, in their order.
    struct Captions {
        QStringList modes;
        QStringList zfs;
        QStringList relais;
    };

    // Starts with the given Modus, ZF and Relais and the socket of startSymbols (sixteen
    // symbols, pin 28 first), every pin open when it is empty.
    SocketReadDialog(const RadioSettings& start, const std::string& startSymbols,
                     const Captions& captions, QWidget* parent);

    // The chosen channel into the window, then the dialog closes; nothing while none is chosen.
    void takeChannel();

    SocketEntry* socket = nullptr;
    QLineEdit* symbols = nullptr;     // the sixteen symbols, pins 28 to 13
    QLabel* symbolsProblem = nullptr; // what is wrong with the typed symbols; empty when nothing
    QComboBox* modus = nullptr;
    QComboBox* zf = nullptr;
    QComboBox* relais = nullptr;
    QPlainTextEdit* result = nullptr; // decode's lines, or the reason naming the pin
    QListWidget* channels = nullptr;  // the channels both codes fit, one to choose
    QLabel* channelsLabel = nullptr;
    QPushButton* takeButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    void channelTaken(const ReadChannel& channel);

private:
    void buildControls(const Captions& captions);
    void connectEvents();
    // The typed symbols into the socket, or the reason they cannot go there.
    void symbolsEdited(const QString& text);
    // The socket's symbols into the line edit, unless the edit holds them already.
    void socketChanged();
    // The complaint about the typed symbols; none when empty.
    void showProblem(const QString& problem);
    // Mode 1 (KF81) has the 10.7 MHz ZF, mode 2 (KF83) the 21.4 MHz one, as in the window.
    void modusChanged();
    // decode's text and the channels for the socket and settings as they stand.
    void readBack();
    void updateTakeButton();

    RadioSettings m_read; // the settings of the socket's last reading
    std::int32_t m_raster = 0;
};

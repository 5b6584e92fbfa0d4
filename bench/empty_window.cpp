// The yardstick of the start-up benchmark: an empty window of the given size with the same
// toolkit start and the same first-frame report as the program, and nothing of its own.
// With "label" it shows one line of text, and so pays what the toolkit spends on the first
// text of any window (font configuration, font database, the font file itself).
//   diodenmatrix-empty-window WIDTHxHEIGHT [label]

#include "bench/firstframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstring>

Q_COREAPP_STARTUP_FUNCTION(quitAfterFirstFrame)

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int width = 0;
    int height = 0;
    const bool label = argc == 3 && std::strcmp(argv[2], "label") == 0;
    if ((argc != 2 && !label) || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 ||
        width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT [label]\n", argv[0]);
        return 2;
    }
    QWidget window;
    window.resize(width, height);
    if (label) {
        window.setFont(QFont(QStringLiteral("Liberation Sans"), 8)); // the program's window font
        (new QLabel(QStringLiteral("Rechne"), &window))->move(8, 8);
    }
    window.show();
    return app.exec();
}

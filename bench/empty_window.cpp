// The yardstick of the start-up benchmark: an empty window of the given size with the same
// toolkit start and the same first-frame report as the program, and nothing of its own.
//   diodenmatrix-empty-window WIDTHxHEIGHT

#include "app/firstframe.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int width = 0;
    int height = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT\n", argv[0]);
        return 2;
    }
    QWidget window;
    window.resize(width, height);
    QuitAfterFirstFrameIfAsked(window);
    window.show();
    return app.exec();
}

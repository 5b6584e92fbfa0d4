// The window program as the start-up benchmark starts it: the program's own start, with the
// first-frame report installed from outside as the application object comes up.

#include "app/startup.h"
#include "bench/firstframe.h"

#include <QCoreApplication>

Q_COREAPP_STARTUP_FUNCTION(quitAfterFirstFrame)

int main(int argc, char** argv) {
    return RunDiodenmatrix(argc, argv);
}

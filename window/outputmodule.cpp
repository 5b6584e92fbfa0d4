// The entry of the output module, the one name it gives the program that loads it.
#include "window/windowoutput.h"

extern "C" __attribute__((visibility("default"))) WindowOutput* diodenmatrixWindowOutput() {
    return &linkedWindowOutput();
}

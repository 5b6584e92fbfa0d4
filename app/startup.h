#pragma once
// Start-up of the window program: the application object with its title and error handler,
// then the main window and the event loop.

inline constexpr const char* kApplicationTitle = "Bosch Diodenmatrix berechnen";

// The application-wide settings: title, error box and the style's frame pictures in the pixmap
// cache. RunDiodenmatrix() starts with it.
void SetUpApplication();

// Runs the program until its main window closes; returns the exit code.
int RunDiodenmatrix(int argc, char** argv);

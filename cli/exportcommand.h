#pragma once

#include <QStringList>

#include <memory>

class QCoreApplication;

// The application the export needs: widgets, on the offscreen platform, so that no display is
// needed and no window ever shows.
std::unique_ptr<QCoreApplication> makeExportApplication(int& argc, char** argv);

// diodenmatrix-cli export: the socket picture with its wiring for one channel, with legend and
// parts list, into an SVG, PDF or PNG file. arguments start with the program name; "export"
// is already gone. Needs the application of makeExportApplication.
int runExport(const QStringList& arguments);

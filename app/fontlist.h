#pragma once
// The desktop's font list, read beside the start-up. The first text of any Qt program on Linux
// waits for fontconfig to read its configuration and font cache (about 5 ms) and for Qt to list
// every face (about 1 ms); both are kept for the whole process. A thread reads the first while
// the application object connects to the display, and the second as soon as that object
// exists, while the window builds its controls: the window's first text then finds both done,
// or waits for the rest under Qt's own font lock. Elsewhere the class does nothing, and Qt
// reads its fonts at the first text as before.
//
//   FontListReader fonts;          // before the application object
//   QApplication app(argc, argv);
//   fonts.listFaces();
//   ...
//   fonts.finish();                // before the application object goes

#include <memory>

class FontListReader {
public:
    FontListReader();
    ~FontListReader(); // finish()
    FontListReader(const FontListReader&) = delete;
    FontListReader& operator=(const FontListReader&) = delete;

    // The application object exists: the thread may now list Qt's faces.
    void listFaces();
    // Waits for the thread. Without listFaces() before, it ends without touching Qt. Again a
    // no-op.
    void finish();

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};

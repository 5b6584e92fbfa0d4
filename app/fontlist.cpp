#include "app/fontlist.h"

#if defined(__linux__)

#include <QFontDatabase>
#include <QStringList>

#include <dlfcn.h>
#include <future>
#include <system_error>
#include <thread>

namespace {

// Qt's font list on Linux is fontconfig's, which Qt's GUI library loads; the program does not
// link it. A Qt without fontconfig has no FcInit, and then only Qt's own list is read early.
void readFontconfig() {
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
}

} // namespace

struct FontListReader::Thread {
    std::promise<bool> applicationReady;
    bool told = false;
    std::thread thread;
};

FontListReader::FontListReader() : m_thread(std::make_unique<Thread>()) {
    try {
        m_thread->thread = std::thread([ready = m_thread->applicationReady.get_future()]() mutable {
            readFontconfig();
            if (ready.get())
                QFontDatabase::families(); // thread-safe; lists every face once
        });
    } catch (const std::system_error&) {
        m_thread.reset(); // no thread to spare: Qt reads its fonts at the first text
    }
}

FontListReader::~FontListReader() {
    finish();
}

void FontListReader::listFaces() {
    if (!m_thread || m_thread->told)
        return;
    m_thread->told = true;
    m_thread->applicationReady.set_value(true);
}

void FontListReader::finish() {
    if (!m_thread)
        return;
    if (!m_thread->told) {
        m_thread->told = true;
        m_thread->applicationReady.set_value(false);
    }
    m_thread->thread.join();
    m_thread.reset();
}

#else

struct FontListReader::Thread {};

FontListReader::FontListReader() = default;
FontListReader::~FontListReader() = default;
void FontListReader::listFaces() {}
void FontListReader::finish() {}

#endif

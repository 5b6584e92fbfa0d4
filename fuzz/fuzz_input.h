#pragma once
// What the fuzz targets share: a reader that takes values from the fuzzer's bytes in order
// (zeros once they run out) and a check that stops with a message, which libFuzzer and the
// corpus replay both report as a failure.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", __FILE__, __LINE__,            \
                         #condition, std::string(what).c_str());                                   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t left() const { return m_size - m_pos; }

    // A value of T from the next sizeof(T) bytes, little-endian; missing bytes read as 0.
    template <typename T> T take() {
        unsigned char bytes[sizeof(T)] = {};
        const std::size_t n = left() < sizeof(T) ? left() : sizeof(T);
        std::memcpy(bytes, m_data + m_pos, n);
        m_pos += n;
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    std::string takeBytes(std::size_t count) {
        const std::size_t n = left() < count ? left() : count;
        std::string text(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return text;
    }

    std::string rest() { return takeBytes(left()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

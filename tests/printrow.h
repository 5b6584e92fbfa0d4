#pragma once
// For the PrintTo of a table test's row: a failing row shows as
//   {mode 0, 12k5, 612.5, modus 0, raster 0, khz 612, hz 5, ok true}
// with strings quoted and escaped, where GoogleTest would otherwise dump the row's bytes.
//   void PrintTo(const Row& r, std::ostream* os) { PrintRow(os, r.name)("modus", r.modus); }

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

class PrintRow {
public:
    PrintRow(std::ostream* os, std::string_view name) : m_os(os) { *m_os << '{' << name; }
    ~PrintRow() { *m_os << '}'; }
    PrintRow(const PrintRow&) = delete;
    PrintRow& operator=(const PrintRow&) = delete;

    template <typename T> PrintRow& operator()(std::string_view field, const T& value) {
        *m_os << ", " << field << ' ' << testing::PrintToString(value);
        return *this;
    }

private:
    std::ostream* m_os;
};

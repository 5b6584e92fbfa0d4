#pragma once
// The command line's CSV as records of strings, read back with the program's own CSV reader
// (plan/csv.h). Beyond what that reader takes, the writer's CR LF after every record is checked:
// a record ended by a bare LF, or a last one without its line end, fails the test.

#include "plan/csv.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> readCsv(const std::string& text) {
    std::vector<CsvRecord> records;
    CsvProblem problem;
    if (!readCsvRecords(QString::fromStdString(text), records, problem))
        ADD_FAILURE() << "line " << problem.line << ": " << problem.reason.toStdString();
    EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << "last record without CR LF";
    // Outside quotes (a doubled quote toggles twice) every line feed ends a record after a CR.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == '\n' && !quoted) {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a record ends without CR at " << i;
        }
    }
    std::vector<std::vector<std::string>> rows;
    for (const CsvRecord& record : records) {
        std::vector<std::string>& row = rows.emplace_back();
        for (const QString& field : record.fields)
            row.push_back(field.toStdString());
    }
    return rows;
}

#pragma once
// "Spalten der Kanalliste": for a table whose header names no frequency column, the first rows
// of the table and a choice for each column the book reads: the frequency the radio receives
// (needed), the transmit frequency or the shift, the name and the memory number (each
// optional). Nothing is guessed: the user picks, and the choice makes the book.

#include "lists/list.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class ColumnDialog : public QDialog {
    Q_OBJECT

public:
    // The table's first rows, the header (if any) first, as the list reader gives them.
    ColumnDialog(const QString& listPath, const QList<QStringList>& preview, QWidget* parent);

    // The columns as chosen; nothing while no frequency column is chosen, or both a transmit
    // and a shift column are.
    std::optional<lists::ColumnChoice> choice() const;

    QTableWidget* table = nullptr;
    QComboBox* frequency = nullptr;
    QComboBox* transmit = nullptr;
    QComboBox* shift = nullptr;
    QComboBox* name = nullptr;
    QComboBox* memory = nullptr;
    QLabel* problem = nullptr; // why "Kanalbuch machen" cannot be pressed yet
    QPushButton* ok = nullptr;

private:
    void update();
};

// The dialog over parent, modal; the choice, or nothing when cancelled.
std::optional<lists::ColumnChoice> askListColumns(QWidget* parent, const QString& listPath,
                                                  const QList<QStringList>& preview);

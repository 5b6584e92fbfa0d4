#pragma once
// What a screen reader says of a control: its name, then its description when it has one, as
// Orca and NVDA read them one after the other.

#include <QAccessibleInterface>
#include <QString>

inline QString heardOf(const QAccessibleInterface* control) {
    const QString name = control->text(QAccessible::Name);
    const QString description = control->text(QAccessible::Description);
    return description.isEmpty() ? name : name + QStringLiteral(", ") + description;
}

#pragma once
// Looks up a control of a window by its name and checks its kind: the control of that name
// when it is a T (or derived from one), otherwise nothing, also when the name exists with
// another kind.

#include <QObject>
#include <QString>

template <class T> T* FindComponent(const QObject& owner, const QString& name) {
    return qobject_cast<T*>(owner.findChild<QObject*>(name));
}

// A form file read the way a test wants it: every widget with its class, its parent, its place
// and its simple properties, so that a test can hold a running window against its form.
#pragma once

#include <QFile>
#include <QMap>
#include <QRect>
#include <QString>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

struct FormWidget {
    QString className;
    QString name;
    QString parent; // empty for the form's own top widget
    std::optional<QRect> geometry;
    QMap<QString, QString> properties; // name: the text of a string, number, enum or bool
};

// Every widget of the form in document order; empty when the file cannot be read or parsed.
inline std::vector<FormWidget> readForm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<FormWidget> found;
    std::vector<std::size_t> open; // the widgets around the reader's place
    QXmlStreamReader xml(&file);
    QString property;
    QMap<QString, int> rect;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto element = xml.name();
            if (element == u"widget") {
                FormWidget widget;
                widget.className = xml.attributes().value("class").toString();
                widget.name = xml.attributes().value("name").toString();
                if (!open.empty())
                    widget.parent = found[open.back()].name;
                open.push_back(found.size());
                found.push_back(widget);
            } else if (element == u"property" && !open.empty()) {
                property = xml.attributes().value("name").toString();
                rect.clear();
            } else if (!property.isEmpty() && !open.empty()) {
                if (element == u"x" || element == u"y" || element == u"width" ||
                    element == u"height")
                    rect[element.toString()] = xml.readElementText().toInt();
                else if (element == u"string" || element == u"number" || element == u"enum" ||
                         element == u"bool")
                    found[open.back()].properties[property] = xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"widget") {
                open.pop_back();
            } else if (xml.name() == u"property") {
                if (property == u"geometry" && rect.size() == 4)
                    found[open.back()].geometry =
                        QRect(rect["x"], rect["y"], rect["width"], rect["height"]);
                property.clear();
            }
        }
    }
    if (xml.hasError())
        return {};
    return found;
}

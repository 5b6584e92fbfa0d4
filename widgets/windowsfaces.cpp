#include "widgets/windowsfaces.h"

#include <QWidget>

QStringList windowsFacesFor(const QString& formFace) {
    // "MS Sans Serif" is a bitmap face; GDI scales its TrueType twin "Microsoft Sans Serif"
    // where the sizes call for it, and Tahoma stands in where neither exists (Wine).
    if (formFace == u"Liberation Sans" || formFace == u"Liberation Sans Narrow")
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                QStringLiteral("Tahoma"), formFace};
    // The code words stay in a fixed-width face, so TX and RX line up bit under bit.
    if (formFace == u"Liberation Mono")
        return {QStringLiteral("Courier New"), QStringLiteral("Consolas"), formFace};
    return {};
}

void useWindowsFaces([[maybe_unused]] QWidget* root) {
#ifdef _WIN32
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        const QStringList faces = windowsFacesFor(widget->font().family());
        if (faces.isEmpty())
            continue;
        QFont font = widget->font();
        font.setFamilies(faces);
        widget->setFont(font);
    }
#endif
}

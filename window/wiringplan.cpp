#include "window/wiringplan.h"

#include "plan/sheettexts.h"
#include "widgets/suggestedname.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace {

QString endingOfFilter(const QString& filter) {
    for (const PlanFileType& type : planFileTypes())
        if (type.filter == filter)
            return type.ending;
    return planFileTypes().constFirst().ending;
}

} // namespace

QList<PlanFileType> planFileTypes() {
    QList<PlanFileType> types{{QStringLiteral("PDF-Dokument (*.pdf)"), QStringLiteral(".pdf")}};
    if (sheet::kWritesSvg)
        types.append({QStringLiteral("SVG-Grafik (*.svg)"), QStringLiteral(".svg")});
    types.append({QStringLiteral("PNG-Bild (*.png)"), QStringLiteral(".png")});
    return types;
}

PlanTarget planTarget(const PlanFileChoice& choice) {
    // Without SVG (Windows), "plan.svg" is a name like any other and gets the type's ending.
    const std::optional<sheet::Format> format = sheet::formatOf(choice.path);
    if (format && (*format != sheet::Format::Svg || sheet::kWritesSvg))
        return {choice.path, *format};
    const QString path = choice.path + endingOfFilter(choice.filter);
    return {path, sheet::formatOf(path).value()};
}

QString suggestedPlanName(const WiringPlan& plan) {
    return sheet::sheetTexts(plan.input, plan.result).heading + planFileTypes().constFirst().ending;
}

PlanFileChoice askPlanFile(QWidget* parent, const QString& folder, const QString& name) {
    QFileDialog dialog(parent, QStringLiteral("Verdrahtungsplan speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const PlanFileType& type : planFileTypes())
        filters << type.filter;
    dialog.setNameFilters(filters);
    // Set after the toolkit has put in the folder it keeps for all its programs.
    dialog.setDirectory(folder);
    suggestFileName(dialog, name);
    // A name typed without ending gets the ending of the chosen type, before the dialog asks
    // whether to replace an existing file; a name with one of the types' endings takes the new
    // type's.
    dialog.setDefaultSuffix(endingOfFilter(filters.constFirst()).mid(1));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         const QString ending = endingOfFilter(filter);
                         dialog.setDefaultSuffix(ending.mid(1));
                         const QString name = QFileInfo(dialog.selectedFiles().value(0)).fileName();
                         if (sheet::formatOf(name))
                             suggestFileName(dialog, QFileInfo(name).completeBaseName() + ending);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

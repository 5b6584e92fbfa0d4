// A long random session on the main window: mode clicks, Hz steps up and down, typed and pasted
// Hz, kHz and MHz values (rubbish among them), the other radio groups, "Rechne", the check box
// and the About dialog opened and closed. After every action the window must be in a state the
// user may see: the Hz value within the radio type's range with its label, rgZF enabled exactly
// on the 2 m / 70 cm sets, MHz and kHz within their limits, kHz in at most three characters,
// and every field reading the number its text shows; after every "Rechne" the memo and the
// sixteen pins show what the computation gives for the controls (or the error box its message).
//
//   soak_test [SEED [ACTIONS]]   or DIODENMATRIX_SOAK_SEED / DIODENMATRIX_SOAK_ACTIONS
// A failure names the seed and the action, and lists the actions before it.

#include "app/startup.h"
#include "matrix/matrix.h"
#include "window/aboutbox.h"
#include "window/application.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>

namespace {

constexpr int kDefaultActions = 20000;
constexpr std::uint64_t kDefaultSeed = 20240607;
constexpr std::size_t kHistory = 12; // actions listed before a failure

// What a user types or pastes into a frequency field: numbers in and out of range, unfinished
// numbers and rubbish; a few numbers beyond 64 bits.
const char* const kTyped[] = {"0",    "5",    "9",   "10",  "25",  "50",  "75",   "76",   "99",
                              "100",  "145",  "500", "501", "612", "999", "1000", "-1",   "-",
                              "+3",   "1,5",  "2,5", "0,5", "1e3", "abc", "",     " ",    "7x",
                              "12,5", ",",    "1.5", "00",  "005", "438", "9999", "4,99", "-0",
                              "612e", "999,", "1e",  "2e-", "e5"};
const char* const kHuge[] = {"99999999999999999999", "-99999999999999999999",
                             "18446744073709551616"};

class Soak {
public:
    Soak(std::uint64_t seed, TForm1& form) : m_seed(seed), m_random(seed), m_form(form) {
        Application::setErrorSink([this](const QString& message) { m_errors << message; });
    }

    // How the calculations ended, to see that the session reaches all three.
    int computed = 0;
    int rasterErrors = 0;
    int errorBoxes = 0;
    int infos = 0;

    bool run(int actions) {
        for (m_action = 0; m_action < actions; ++m_action) {
            if (!step() || !checkState())
                return false;
        }
        return true;
    }

private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    void note(const QString& what) {
        m_history.push_back(QString("%1: %2").arg(m_action).arg(what));
        if (m_history.size() > kHistory)
            m_history.pop_front();
    }

    bool fail(const QString& why) {
        std::fprintf(stderr, "soak failed at action %d with seed %llu: %s\n", m_action,
                     static_cast<unsigned long long>(m_seed), qPrintable(why));
        for (const QString& line : m_history)
            std::fprintf(stderr, "  %s\n", qPrintable(line));
        std::fprintf(stderr, "again: soak_test %llu %d\n", static_cast<unsigned long long>(m_seed),
                     m_action + 1);
        return false;
    }

    void clickItem(RadioGroup* group, const char* name) {
        const int item = pick(group->count());
        note(QString("%1 item %2 clicked").arg(name).arg(item));
        QRadioButton* button = group->button(item);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Over the whole text or behind it, key by key or pasted at once.
    void type(SpinEdit* field, const char* name) {
        const int which = pick(std::size(kTyped) + std::size(kHuge));
        const QString text = QString::fromLatin1(
            which < int(std::size(kTyped)) ? kTyped[which] : kHuge[which - std::size(kTyped)]);
        const bool all = pick(4) != 0;
        const bool paste = pick(3) == 0;
        const bool enter = pick(2) == 0;
        note(QString("%1: %2 \"%3\"%4%5")
                 .arg(name, paste ? "pasted" : "typed", text, all ? "" : " behind the text",
                      enter ? " + Enter" : ""));
        field->setFocus();
        auto* editor = field->findChild<QLineEdit*>();
        if (all)
            editor->selectAll();
        else
            editor->end(false);
        if (paste) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            // A whole frequency ("999,") goes into the three fields, or its refusal into the
            // error box: the box names the pasted text.
            QCoreApplication::processEvents();
            m_errors.removeIf([&text](const QString& message) {
                return message.startsWith('\'' + text + '\'') ||
                       message.startsWith(text + " MHz lässt sich so nicht eintippen: ");
            });
        } else {
            QTest::keyClicks(field, text);
        }
        if (enter)
            QTest::keyClick(field, Qt::Key_Return);
    }

    // One action; false when it already found a fault.
    bool step() {
        const int roll = pick(1000);
        if (roll < 150) {
            const int before = m_form.rgModus->itemIndex();
            clickItem(m_form.rgModus, "rgModus");
            if (m_form.rgModus->itemIndex() != before && !checkModeSwitch())
                return false;
        } else if (roll < 400) {
            if (!stepHz(pick(2) == 0))
                return false;
        } else if (roll < 500) {
            type(m_form.hz, "hz");
        } else if (roll < 560) {
            type(m_form.khz, "khz");
        } else if (roll < 600) {
            type(m_form.mhz, "mhz");
        } else if (roll < 640) {
            clickItem(m_form.rgRaster, "rgRaster");
        } else if (roll < 670) {
            const int before = m_form.rgZF->itemIndex();
            clickItem(m_form.rgZF, "rgZF");
            if (!m_form.rgZF->isEnabled() && m_form.rgZF->itemIndex() != before)
                return fail("a click changed the disabled rgZF");
        } else if (roll < 700) {
            clickItem(m_form.rgRelais, "rgRelais");
        } else if (roll < 960) {
            return calculate();
        } else if (roll < 995) {
            note("cbDiodenAnzeigen clicked");
            QTest::mouseClick(m_form.cbDiodenAnzeigen, Qt::LeftButton, {},
                              QPoint(6, m_form.cbDiodenAnzeigen->height() / 2));
        } else {
            return info();
        }
        // Let the window paint what the action changed, as between two clicks of a user.
        QCoreApplication::processEvents();
        return true;
    }

    // Another radio type: the raster and ZF of its row selected, the Hz field cleared, the step
    // of the type.
    bool checkModeSwitch() {
        const int mode = m_form.rgModus->itemIndex();
        const int raster = mode == 0 ? kRasterSecond : kRasterFirst;
        const int zf = mode == 1 ? 1 : 0;
        const double step = mode == 0 ? 5 : 25;
        if (m_form.rgRaster->itemIndex() != raster || m_form.rgZF->itemIndex() != zf ||
            m_form.hz->asInteger() != 0 || m_form.hz->increment() != step)
            return fail(QString("mode %1: raster %2, ZF %3, Hz %4, step %5")
                            .arg(mode)
                            .arg(m_form.rgRaster->itemIndex())
                            .arg(m_form.rgZF->itemIndex())
                            .arg(m_form.hz->asInteger())
                            .arg(m_form.hz->increment()));
        return true;
    }

    // Up or Down in the Hz field: one step of the radio type, wrapping round at both ends.
    bool stepHz(bool up) {
        note(QString("hz: %1").arg(up ? "Up" : "Down"));
        const std::int64_t before = m_form.hz->asInteger();
        const bool plain = m_form.hz->text() == QString::number(before);
        const bool mode0 = m_form.rgModus->itemIndex() < 1;
        const std::int64_t upper = mode0 ? 5 : 75;
        std::int64_t expected = before + (up ? 1 : -1) * (mode0 ? 5 : 25);
        if (expected > upper)
            expected = 0;
        if (expected < 0)
            expected = upper;
        m_form.hz->setFocus();
        QTest::keyClick(m_form.hz, up ? Qt::Key_Up : Qt::Key_Down);
        // From a half-typed text ("-", "+") the step has no plain value to start from.
        if (plain && m_form.hz->asInteger() != expected)
            return fail(QString("Hz %1 stepped %2 gave %3, not %4")
                            .arg(before)
                            .arg(up ? "up" : "down")
                            .arg(m_form.hz->asInteger())
                            .arg(expected));
        return true;
    }

    TMatrixInput controls() const {
        TMatrixInput input;
        input.Modus = m_form.rgModus->itemIndex();
        input.Raster = m_form.rgRaster->itemIndex();
        input.ZF = m_form.rgZF->itemIndex();
        input.Relais = m_form.rgRelais->itemIndex();
        input.MhzText = m_form.mhz->text().toStdString();
        input.KhzValue = m_form.khz->value();
        input.HzValue = m_form.hz->value();
        input.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
        return input;
    }

    std::array<TColor, kCodePins> pinColours() const {
        const std::array<Shape*, kCodePins> pins{
            m_form.Panel1->p16, m_form.Panel1->p15, m_form.Panel1->p14, m_form.Panel1->p13,
            m_form.Panel1->p12, m_form.Panel1->p11, m_form.Panel1->p10, m_form.Panel1->p9,
            m_form.Panel1->p8,  m_form.Panel1->p7,  m_form.Panel1->p6,  m_form.Panel1->p5,
            m_form.Panel1->p4,  m_form.Panel1->p3,  m_form.Panel1->p2,  m_form.Panel1->p1};
        std::array<TColor, kCodePins> colours{};
        for (int k = 0; k < kCodePins; ++k)
            colours[k] = pins[k]->brushColor();
        return colours;
    }

    bool calculate() {
        const TMatrixInput input = controls();
        note(QString("Rechne: mode %1 raster %2 ZF %3 Relais %4, \"%5\" %6 %7")
                 .arg(input.Modus)
                 .arg(input.Raster)
                 .arg(input.ZF)
                 .arg(input.Relais)
                 .arg(QString::fromStdString(input.MhzText))
                 .arg(input.KhzValue)
                 .arg(input.HzValue));
        const auto coloursBefore = pinColours();
        m_errors.clear();
        QTest::mouseClick(m_form.Button1, Qt::LeftButton);

        TMatrixResult expected;
        try {
            expected = ComputeMatrix(input);
        } catch (const MatrixError& error) {
            const QString message = Application::errorText(QString::fromUtf8(error.what()));
            if (m_errors != QStringList{message})
                return fail("error box showed [" + m_errors.join(" | ") + "], not " + message);
            if (!m_form.Ergebnis->toPlainText().isEmpty() || m_form.lbFehler->isVisibleTo(&m_form))
                return fail("memo or error label not cleared after an error");
            if (pinColours() != coloursBefore)
                return fail("pin colours changed by a failed calculation");
            ++errorBoxes;
            return true;
        }
        if (!m_errors.isEmpty())
            return fail("unexpected error box: " + m_errors.join(" | "));
        const QString memo =
            QString::fromStdString(expected.ResultText).replace("\r\n", QStringLiteral("\n"));
        if (m_form.Ergebnis->toPlainText() != memo)
            return fail("memo \"" + m_form.Ergebnis->toPlainText() + "\", expected \"" + memo +
                        "\"");
        if (m_form.lbFehler->isVisibleTo(&m_form) != expected.RasterError)
            return fail("lbFehler does not show the raster error state");
        if (pinColours() != expected.PinColors)
            return fail("pin colours differ from the computation");
        ++(expected.RasterError ? rasterErrors : computed);
        return true;
    }

    // "Info": the modal About dialog, closed by a timer as soon as its event loop runs.
    bool info() {
        note("Info opened and closed");
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget())) {
                shown = box->isVisible();
                box->reject();
            }
        });
        QTest::mouseClick(m_form.btnInfo, Qt::LeftButton);
        if (!shown)
            return fail("the About dialog did not show");
        QCoreApplication::processEvents();
        if (!m_form.findChildren<TAboutBox*>().isEmpty())
            return fail("the About dialog outlived its closing");
        ++infos;
        return true;
    }

    // The number a field's text shows to the eye: its digits up to a point, exponent letter or
    // sign still waiting for more; 0 where it shows no digit.
    static double shownNumber(QString text) {
        static const QRegularExpression open(QStringLiteral("([eE][+-]?|,)$"));
        text.remove(open);
        if (!text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            return 0;
        bool ok = false;
        const double number = QLocale(QLocale::German).toDouble(text, &ok);
        return ok ? number : std::nan("");
    }

    bool checkState() {
        const bool mode0 = m_form.rgModus->itemIndex() < 1;
        const std::int64_t hz = m_form.hz->asInteger();
        const std::int64_t upper = mode0 ? 5 : 75;
        if (hz < 0 || hz > upper)
            return fail(QString("Hz value %1 outside 0..%2").arg(hz).arg(upper));
        const QString label = hz > 9 ? "0" : "00";
        if (m_form.lbHzReststellen->text() != label)
            return fail(
                QString("Hz %1 with the label \"%2\"").arg(hz).arg(m_form.lbHzReststellen->text()));
        if (m_form.rgZF->isEnabled() != mode0)
            return fail(QString("rgZF %1 in mode %2")
                            .arg(m_form.rgZF->isEnabled() ? "enabled" : "disabled")
                            .arg(m_form.rgModus->itemIndex()));
        const double mhz = m_form.mhz->value();
        const double khz = m_form.khz->value();
        if (mhz < 0 || mhz > 500 || khz < 0 || khz > 999)
            return fail(QString("MHz %1 or kHz %2 beyond the limits").arg(mhz).arg(khz));
        if (m_form.khz->text().size() > 3)
            return fail("kHz field shows \"" + m_form.khz->text() + "\", more than 3 characters");
        for (SpinEdit* field : {m_form.mhz, m_form.khz, m_form.hz})
            if (const auto shown = shownNumber(field->text()); shown != field->value())
                return fail(QString("the field shows \"%1\" but reads %2")
                                .arg(field->text())
                                .arg(field->value()));
        if (!m_errors.isEmpty())
            return fail("an error box outside a calculation: " + m_errors.join(" | "));
        return true;
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    TForm1& m_form;
    int m_action = 0;
    QStringList m_errors;
    std::deque<QString> m_history;
};

std::uint64_t number(const char* text, std::uint64_t fallback) {
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication();
    const std::uint64_t seed =
        number(argc > 1 ? argv[1] : std::getenv("DIODENMATRIX_SOAK_SEED"), kDefaultSeed);
    const int actions = static_cast<int>(
        number(argc > 2 ? argv[2] : std::getenv("DIODENMATRIX_SOAK_ACTIONS"), kDefaultActions));

    TForm1 form;
    Form1 = &form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    Soak soak(seed, form);
    const bool passed = soak.run(actions);
    std::printf("%s: %d actions with seed %llu in %.1f s; calculations: %d computed, %d raster "
                "errors, %d error boxes; About dialog %d times\n",
                passed ? "passed" : "FAILED", actions, static_cast<unsigned long long>(seed),
                clock.elapsed() / 1000.0, soak.computed, soak.rasterErrors, soak.errorBoxes,
                soak.infos);
    Form1 = nullptr;
    return passed ? 0 : 1;
}

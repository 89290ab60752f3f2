/*
 * Waits out the clear-button fades of line edits below a widget, then frees the finished fades.
 */
#include "common/clear_button_fades.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "common/test_main.h"

namespace corvane_test {

bool end_clear_button_fades(const QWidget *widget)
{
    for (const QLineEdit *edit : widget->findChildren<QLineEdit *>()) {
        if (!edit->isClearButtonEnabled())
            continue;
        // The fade ends at opacity 1 when the edit holds text and at 0 when it is empty. The first
        // button that misses wait_limit_ms makes the function return false at once.
        const qreal faded = edit->text().isEmpty() ? 0.0 : 1.0;
        for (const QToolButton *button : edit->findChildren<QToolButton *>()) {
            if (!QTest::qWaitFor([&] { return button->property("opacity").toReal() == faded; }, wait_limit_ms))
                return false;
        }
    }
    // The fade deletes itself later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

} // namespace corvane_test

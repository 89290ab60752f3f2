/*
 * Shrinks a dialog and its children by the shared fraction, and puts them back at 0.0.
 * scale_children walks the child tree once and records, by object name, the font and size limits
 * of each widget of a listed kind, plus the dialog's geometry, font and button box height.
 * apply_scale then computes every size again from that record and looks each widget up by name, so
 * a widget recorded under a name it no longer has is skipped. current_class and current_origin are
 * scratch members that the walk and the application overwrite at each step.
 */
#include "app/dialog_layout_control.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPixmap>

// Shared by every dialog; 0.0 means unscaled, and both scale_pixmap and scale_children check it
// before scaling.
double dialog_layout_control::scale_factor = 0.0;
std::optional<QLocale> dialog_layout_control::interface_locale;

namespace {

constexpr int unscaled_indicator = 15;

int truncated(double value)
{
    // The cast truncates toward zero, so every scaled size rounds down for positive values.
    return static_cast<int>(value);
}

} // namespace

dialog_layout_control::dialog_layout_control(QWidget *parent)
    : QDialog(parent)
{
    // Matched exactly against the run-time class name, so a subclass with its own meta-object is
    // not recorded through this list.
    scaled_types << QStringLiteral("QRadioButton") << QStringLiteral("QCheckBox") << QStringLiteral("QLineEdit")
                 << QStringLiteral("QSpinBox") << QStringLiteral("QPushButton") << QStringLiteral("QTableWidget")
                 << QStringLiteral("QComboBox") << QStringLiteral("QLabel") << QStringLiteral("QDateEdit")
                 << QStringLiteral("QSlider");
}

dialog_layout_control::~dialog_layout_control() = default;

void dialog_layout_control::set_scale_factor(double fraction)
{
    scale_factor = fraction;
}

int dialog_layout_control::scale_value(int v)
{
    return scale_value(v, scale_factor);
}

int dialog_layout_control::scale_value(int v, double fraction)
{
    // For example 600 at 0.2 is 600 - 120 = 480, and 15 at 0.3 is 10.5, giving 10.
    return truncated(v - fraction * v);
}

void dialog_layout_control::scale_pixmap(QPixmap &pixmap)
{
    if (scale_factor == 0.0 || pixmap.isNull())
        return;
    // Both target sizes shrink by the same fraction, so KeepAspectRatio changes the result only by
    // rounding.
    pixmap = pixmap.scaled(scale_value(pixmap.width()), scale_value(pixmap.height()), Qt::KeepAspectRatio,
                           Qt::FastTransformation);
}

int dialog_layout_control::scale_point_size(int point_size)
{
    // The added 1 keeps a small font from shrinking as far as other sizes: 9 points at 0.2 is 7.2,
    // truncated to 7, plus 1 gives 8.
    return truncated(point_size - scale_factor * point_size) + 1;
}

int dialog_layout_control::indicator_size()
{
    return truncated(unscaled_indicator - scale_factor * unscaled_indicator);
}

QFont dialog_layout_control::scaled_font(const QFont &origin)
{
    QFont font = origin;
    // A font given in pixels has no point size to scale; it keeps its size.
    if (origin.pointSize() > 0)
        font.setPointSize(scale_point_size(origin.pointSize()));
    return font;
}

void dialog_layout_control::record_widget(const QString &object_name)
{
    // An empty name would match any widget of the dialog.
    if (object_name.isEmpty())
        return;
    // findChild searches all descendants and returns the first match, so two widgets with one name
    // are recorded as one entry; insert replaces an earlier entry of the same name.
    const QWidget *widget = findChild<QWidget *>(object_name);
    if (!widget)
        return;
    current_origin.font = widget->font();
    current_origin.minimum_size = widget->minimumSize();
    current_origin.maximum_size = widget->maximumSize();
    origin_widgets.insert(object_name, current_origin);
}

void dialog_layout_control::record_if_scaled_type(const QObject *child)
{
    current_class = QString::fromLatin1(child->metaObject()->className());
    if (scaled_types.contains(current_class))
        record_widget(child->objectName());
}

// The children of a group box or stacked widget: scalable widgets directly
// inside, and one level further inside plain containers (the stack's pages),
// where a group box is entered once more.
void dialog_layout_control::record_children_of(const QObject *container, bool enter_pages)
{
    const QObjectList children = container->children();
    for (const QObject *child : children) {
        current_class = QString::fromLatin1(child->metaObject()->className());
        // Only plain container pages are entered; any other child of a group box or stack is
        // recorded just when its own class is in the list.
        if (enter_pages && current_class.startsWith(QLatin1String("QWidget"))) {
            const QObjectList page_children = child->children();
            for (const QObject *page_child : page_children) {
                current_class = QString::fromLatin1(page_child->metaObject()->className());
                if (current_class.startsWith(QLatin1String("QGroupBox"))) {
                    record_widget(page_child->objectName());
                    // Passing false means a group box inside this one is not entered again, so its
                    // children stay unrecorded.
                    record_children_of(page_child, false);
                } else {
                    record_if_scaled_type(page_child);
                }
            }
        } else {
            record_if_scaled_type(child);
        }
    }
}

void dialog_layout_control::set_interface_locale(const QLocale &locale)
{
    interface_locale = locale;
}

// A date field's locale gives its month names (in its calendar too), but
// its form comes from the default locale when it is made, and stays: the
// form is set anew with the locale.
void dialog_layout_control::apply_interface_locale()
{
    // Until set_interface_locale has run, date fields keep the locale and form they were made
    // with.
    if (!interface_locale)
        return;
    const auto fields = findChildren<QDateEdit *>();
    for (QDateEdit *field : fields) {
        field->setLocale(*interface_locale);
        field->setDisplayFormat(interface_locale->dateFormat(QLocale::ShortFormat));
    }
}

void dialog_layout_control::changeEvent(QEvent *event)
{
    // The locale is applied before the base class handles the event, so the new form is in place
    // for the retranslated dialog.
    if (event->type() == QEvent::LanguageChange)
        apply_interface_locale();
    QDialog::changeEvent(event);
}

void dialog_layout_control::scale_children()
{
    // Clearing the record means a second call records whatever sizes are current at that time,
    // scaled ones included.
    apply_interface_locale();
    origin_font = font();
    origin_widgets.clear();

    const QObjectList children = this->children();
    for (const QObject *child : children) {
        current_class = QString::fromLatin1(child->metaObject()->className());
        if (current_class.startsWith(QLatin1String("QGroupBox"))
            || current_class.startsWith(QLatin1String("QStackedWidget"))) {
            record_widget(child->objectName());
            record_children_of(child, true);
        } else if (current_class.startsWith(QLatin1String("QDialogButtonBox"))) {
            // Only the box's height at recording time is kept; scale_button_box later finds the
            // box again by name.
            if (const QWidget *box = findChild<QWidget *>(child->objectName()))
                button_box_height = box->height();
            button_box_name = child->objectName();
        } else {
            record_if_scaled_type(child);
        }
    }

    // Recorded after the walk, so a 0.0 application gives back the fixed size that the dialog had
    // at this point.
    origin_geometry = geometry();
    // At 0.0 nothing is applied here, and the form's own sizes stay as they were.
    if (scale_factor != 0.0)
        apply_scale();
}

// The kinds whose minimum and maximum sizes follow the fraction.
bool dialog_layout_control::has_size_limits(const QString &class_name)
{
    // Matched by prefix, unlike the exact list in the constructor.
    static const char *const limited[] = {"QComboBox", "QSpinBox", "QPushButton", "QDateEdit",
                                          "QLineEdit", "QSlider",  "QLabel"};
    for (const char *name : limited)
        if (class_name.startsWith(QLatin1String(name)))
            return true;
    return false;
}

void dialog_layout_control::apply_scale()
{
    const bool restore = scale_factor == 0.0;
    if (restore) {
        // Every path through here fixes the dialog's size, so after the first application the
        // dialog cannot be resized by the user.
        setFixedSize(origin_geometry.width(), origin_geometry.height());
        setFont(origin_font);
    } else {
        setFixedSize(scale_value(origin_geometry.width()), scale_value(origin_geometry.height()));
        setFont(scaled_font(origin_font));
    }

    for (auto it = origin_widgets.cbegin(); it != origin_widgets.cend(); ++it) {
        current_origin = it.value();
        QWidget *widget = findChild<QWidget *>(it.key());
        if (!widget)
            continue;
        // Scaled values always come from the recorded font, so applying 0.2 after 0.3 gives the
        // 0.2 sizes and not 0.3 and 0.2 combined.
        widget->setFont(restore ? current_origin.font : scaled_font(current_origin.font));

        current_class = QString::fromLatin1(widget->metaObject()->className());
        const bool radio = current_class.startsWith(QLatin1String("QRadioButton"));
        if (radio || current_class.startsWith(QLatin1String("QCheckBox"))) {
            if (restore) {
                // This sets an empty style sheet, which replaces any style sheet the widget had
                // before, not only the indicator rule.
                widget->setStyleSheet(QString());
            } else {
                indicator_style = QStringLiteral("%1::indicator { width: %2px; height: %2px;}")
                                      .arg(radio ? QLatin1String("QRadioButton") : QLatin1String("QCheckBox"))
                                      .arg(indicator_size());
                widget->setStyleSheet(indicator_style);
            }
        } else if (has_size_limits(current_class)) {
            if (restore) {
                widget->setMinimumSize(current_origin.minimum_size);
                widget->setMaximumSize(current_origin.maximum_size);
            } else {
                widget->setMinimumSize(scale_value(current_origin.minimum_size.width()),
                                       scale_value(current_origin.minimum_size.height()));
                // An unbounded maximum stays very large: 16777215 at 0.2 gives 13421772.
                widget->setMaximumSize(scale_value(current_origin.maximum_size.width()),
                                       scale_value(current_origin.maximum_size.height()));
            }
        }
    }

    // Back at 0.0 the button box keeps the height of the last scaled application.
    if (!restore)
        scale_button_box(scale_factor);
}

void dialog_layout_control::scale_button_box(double fraction)
{
    // Without a recorded button box name, nothing is scaled.
    if (button_box_name.isEmpty())
        return;
    if (auto *box = findChild<QDialogButtonBox *>(button_box_name)) {
        // For example, a recorded height of 30 at 0.3 gives 21, which caps the box and each of its
        // buttons.
        const int height = scale_value(button_box_height, fraction);
        box->setMaximumHeight(height);
        const auto buttons = box->buttons();
        for (QAbstractButton *button : buttons)
            button->setMaximumHeight(height);
    }
}

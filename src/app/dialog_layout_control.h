#ifndef DIALOG_LAYOUT_CONTROL_H
#define DIALOG_LAYOUT_CONTROL_H

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QPixmap;

// Base of the scalable dialogs. On small screens every dialog is drawn
// smaller by one process-wide fraction f (0.0, 0.1, 0.2 or 0.3): its fixed
// size, its font and the fonts, minimum and maximum sizes and check
// indicators of its children. The unscaled state is recorded once, at the end
// of the derived constructor (scale_children); every application computes
// afresh from that record, so applying a fraction twice equals applying it
// once, and 0.0 brings the recorded state back. Positions are left to the
// form's layouts.
//
// No Q_OBJECT on purpose: derived dialogs carry their own meta-object, and the
// recording walk matches their children by run-time class name.
class dialog_layout_control : public QDialog
{
public:
    explicit dialog_layout_control(QWidget *parent);
    ~dialog_layout_control() override;

    // Stores the fraction for all dialogs; applies nothing by itself.
    static void set_scale_factor(double fraction);
    // v - f*v, truncated toward zero, with the stored fraction or a given one.
    static int scale_value(int v);
    static int scale_value(int v, double fraction);
    // Shrinks the pixmap by the fraction, keeping its aspect ratio; unchanged at 0.0.
    static void scale_pixmap(QPixmap &pixmap);

    void record_widget(const QString &object_name);
    // Call once, as the last step of the derived constructor, after the form
    // has set every font and size: records, then applies a non-zero fraction
    // (and the interface locale).
    void scale_children();
    // Applies the current fraction to the dialog and every recorded child.
    void apply_scale();
    // The button box's height at a fraction, as its last scaled application
    // leaves it (applying 0.0 keeps it).
    void scale_button_box(double fraction);

    static double scale_factor;

    // The locale of the interface language, for the dates the dialogs show:
    // a date field takes its form from the default locale, which stays the
    // system's (the year files are written in its month names). Every dialog
    // takes it when it is made and again when the language changes; until
    // the language is first applied they keep the default.
    static void set_interface_locale(const QLocale &locale);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct widget_origin
    {
        QFont font;
        QSize minimum_size;
        QSize maximum_size;
    };

    static int scale_point_size(int point_size);
    static int indicator_size();
    static QFont scaled_font(const QFont &origin);
    void apply_interface_locale();
    void record_children_of(const QObject *container, bool enter_pages);
    void record_if_scaled_type(const QObject *child);
    static bool has_size_limits(const QString &class_name);

    static std::optional<QLocale> interface_locale;

    QString current_class;
    QString indicator_style;
    QStringList scaled_types;
    widget_origin current_origin;
    QHash<QString, widget_origin> origin_widgets;
    int button_box_height = 0;
    QString button_box_name;
    QFont origin_font;
    QRect origin_geometry;
};

#endif // DIALOG_LAYOUT_CONTROL_H

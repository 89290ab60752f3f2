/*
 * Fills the number list for one announcement family, then on OK turns the chosen row into a jeton
 * key made of the family prefix and a two-digit number and emits it for the current player.
 * set_place_mode has to come before set_jeton_type, because the title is chosen from the action
 * set at that moment.
 */
#include "mainwindow/dialog_select_number.h"

#include <QEvent>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/players_control.h"

namespace {

// The row index stands for 00 because its text "00" would parse to 0; the row exists only when 00
// was appended after 0 to 36.
constexpr int double_zero_row = 37;   // "00" follows "36" on the American table

// The key prefix of an announcement family; empty for any other type.
QString family_prefix(jetons::ext_jeton_names type)
{
    switch (type) {
    case jetons::FI00:
        return QStringLiteral("FI");
    case jetons::EN00:
        return QStringLiteral("EN");
    case jetons::ZN00:
        return QStringLiteral("ZN");
    case jetons::DN00:
        return QStringLiteral("DN");
    default:
        return QString();
    }
}

} // namespace

Dialog_Select_Number::Dialog_Select_Number(QWidget *parent)
    : dialog_layout_control(parent)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The shared instances are fetched once here and kept for every later opening of the dialog.
    jeton_vocabulary = Singleton<jetons>::instance();
    players = Singleton<players_control>::instance();
    settings = Singleton<setting>::instance();

    scale_children();
}

Dialog_Select_Number::~Dialog_Select_Number() = default;

void Dialog_Select_Number::set_place_mode(bool place)
{
    action = place ? general_setting::SET_JETON : general_setting::REMOVE_JETON;
}

void Dialog_Select_Number::set_jeton_type(jetons::ext_jeton_names type)
{
    jeton_type = type;
    // Cleared before the type check, so an unknown type leaves an empty list while the early
    // return keeps the old title.
    ui.CB_select_number->clear();

    const bool place = action == general_setting::SET_JETON;
    int last_number = 36;
    switch (type) {
    case jetons::FI00:
        setWindowTitle(place ? tr("Finale setzen") : tr("Finale löschen"));
        // Finals run 0 to 9, ten rows; the neighbour families list 0 to 36.
        last_number = 9;
        break;
    case jetons::EN00:
        setWindowTitle(place ? tr("Einen Nachbar setzen") : tr("Einen Nachbar löschen"));
        break;
    case jetons::ZN00:
        setWindowTitle(place ? tr("Zwei Nachbarn setzen") : tr("Zwei Nachbarn löschen"));
        break;
    case jetons::DN00:
        setWindowTitle(place ? tr("Drei Nachbarn setzen") : tr("Drei Nachbarn löschen"));
        break;
    default:
        return;
    }

    for (int number = 0; number <= last_number; ++number)
        ui.CB_select_number->addItem(QString::number(number));
    // 00 is offered only for neighbours on table form 1, the American table.
    if (type != jetons::FI00 && settings->get_table_form() == 1)
        ui.CB_select_number->addItem(QStringLiteral("00"));
}

void Dialog_Select_Number::on_buttonBox_accepted()
{
    const QString prefix = family_prefix(jeton_type);
    // An unknown family emits nothing.
    if (prefix.isEmpty())
        return;

    const int row = ui.CB_select_number->currentIndex();
    // Example: row 5 with text "5" gives number 5 and a key like EN05; row 37 gives 37, so the key
    // reads like ZN37.
    const int number = row == double_zero_row ? double_zero_row : ui.CB_select_number->currentText().toInt();
    const QString key = prefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    // Each OK sends a count of 1 for the current player.
    emit special_combo_set_by_type(action, jeton_vocabulary->ext_jeton_name_from_key(key),
                                   players->get_current_player(), 1);
}

void Dialog_Select_Number::modify_window_based_on_scale()
{
    apply_scale();
}

void Dialog_Select_Number::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // A family title set by set_jeton_type is replaced by this generic one on a language
        // change.
        setWindowTitle(tr("Auswahl"));
        ui.label->setText(tr("Roulettezahl"));
    }
    dialog_layout_control::changeEvent(event);
}

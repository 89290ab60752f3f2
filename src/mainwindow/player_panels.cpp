/*
 * Paints and fills the two player panels of the table. Each panel loads its board picture at the
 * table scale, paints the translated headers and captions into a copy of its own, and lays QLabel
 * cells over the board, and the status panel also lays one status_button per player. paintEvent
 * then only copies the board. Each label's board_cell_painter child is handed the finished board
 * whenever it is drawn anew. The status panel shows all four players at once, fed value by value,
 * while the statistic panel keeps a record per player and shows only the current one's.
 */
#include "mainwindow/player_panels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "app/singleton.h"
#include "game/players_control.h"
#include "game/table_geometry.h"
#include "mainwindow/picture_painting.h"
#include "mainwindow/scaled_table_picture.h"
#include "mainwindow/status_button.h"
#include "mainwindow/text_painting.h"

namespace player_panel_layout {

const char *const caption_fit_text = "0000000100000";
const char *const value_fit_text = "88888888";
const char *const status_picture = ":/table/grafik/playertable/Play9tab.png";

// The number in the name counts from 1, so player 0 gets the picture ending in P1.png.
QString statistic_picture(int player)
{
    return QStringLiteral(":/table/grafik/playertable/Play2tab_stat-P%1.png").arg(player + 1);
}

} // namespace player_panel_layout

namespace {

using namespace player_panel_layout;

// QT_TRANSLATE_NOOP only marks these for extraction; they are translated where they are drawn,
// through translated() in the same "player_panels" context.
const char *const player_headers[general_player::player_count] = {
    QT_TRANSLATE_NOOP("player_panels", "Spieler 1"), QT_TRANSLATE_NOOP("player_panels", "Spieler 2"),
    QT_TRANSLATE_NOOP("player_panels", "Spieler 3"), QT_TRANSLATE_NOOP("player_panels", "Spieler 4")};
const char *const status_captions[3] = {QT_TRANSLATE_NOOP("player_panels", "Status"),
                                        QT_TRANSLATE_NOOP("player_panels", "Guthaben"),
                                        QT_TRANSLATE_NOOP("player_panels", "Gesetzt")};
// The first inner array fills the left column of the statistic board from top to bottom, the
// second the right column.
const char *const statistic_captions[2][3] = {
    {QT_TRANSLATE_NOOP("player_panels", "Startkapital"), QT_TRANSLATE_NOOP("player_panels", "Zuletzt gesetzt"),
     QT_TRANSLATE_NOOP("player_panels", "Gewinn bisher")},
    {QT_TRANSLATE_NOOP("player_panels", "Coups"), QT_TRANSLATE_NOOP("player_panels", "Gewinn-Coups"),
     QT_TRANSLATE_NOOP("player_panels", "Verlust-Coups")}};

QString translated(const char *text)
{
    return QCoreApplication::translate("player_panels", text);
}

// The largest point size from 20 down at which the text fits the width, 1
// when none does. The text widens with the size: the width at 20 points
// tells about where the answer lies, and the search starts there, since
// every size tried loads a font of its own.
QFont fit_font(const QString &text, int width, int weight)
{
    constexpr int largest = 20;
    QFont font;
    font.setPointSize(largest);
    font.setWeight(weight);
    const auto fits = [&font, &text, width](int size) {
        font.setPointSize(size);
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    };
    const int widest = QFontMetrics(font).horizontalAdvance(text);
    if (widest <= width)
        return font;
    // The guess scales 20 points by width/widest: text 200 pixels wide at 20 points in a width of
    // 150 starts at 15. The bound keeps it within 1 to 19; a widest of 0 only gets here with a
    // negative width, and goes to 1.
    int size = widest > 0 ? qBound(1, int(double(largest) * width / widest), largest - 1) : 1;
    // If the guess fits, sizes are tried upward until the next one no longer fits, stopping at 19
    // since 20 was already ruled out.
    if (fits(size)) {
        while (size < largest - 1 && fits(size + 1))
            ++size;
    } else {
        while (size > 1 && !fits(size - 1))
            --size;
        if (size > 1)
            --size;
    }
    // The last probe may have left another size in font, so the chosen one is set again.
    font.setPointSize(size);
    return font;
}

// The board picture at the panel's scale, a copy of its own: the texts go
// on top of it.
QPixmap load_board(const QString &resource, double f)
{
    QPixmap board = scaled_table_picture(resource, f);
    // scaled_table_picture hands out the pixmap it keeps in QPixmapCache; detaching keeps the
    // texts painted on the board out of the copy other callers get.
    board.detach();
    return board;
}

// The labels on a board that was drawn anew look at it again.
template <std::size_t count>
void look_at_board(const QPixmap &board, QLabel *const (&labels)[count])
{
    // Converted once for all labels rather than once per label.
    const QImage image = board.toImage();
    for (QLabel *label : labels) {
        // Only a direct child counts; a label without a board_cell_painter is skipped.
        if (auto *cell = label->findChild<board_cell_painter *>(QString(), Qt::FindDirectChildrenOnly))
            cell->look_at_board(image);
    }
}

// x and y are unscaled layout values, y being the baseline as QPainter::drawText with a point
// takes it; both are scaled by f here.
void draw_text(QPainter &painter, const QFont &font, int x, int y, const QString &text, double f)
{
    painter.setFont(font);
    painter.drawText(QPoint(table_geometry::scaled(x, f), table_geometry::scaled(y, f)), text);
}

// The geometry arrives already scaled; the label is owned by parent.
QLabel *make_value_label(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    use_kept_text_layouts(label);
    return label;
}

} // namespace

// ---- player_status_widget ---------------------------------------------------

player_status_widget::player_status_widget(QWidget *parent, double scale)
    : QWidget(parent)
    , m_scale(scale)
    , m_players(Singleton<players_control>::instance())
{
    m_background = load_board(QLatin1String(status_picture), m_scale);
    {
        // The painter lives in its own block so that painting has ended before the labels look at
        // the board below.
        QPainter painter(&m_background);
        // One header font, fitted to the fourth player's header, serves all four headers.
        const QFont header_font = fitted_font(translated(player_headers[3]), scaled(header_fit_width), header_weight);
        const QFont caption_font =
            fitted_font(QLatin1String(caption_fit_text), scaled(caption_fit_width), caption_weight);
        for (int p = 0; p < general_player::player_count; ++p)
            draw_text(painter, header_font, status_header_x[p], header_baseline_y, translated(player_headers[p]),
                      m_scale);
        for (int row = 0; row < 3; ++row)
            draw_text(painter, caption_font, caption_x, caption_baseline_y[row], translated(status_captions[row]),
                      m_scale);
    }

    // Cell row 0 holds the button, row 1 the credit, row 2 the stake: player 2's credit lies at
    // QRect(332, 88, 100, 30) before scaling.
    for (int p = 0; p < general_player::player_count; ++p) {
        m_buttons[p] = new status_button(this);
        m_buttons[p]->setObjectName(QStringLiteral("PB_status_%1").arg(p + 1));
        m_buttons[p]->setFlat(true);
        m_buttons[p]->setGeometry(scaled(status_cell(p, 0)));
        m_credit_labels[p] = make_value_label(this, QStringLiteral("LB_credit_%1").arg(p + 1), scaled(status_cell(p, 1)));
        m_seeded_labels[p] = make_value_label(this, QStringLiteral("LB_seeded_%1").arg(p + 1), scaled(status_cell(p, 2)));
        // The painter is made a child of its label, where look_at_board finds it.
        new board_cell_painter(m_credit_labels[p]);
        new board_cell_painter(m_seeded_labels[p]);
    }
    apply_fonts();
    look_at_board(m_background, m_credit_labels);
    look_at_board(m_background, m_seeded_labels);
}

QFont player_status_widget::fitted_font(const QString &text, int width, int weight)
{
    return fit_font(text, width, weight);
}

int player_status_widget::scaled(int v) const
{
    return table_geometry::scaled(v, m_scale);
}

// Each of x, y, width and height is scaled on its own with the panel's factor.
QRect player_status_widget::scaled(const QRect &r) const
{
    return QRect(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
}

void player_status_widget::apply_fonts()
{
    // Buttons and value labels share one sample text and width and differ only in weight; each
    // font is fitted once and set on all four players.
    const QFont button_font = fitted_font(QLatin1String(value_fit_text), scaled(value_fit_width), button_weight);
    const QFont label_font = fitted_font(QLatin1String(value_fit_text), scaled(value_fit_width), value_weight);
    for (int p = 0; p < general_player::player_count; ++p) {
        m_buttons[p]->setFont(button_font);
        m_credit_labels[p]->setFont(label_font);
        m_seeded_labels[p]->setFont(label_font);
    }
}

// Qt::UniqueConnection in connect_status_button keeps a second call from connecting the signals
// twice, so this may be called again.
void player_status_widget::connect_status_buttons()
{
    for (int p = 0; p < general_player::player_count; ++p)
        connect_status_button(p);
}

// The button's signals are forwarded straight to the panel's signals of the same names; its
// starting state is read from players_control.
void player_status_widget::connect_status_button(int player)
{
    status_button *button = m_buttons[player];
    const auto name = general_player::player_names(player);
    button->set_player(name);
    connect(button, &status_button::count_finished, this, &player_status_widget::count_finished,
            Qt::UniqueConnection);
    connect(button, &status_button::addCredit_to_player, this, &player_status_widget::addCredit_to_player,
            Qt::UniqueConnection);
    connect(button, &status_button::checkStatusReplay, this, &player_status_widget::checkStatusReplay,
            Qt::UniqueConnection);
    button->set_status(m_players->get_player_state(name));
}

void player_status_widget::set_player_credit(general_player::player_names player, qint64 credit)
{
    // The player indexes the arrays directly, so only a value passing general_player::is_player
    // may reach them.
    if (general_player::is_player(player))
        m_credit_labels[player]->setText(QString::number(credit));
}

void player_status_widget::set_player_seeded(general_player::player_names player, qint64 seeded)
{
    if (general_player::is_player(player))
        m_seeded_labels[player]->setText(QString::number(seeded));
}

void player_status_widget::set_player_status(general_player::player_names player, int state)
{
    if (general_player::is_player(player))
        m_buttons[player]->set_status(state);
}

void player_status_widget::set_player_status_values(general_player::player_names player, qint64 payout)
{
    if (general_player::is_player(player))
        m_buttons[player]->set_status_values(payout);
}

void player_status_widget::reset_status_buttons()
{
    // Brings back each button's state display without changing its stored state.
    for (status_button *button : m_buttons)
        button->set_status_style();
}

void player_status_widget::stop_animations()
{
    for (status_button *button : m_buttons)
        button->stop_animation();
}

void player_status_widget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the region asked for is copied from the board.
    draw_picture_in_region(painter, event->region(), m_background);
}

// ---- player_statistik_widget ------------------------------------------------

player_statistik_widget::player_statistik_widget(QWidget *parent, double scale)
    : QWidget(parent)
    , m_scale(scale)
{
    // In value_field order, so names[i] names m_labels[i].
    static const char *const names[value_count] = {"LB_start_capital", "LB_last_stake", "LB_win_so_far",
                                                   "LB_coups",         "LB_won_coups",  "LB_lost_coups"};
    for (int i = 0; i < value_count; ++i) {
        // i / 3 picks the column and i % 3 the row: i 4 (LB_won_coups) lies in column 1, row 1, at
        // QRect(332, 88, 100, 30) before scaling.
        const QRect cell = statistic_cell(i / 3, i % 3);
        m_labels[i] = make_value_label(this, QLatin1String(names[i]),
                                  QRect(scaled(cell.x()), scaled(cell.y()), scaled(cell.width()),
                                        scaled(cell.height())));
        new board_cell_painter(m_labels[i]);
    }
    apply_fonts();
    // The labels must exist before paint_background, whose look_at_board walks them.
    update_labels();
    paint_background();
}

QFont player_statistik_widget::fitted_font(const QString &text, int width, int weight)
{
    return fit_font(text, width, weight);
}

QFont player_statistik_widget::fitted_number_font() const
{
    // Fitted to the caption sample text, as the captions in paint_background are.
    return fitted_font(QLatin1String(caption_fit_text), scaled(caption_fit_width), caption_weight);
}

int player_statistik_widget::scaled(int v) const
{
    return table_geometry::scaled(v, m_scale);
}

void player_statistik_widget::apply_fonts()
{
    const QFont label_font = fitted_font(QLatin1String(value_fit_text), scaled(value_fit_width), value_weight);
    for (QLabel *label : m_labels)
        label->setFont(label_font);
}

void player_statistik_widget::set_player_values(general_player::player_names player,
                                                const player_statistic_info &record, int coup_count)
{
    const int p = general_player::is_player(player) ? player : 0;
    m_records[p] = record;
    // The coup count is one for all players while the record goes to its player's slot; only a
    // change to the shown player is drawn.
    m_coup_count = coup_count;
    if (p == m_current_player) {
        update_labels();
        paint_background();
    }
}

void player_statistik_widget::set_current_player(general_player::player_names player)
{
    // The labels are always rewritten; paint_background decides itself whether the board must be
    // drawn anew.
    m_current_player = general_player::is_player(player) ? player : 0;
    update_labels();
    paint_background();
}

void player_statistik_widget::update_cup_counter(int coups)
{
    // Kept so that later update_labels calls show it; only the coups label changes and the board
    // is not touched.
    m_coup_count = coups;
    m_labels[value_field::coups]->setText(QString::number(coups));
}

void player_statistik_widget::update_labels()
{
    const player_statistic_info &r = m_records[m_current_player];
    m_labels[start_capital]->setText(QString::number(r.start_credit));
    m_labels[last_stake]->setText(QString::number(r.last_stake));
    // Win so far is 0 until the record has a coup, then last credit less start credit: a start of
    // 1000 and a last credit of 1250 show 250.
    m_labels[win_so_far]->setText(QString::number(r.coups == 0 ? 0 : r.last_credit - r.start_credit));
    // The coups label shows the shared count, not the record's own coups.
    m_labels[value_field::coups]->setText(QString::number(m_coup_count));
    m_labels[won_coups]->setText(QString::number(r.won_coups));
    m_labels[lost_coups]->setText(QString::number(r.lost_coups));
}

// The refresh of every coup finds the picture it drew before: it is drawn
// anew only for another player or in another language.
void player_statistik_widget::paint_background()
{
    // Header first, then the six captions column by column, so column c, row r sits at index 1 +
    // 3c + r: the right column's bottom caption is at 6.
    QStringList texts{translated(player_headers[m_current_player])};
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row)
            texts << translated(statistic_captions[column][row]);
    // m_background_player starts at -1, so the first call always draws; comparing translated texts
    // makes a language change count as a change.
    if (!m_background.isNull() && m_background_player == m_current_player && m_background_texts == texts)
        return;
    m_background = load_board(statistic_picture(m_current_player), m_scale);
    {
        QPainter painter(&m_background);
        const QString &header = texts.first();
        // Unlike the status panel, the header font is fitted to the shown header's own text.
        draw_text(painter, fitted_font(header, scaled(header_fit_width), header_weight), statistic_header_x,
                  header_baseline_y, header, m_scale);
        const QFont caption_font = fitted_number_font();
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 3; ++row)
                draw_text(painter, caption_font, statistic_caption_x[column], caption_baseline_y[row],
                          texts.at(1 + column * 3 + row), m_scale);
    }
    m_background_player = m_current_player;
    m_background_texts = texts;
    // The labels see the new board, and update() repaints the widget with it.
    look_at_board(m_background, m_labels);
    update();
}

void player_statistik_widget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    draw_picture_in_region(painter, event->region(), m_background);
}

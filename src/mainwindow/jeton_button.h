#ifndef JETON_BUTTON_H
#define JETON_BUTTON_H

#include <QFont>
#include <QMetaType>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QString>

class QPainter;
class QTimer;

// One player's stack of chips on one bet position of the table picture. It
// draws the chip with the stack's stake written across it and turns mouse
// presses into requests to add (left button) or remove (other buttons) one
// chip; a held button repeats the request every 200 ms. The stack never books
// anything itself: players_control creates it, answers its requests and
// deletes it. A receiver may delete the stack while it is still inside its
// own press handler or timer step, so the stack touches nothing of itself
// after emitting a request.
class jeton_button : public QPushButton
{
    Q_OBJECT

public:
    struct jeton_info
    {
        int player = 0;           // general_player::player_names of the owner
        QString picture;          // picture suffix of the owner's chip style, "_21.png"
        int jeton = 0;            // jetons::jeton_names
        int value = 0;            // value of one chip
        int count = 0;            // chips on the stack
        QPoint pos;               // top-left corner on the table picture, already scaled
        bool evaluated = false;   // won in the settlement that is running
        bool system_set = false;  // placed while the owner's system game runs
    };

    static constexpr int repeat_interval_ms = 200;
    static constexpr int chip_side = 35;

    // The resource name of a player's chip picture; empty for a player outside 0 to 3.
    static QString picture_resource(int player, const QString &suffix);

    jeton_button(const jeton_info &info, double scale, QWidget *parent);

    void increase_count(int n);
    void decrease_count();
    // The same stake in chips of another value (players_control joins chips
    // of different values this way).
    void set_chips(int value, int count);
    int get_count() const { return m_info.count; }
    int get_value() const { return m_info.value; }
    QPoint get_position() const { return m_info.pos; }
    const jeton_info &info() const { return m_info; }

    double scale() const { return m_scale; }
    // A stack set aside after a coup takes the record of a stack made anew
    // on its place; it paints again only when that shows something else.
    void renew(const jeton_info &info);

    void set_evaluated() { m_info.evaluated = true; }
    void reset_evaluated() { m_info.evaluated = false; }
    bool is_evaluated() const { return m_info.evaluated; }

    void stop_repeat_timers();

    // How many stack pictures are kept (for the tests).
    static int kept_picture_count();

signals:
    void request_increaseJeton(jeton_button::jeton_info info);
    void request_decreaseJeton(jeton_button::jeton_info info);

public slots:
    void left_click_increase_value();
    void right_click_increase_value();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void load_picture();
    void paint_chip(QPainter &painter, const QString &text);

    jeton_info m_info;
    double m_scale;
    QFont m_font;
    QPixmap m_picture;      // at the stack's scale; null for a player outside 0 to 3
    int m_half_width = 0;   // of the unscaled picture
    QTimer *m_left_timer;
    QTimer *m_right_timer;
};

Q_DECLARE_METATYPE(jeton_button::jeton_info)

#endif // JETON_BUTTON_H

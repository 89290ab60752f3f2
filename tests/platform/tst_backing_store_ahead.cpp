#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "common/test_main.h"
#include "platform/backing_store_ahead.h"

namespace {

enum class window_kind { laid_out, sized_by_hand, static_contents };

} // namespace

Q_DECLARE_METATYPE(window_kind)

namespace {

// The window's backing store as a picture: on every platform the program
// runs on (and the headless one) it is one.
const QImage *store_picture(const QWidget &window)
{
    QBackingStore *store = window.backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage *>(store->paintDevice());
}

// How many of the pages holding the picture's pixels have memory.
int resident_pages(const QImage &picture, int *pages)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(picture.constBits());
    const std::uintptr_t start = first & ~(page - 1);
    const std::uintptr_t end = first + static_cast<std::uintptr_t>(picture.sizeInBytes());
    std::vector<unsigned char> resident((end - start + page - 1) / page);
    *pages = static_cast<int>(resident.size());
    if (mincore(reinterpret_cast<void *>(start), end - start, resident.data()) != 0)
        return -1;
    int count = 0;
    for (const unsigned char flags : resident)
        count += flags & 1;
    return count;
}

// Paints all of its area itself, as the main window's table picture does.
class opaque_child : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 8)
            painter.fillRect(0, y, width(), 4, y % 16 ? Qt::darkGreen : Qt::yellow);
    }
};

// A window with a coloured background, text and an opaque child.
void fill(QWidget &window, window_kind kind)
{
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 110, 40));
    window.setPalette(palette);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Faites vos jeux"), &window));
    auto *table = new opaque_child(&window);
    table->setAttribute(Qt::WA_OpaquePaintEvent);
    table->setMinimumSize(600, 300);
    layout->addWidget(table);
    if (kind != window_kind::laid_out)
        window.resize(900, 500);
    if (kind == window_kind::static_contents)
        window.setAttribute(Qt::WA_StaticContents);
}

// What the window's first paint leaves in its backing store; with the store
// made ahead, how many of its pages had memory once the window was shown.
QImage first_paint(window_kind kind, bool ahead, int *resident_when_shown, int *pages)
{
    QWidget window;
    fill(window, kind);
    *resident_when_shown = -1;
    *pages = 0;
    if (ahead) {
        {
            const backing_store_ahead store(window);
            window.show();
        }
        const QImage *picture = store_picture(window);
        if (picture && picture->size() == window.size() * window.devicePixelRatioF())
            *resident_when_shown = resident_pages(*picture, pages);
    } else {
        window.show();
    }
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    QCoreApplication::processEvents();
    const QImage *picture = store_picture(window);
    return picture ? picture->copy() : QImage();
}

// Looks at the window's backing store when the window is first exposed,
// before it paints. Installed before the store is made ahead, it sees the
// exposure after whatever the store made ahead does with it.
class exposure_probe : public QObject
{
public:
    explicit exposure_probe(QWidget &window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~exposure_probe() override { QCoreApplication::instance()->removeEventFilter(this); }

    int resident = -1;
    int pages = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (resident < 0 && event->type() == QEvent::Expose && watched == m_window.windowHandle()) {
            const QImage *picture = store_picture(m_window);
            if (picture && picture->size() == m_window.size() * m_window.devicePixelRatioF())
                resident = resident_pages(*picture, &pages);
        }
        return false;
    }

private:
    QWidget &m_window;
};

// The first paint with the store made ahead kept until the window is on
// screen, as the program keeps it, the window resized or not in between; how
// many of the store's pages had memory when the window was first exposed.
QImage first_paint_kept_until_exposed(bool ahead, bool resized_when_shown, int *resident_when_exposed, int *pages)
{
    QWidget window;
    fill(window, window_kind::sized_by_hand);
    const exposure_probe probe(window);
    {
        std::unique_ptr<backing_store_ahead> store;
        if (ahead)
            store = std::make_unique<backing_store_ahead>(window);
        window.show();
        if (resized_when_shown)
            window.resize(700, 420);
        if (!QTest::qWaitForWindowExposed(&window))
            return {};
        QCoreApplication::processEvents();
    }
    *resident_when_exposed = probe.resident;
    *pages = probe.pages;
    const QImage *picture = store_picture(window);
    return picture ? picture->copy() : QImage();
}

} // namespace

class tst_backing_store_ahead : public QObject
{
    Q_OBJECT

private slots:
    void first_paint_unchanged_with_the_store_made_ahead_data()
    {
        QTest::addColumn<window_kind>("kind");
        QTest::addColumn<bool>("made_ahead");
        QTest::newRow("sized before shown") << window_kind::sized_by_hand << true;
        QTest::newRow("static contents") << window_kind::static_contents << true;
        QTest::newRow("sized by its layout when shown: left alone") << window_kind::laid_out << false;
    }

    // The store made ahead at the window's size, its memory touched before
    // the first paint: that paint still covers the whole window, as it does
    // into a store it makes itself.
    void first_paint_unchanged_with_the_store_made_ahead()
    {
        QFETCH(window_kind, kind);
        QFETCH(bool, made_ahead);
        int resident = 0;
        int pages = 0;
        const QImage before = first_paint(kind, false, &resident, &pages);
        const QImage after = first_paint(kind, true, &resident, &pages);
        QVERIFY(!before.isNull());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after, before);
        if (made_ahead) {
            QVERIFY2(pages > 0, "the store had the window's size once the window was shown");
            QCOMPARE(resident, pages);
        } else {
            QCOMPARE(pages, 0);
        }
    }

    void store_ready_when_the_window_is_exposed_data()
    {
        QTest::addColumn<bool>("resized_when_shown");
        QTest::newRow("shown at its size") << false;
        QTest::newRow("resized before it is on screen: the paint makes the store anew") << true;
    }

    // Kept until the window is on screen, the store made ahead has its memory
    // ready when the window is exposed, before the paint; a window resized
    // meanwhile gets a new store from its paint while the old one is let go,
    // and paints as it would without the store made ahead.
    void store_ready_when_the_window_is_exposed()
    {
        QFETCH(bool, resized_when_shown);
        int resident = 0;
        int pages = 0;
        const QImage before = first_paint_kept_until_exposed(false, resized_when_shown, &resident, &pages);
        const QImage after = first_paint_kept_until_exposed(true, resized_when_shown, &resident, &pages);
        QVERIFY(!before.isNull());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after, before);
        if (!resized_when_shown) {
            QVERIFY2(pages > 0, "the store had the window's size when the window was exposed");
            QCOMPARE(resident, pages);
        }
    }
};

CORVANE_TEST_MAIN(tst_backing_store_ahead)
#include "tst_backing_store_ahead.moc"

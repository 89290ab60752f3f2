#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include <cstdio>
#include <unistd.h>

// Preloaded (LD_PRELOAD) into the program by tst_program_entry. When the
// first message box is shown, it prints
//     message-box <the box's text>
// and ends the process, so that no box waits for an answer.
namespace {

class box_watch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box)
            return false;
        std::printf("message-box %s\n", box->text().toUtf8().constData());
        std::fflush(stdout);
        _exit(0);
    }
};

void watch_boxes()
{
    auto *watch = new box_watch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_boxes)

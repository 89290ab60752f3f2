// The main window's update check: on the first show it asks the update
// server for its version file and, for a newer version, offers the download.
// The request leaves once the window has painted itself: the network access
// manager loads its bearer plugins and the TLS libraries, which would hold
// back the first picture of the table for nothing the user sees there.
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

#include "app/setting.h"
#include "mainwindow/download_update_dialog.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/update_server.h"
#include "mainwindow/update_version.h"
#include "platform/user_dialogs.h"

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    emit sigShowWindowTile();
    if (m_update_check_started)
        return;
    m_update_check_started = true;
    if (m_setting->get_auto_update_check())
        m_update_check_waits_for_paint = true;
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // The hidden monitors are made once the window is on screen, if nothing
    // has asked for them before (mainwindow.cpp, connect_monitors).
    if (m_monitors_wait_for_paint) {
        m_monitors_wait_for_paint = false;
        QTimer::singleShot(0, this, [this] { create_monitors(); });
    }
    if (!m_update_check_waits_for_paint)
        return;
    m_update_check_waits_for_paint = false;
    // The window's children paint and the picture goes to the screen before
    // the timer runs.
    QTimer::singleShot(0, this, &MainWindow::makeUpdateCheck);
}

// A check that cannot be made or fails says nothing: the reasons go to the
// debug output only.
void MainWindow::execute_update_check()
{
    if (m_update_reply)
        return;
    const QUrl url = update_server::address(m_setting->get_update_base_url(), update_server::version_file_path());
    if (url.isEmpty())
        return;
    if (!m_update_manager)
        m_update_manager = new QNetworkAccessManager(this);
    m_update_reply = update_server::get(m_update_manager, url, update_server::version_file_limit);
    connect(m_update_reply, &QNetworkReply::finished, this, &MainWindow::httpReady_update_check);
}

// Read once the whole file is there: a file arriving in pieces could split a
// marker or cut the version short.
void MainWindow::httpReady_update_check()
{
    QNetworkReply *reply = m_update_reply;
    if (!reply)
        return;
    m_update_reply = nullptr;
    reply->deleteLater();
    if (!update_server::succeeded(reply)) {
        qDebug() << "update check failed:" << reply->errorString();
        return;
    }
    const QByteArray file = reply->read(update_server::version_file_limit + 1);
    if (file.size() > update_server::version_file_limit)
        return;
    const QString version = update_version::server_version(file);
    if (!update_version::newer(version, update_version::own().mid(1)))
        return;

    message_request question;
    question.icon = QMessageBox::Question;
    question.title = tr("Corvane Info");
    question.text = tr("Es ist eine neue Corvane Version (%1) verfügbar. Soll die neue Version heruntergeladen und "
                       "installiert werden?")
                        .arg(version);
    // The version text is the server's: never rich text.
    question.text_format = Qt::PlainText;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.default_button = QMessageBox::Yes;
    question.minimum_width = 300;
    if (user_dialogs::current().message(question) == QMessageBox::Yes)
        emit open_download_dialog(version);
}

void MainWindow::open_download_progress_dialog(QString version)
{
    QPointer<download_update_dialog> dialog = new download_update_dialog(version, nullptr);
    run_on_top(dialog);
    if (dialog)
        dialog->deleteLater();
}

#include "mainwindow/download_update_dialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "app/setting.h"
#include "mainwindow/update_server.h"
#include "mainwindow/update_signature.h"
#include "platform/setup_launcher.h"

download_update_dialog::download_update_dialog(const QString &version, QWidget *parent)
    : QDialog(parent)
    , m_version(version)
    , m_size_limit(update_server::setup_limit)
{
    build_form(version);
    m_quit_timer = new QTimer(this);
    m_quit_timer->setSingleShot(true);
    m_quit_timer->setInterval(10000);
    connect(m_quit_timer, &QTimer::timeout, this, &download_update_dialog::shutdownProgram);
}

download_update_dialog::~download_update_dialog()
{
    if (download_running()) {
        stop_transfer();
        m_file.close();
        QFile::remove(partial_file_path());
    }
}

QString download_update_dialog::setup_file_path()
{
    return QStringLiteral("./update/CorvaneSetup.exe");
}

QString download_update_dialog::partial_file_path()
{
    return QStringLiteral("./update/CorvaneSetup.exe.part");
}

// The version text comes from the server: every label shows plain text.
void download_update_dialog::build_form(const QString &version)
{
    setObjectName(QStringLiteral("download_update_dialog"));
    setWindowTitle(QString());
    setFixedSize(440, 173);
    // The forms' Windows font (a metric twin stands in for it elsewhere):
    // the longest text just fits the fixed width in it.
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    const QFont label_font(QStringLiteral("Segoe UI"), 9);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    LB_head_download = new QLabel(groupBox);
    LB_head_download->setObjectName(QStringLiteral("LB_head_download"));
    LB_head_download->setFont(label_font);
    LB_head_download->setAlignment(Qt::AlignCenter);
    LB_head_download->setTextFormat(Qt::PlainText);
    LB_head_download->setText(tr("Download Corvane ") + version);
    PB_download = new QProgressBar(groupBox);
    PB_download->setObjectName(QStringLiteral("PB_download"));
    PB_download->setRange(0, 100);
    PB_download->setValue(m_percent);
    PB_download->setAlignment(Qt::AlignCenter);
    LB_download_complete = new QLabel(groupBox);
    LB_download_complete->setObjectName(QStringLiteral("LB_download_complete"));
    LB_download_complete->setFont(label_font);
    LB_download_complete->setAlignment(Qt::AlignCenter);
    LB_download_complete->setTextFormat(Qt::PlainText);
    LB_download_complete->setText(
        tr("Download komplett!\nDas Programm wird beendet und der Update wird installiert!"));
    LB_download_complete->hide();
    auto *group_layout = new QVBoxLayout(groupBox);
    group_layout->addWidget(LB_head_download);
    group_layout->addWidget(PB_download);
    group_layout->addWidget(LB_download_complete);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox);
    layout->addWidget(buttonBox);
}

int download_update_dialog::exec()
{
    start_download();
    QDialog::exec();
    return 0;
}

bool download_update_dialog::start_download()
{
    if (m_stage != stage::idle)
        return false;
    m_stage = stage::downloading;
    const setting *settings = Singleton<setting>::instance();
    // Without a usable key nothing could pass the check: fetch nothing.
    m_public_key = update_signature::public_key(settings->get_update_public_key());
    if (m_public_key.isEmpty()) {
        qDebug() << "no usable public key for the update signature";
        fail();
        return false;
    }
    const QUrl url = update_server::address(settings->get_update_base_url(), update_server::setup_path());
    if (url.isEmpty()) {
        fail();
        return false;
    }
    QDir().mkpath(QFileInfo(partial_file_path()).path());
    // Whatever stands at the name goes first, and the file is made anew: an
    // existing one could be a link to a file elsewhere, which would receive
    // the unverified bytes, or a named pipe, which would block.
    QFile::remove(partial_file_path());
    m_file.setFileName(partial_file_path());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qDebug() << "update file cannot be written:" << m_file.fileName() << m_file.errorString();
        fail();
        return false;
    }
    m_manager = new QNetworkAccessManager(this);
    m_reply = update_server::get(m_manager, url, m_size_limit);
    connect(m_reply, &QNetworkReply::readyRead, this, &download_update_dialog::update_ready_read);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &download_update_dialog::downloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &download_update_dialog::downloadFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &download_update_dialog::downloadError);
    return true;
}

bool download_update_dialog::download_running() const
{
    return m_stage == stage::downloading || m_stage == stage::checking;
}

void download_update_dialog::update_ready_read()
{
    if (m_stage != stage::downloading || !m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (m_file.size() + data.size() > m_size_limit) {
        qDebug() << "update download passes its limit:" << m_file.size() + data.size();
        stop_transfer();
        fail();
        return;
    }
    if (m_file.write(data) != data.size()) {
        qDebug() << "update file cannot be written:" << m_file.errorString();
        stop_transfer();
        fail();
    }
}

void download_update_dialog::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // Without an announced total there is no percentage.
    if (m_stage != stage::downloading || bytesTotal <= 0)
        return;
    const int percent = int(100.0 / double(bytesTotal) * double(bytesReceived));
    if (percent < 0 || percent > 100)
        return;
    m_percent = percent;
    PB_download->setValue(percent);
}

void download_update_dialog::downloadError(QNetworkReply::NetworkError code)
{
    if (m_stage != stage::downloading)
        return;
    qDebug() << "update download failed:" << code << (m_reply ? m_reply->errorString() : QString());
    fail();
}

// Also reached after an error: the reply always finishes.
void download_update_dialog::downloadFinished()
{
    if (m_stage == stage::ended || !m_reply)
        return;
    PB_download->setValue(100);
    if (m_stage != stage::downloading) {
        stop_transfer();
        return;
    }
    update_ready_read();
    if (m_stage != stage::downloading)
        return;
    QNetworkReply *reply = m_reply;
    const bool flushed = m_file.flush();
    m_file.close();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 size = QFileInfo(partial_file_path()).size();
    const bool complete = update_server::succeeded(reply) && flushed && size <= m_size_limit
                          && (!announced.isValid() || announced.toLongLong() == size);
    stop_transfer();
    if (!complete) {
        qDebug() << "update download incomplete:" << size << "bytes, announced" << announced;
        fail();
        return;
    }
    fetch_signature();
}

void download_update_dialog::fetch_signature()
{
    m_stage = stage::checking;
    const QUrl url = update_server::address(Singleton<setting>::instance()->get_update_base_url(),
                                            update_server::signature_path());
    if (url.isEmpty()) {
        fail();
        return;
    }
    m_reply = update_server::get(m_manager, url, update_signature::signature_size);
    connect(m_reply, &QNetworkReply::finished, this, &download_update_dialog::signature_finished);
}

void download_update_dialog::signature_finished()
{
    if (m_stage != stage::checking || !m_reply)
        return;
    QNetworkReply *reply = m_reply;
    const bool fetched = update_server::succeeded(reply);
    m_signature = fetched ? reply->readAll() : QByteArray();
    stop_transfer();
    if (!fetched
        || !update_signature::verify_file(partial_file_path(), m_version, m_signature, m_public_key, m_size_limit)) {
        qDebug() << "update signature not verified";
        fail();
        return;
    }
    install_verified_file();
}

// Only a complete and verified file ever lies under the setup name; the
// rename replaces an older one in one step.
void download_update_dialog::install_verified_file()
{
    const QString partial = QFileInfo(partial_file_path()).absoluteFilePath();
    const QString target = QFileInfo(setup_file_path()).absoluteFilePath();
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        qDebug() << "verified update cannot be renamed to" << target;
        fail();
        return;
    }
    m_stage = stage::verified;
    PB_download->hide();
    LB_download_complete->setStyleSheet(QString());
    if (setup_launcher::current().can_start(target)) {
        LB_download_complete->setText(
            tr("Download komplett!\nDas Programm wird beendet und der Update wird installiert!"));
        LB_download_complete->show();
        m_quit_timer->start();
    } else {
        // Not a program for this machine, or none that may start here.
        tell_to_install_by_hand(target);
    }
}

// The verified file stays where it is, and the user is told where.
void download_update_dialog::tell_to_install_by_hand(const QString &target)
{
    LB_download_complete->setText(tr("Download komplett und geprüft!\nDer Update liegt unter\n%1\n"
                                     "und muss von Hand installiert werden.")
                                      .arg(QDir::toNativeSeparators(target)));
    // A long path is cut off by the fixed width; the tip shows all of it.
    LB_download_complete->setToolTip(QDir::toNativeSeparators(target));
    LB_download_complete->show();
}

// Corvane quits only once the setup program runs; otherwise the user keeps
// the program and is told.
void download_update_dialog::shutdownProgram()
{
    if (m_stage != stage::verified)
        return;
    const QString target = QFileInfo(setup_file_path()).absoluteFilePath();
    // Checked again right before the start: the file could have been
    // replaced in the ten seconds since it was verified. The bytes checked
    // are started, not the file by its name, which could be replaced again.
    QByteArray program;
    if (!update_signature::verify_file(target, m_version, m_signature, m_public_key, m_size_limit, &program)) {
        qDebug() << "setup program changed since it was verified:" << target;
        fail();
        return;
    }
    if (setup_launcher::current().start_detached(program, target)) {
        QCoreApplication::quit();
        return;
    }
    // What was verified lies there still: the user can start it by hand.
    qDebug() << "setup program did not start:" << target;
    tell_to_install_by_hand(target);
}

// OK, Cancel and closing all end the run: a running transfer stops, its
// partial file goes, and a pending start does not happen.
void download_update_dialog::done(int result)
{
    m_quit_timer->stop();
    if (download_running()) {
        stop_transfer();
        m_file.close();
        QFile::remove(partial_file_path());
    }
    m_stage = stage::ended;
    QDialog::done(result);
}

void download_update_dialog::fail()
{
    m_stage = stage::failed;
    m_quit_timer->stop();
    m_file.close();
    QFile::remove(partial_file_path());
    PB_download->hide();
    LB_download_complete->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    LB_download_complete->setText(tr("Download wurde mit einem Fehler abgebrochen!\n"
                                     "Laden Sie bitte den Update direkt von der Homepage herunter!"));
    LB_download_complete->show();
}

// Ends the current reply without its signals reaching the dialog.
void download_update_dialog::stop_transfer()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

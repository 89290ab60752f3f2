#ifndef DOWNLOAD_UPDATE_DIALOG_H
#define DOWNLOAD_UPDATE_DIALOG_H

#include <QDialog>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QTimer;

// Downloads the setup program of a newer version with a progress bar. The
// file arrives as "./update/CorvaneSetup.exe.part" and becomes
// "./update/CorvaneSetup.exe" only once it is complete and its signature
// verified; then, if it is a program that can start here, it is started
// after ten seconds and Corvane quits. Where it cannot start (no program for
// this machine, a system that lets it run nowhere, a failed start), the box
// names the verified file to be installed by hand. OK, Cancel or closing end
// the run at any time and start nothing.
class download_update_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit download_update_dialog(const QString &version, QWidget *parent = nullptr);
    ~download_update_dialog() override;

    // Starts the download, then runs the dialog; returns 0.
    int exec() override;
    // The download without the modal run: creates "./update", opens the
    // partial file and sends the request. False (with the error shown) when
    // nothing could be sent.
    bool start_download();
    // From the start until the download is verified, has failed or was ended.
    bool download_running() const;

    // The largest setup program accepted (tests lower it).
    void set_size_limit(qint64 bytes) { m_size_limit = bytes; }
    QTimer *quit_timer() const { return m_quit_timer; }

    static QString setup_file_path();
    static QString partial_file_path();

public slots:
    void update_ready_read();
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadError(QNetworkReply::NetworkError code);
    void downloadFinished();
    void shutdownProgram();
    void done(int result) override;

private:
    enum class stage { idle, downloading, checking, verified, failed, ended };

    void build_form(const QString &version);
    void fetch_signature();
    void signature_finished();
    void install_verified_file();
    void tell_to_install_by_hand(const QString &target);
    void fail();
    void stop_transfer();

    QGroupBox *groupBox = nullptr;
    QLabel *LB_head_download = nullptr;
    QProgressBar *PB_download = nullptr;
    QLabel *LB_download_complete = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    QFile m_file;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QString m_version;      // the version text the signature covers
    QByteArray m_public_key;
    QByteArray m_signature;
    int m_percent = 50;
    QTimer *m_quit_timer = nullptr;
    qint64 m_size_limit;
    stage m_stage = stage::idle;
};

#endif // DOWNLOAD_UPDATE_DIALOG_H

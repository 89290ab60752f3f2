#ifndef RECORDING_DESKTOP_H
#define RECORDING_DESKTOP_H

#include <QList>
#include <QUrl>

#include "platform/desktop_services.h"

// Stands in for the desktop's web browser while it lives: it notes every
// address handed to it and opens nothing. `accepts` says what the desktop
// answers.
class recording_desktop : public desktop_services
{
public:
    recording_desktop() { desktop_services::install(this); }
    ~recording_desktop() override { desktop_services::install(nullptr); }

    bool accepts = true;
    QList<QUrl> opened;

protected:
    bool open_web_page(const QUrl &url) override
    {
        opened.append(url);
        return accepts;
    }
};

#endif // RECORDING_DESKTOP_H

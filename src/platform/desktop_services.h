#ifndef DESKTOP_SERVICES_H
#define DESKTOP_SERVICES_H

#include <QUrl>

// The desktop's web browser. Web addresses reach it from translatable texts
// and from help pages, so any text may arrive here: only an absolute http or
// https address with a host is handed on, never a file or program address.
// The program's implementation asks the toolkit's desktop services (which
// start no shell); tests install their own.
class desktop_services
{
public:
    virtual ~desktop_services();

    static bool is_web_address(const QUrl &url);
    // True when the desktop took the address; false for anything that is no
    // web address, or when the desktop refused it.
    static bool open_url(const QUrl &url);

    // install(nullptr) restores the program's implementation.
    static void install(desktop_services *services);

protected:
    virtual bool open_web_page(const QUrl &url) = 0;
};

class native_desktop_services : public desktop_services
{
protected:
    bool open_web_page(const QUrl &url) override;
};

#endif // DESKTOP_SERVICES_H

/*
 * Opens a web page only after is_web_address accepts the URL. The call goes through the installed
 * services, or else through a static native one that asks QDesktopServices.
 */
#include "platform/desktop_services.h"

#include <QDesktopServices>

namespace {

desktop_services *installed = nullptr;

} // namespace

desktop_services::~desktop_services() = default;

bool desktop_services::is_web_address(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.isRelative() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool desktop_services::open_url(const QUrl &url)
{
    if (!is_web_address(url))
        return false;
    static native_desktop_services native;
    // install(nullptr) clears the pointer, so the native implementation is used again.
    desktop_services &services = installed ? *installed : native;
    return services.open_web_page(url);
}

void desktop_services::install(desktop_services *services)
{
    installed = services;
}

bool native_desktop_services::open_web_page(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

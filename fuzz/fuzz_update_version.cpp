// The update server's version file and the comparison of versions. The
// version text must come from after the first "[V4]", be trimmed, and the
// comparison must be a strict order: nothing is newer than itself, and of two
// versions at most one is newer than the other.
#include "fuzz_support.h"
#include "mainwindow/update_version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz_support::bytes(data, size);
    const QString version = update_version::server_version(input);
    const QString text = QString::fromUtf8(input);
    if (!version.isEmpty()) {
        const int section = text.indexOf(QLatin1String("[V4]"));
        FUZZ_CHECK(section >= 0, version);
        // It ends the file and begins after both markers.
        FUZZ_CHECK(text.trimmed().endsWith(version), version);
        FUZZ_CHECK(text.lastIndexOf(version) >= section + int(sizeof "[V4]CvnHaupt =") - 1, version);
        FUZZ_CHECK(version == version.trimmed(), version);
    }

    // The input's own halves give a second version to order against.
    const QString other = update_version::server_version(input.mid(int(size / 2)));
    for (const QString &against : {update_version::own().mid(1), other, QString()}) {
        FUZZ_CHECK(!update_version::newer(version, version), version);
        FUZZ_CHECK(!(update_version::newer(version, against) && update_version::newer(against, version)),
                   version + QStringLiteral(" / ") + against);
    }
    return 0;
}

/*
 * Builds the version texts and the update addresses, choosing between a stored override and the
 * build's setting at the moment of each call, so a setter takes effect from the next call on. An
 * empty address, or a time-out of zero or less, counts as no override.
 */
#include "auxwin/ProgramInfo.h"

#include <QCoreApplication>

namespace ProgramInfo {

namespace {
constexpr int kDefaultTimeoutMs = 15000;
QString g_baseUrl;
QString g_homepageUrl;
int g_timeoutMs = 0;
} // namespace

QString splashVersion()
{
    return QCoreApplication::translate("ProgramInfo", "Version %1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}

QString versionAndBuild()
{
    return QCoreApplication::translate("ProgramInfo", "%1.%2 Build: %3").arg(kMajor).arg(kMinor).arg(kRevision);
}

QString updateBaseUrl()
{
    QString base = g_baseUrl.isEmpty() ? QString::fromUtf8(BuildConfig::kUpdateBaseUrl) : g_baseUrl;
    // Drops every trailing slash, since the paths appended to the base start with one: a base
    // ending in "//" loses both.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString versionFileUrl()
{
    return updateBaseUrl() + QStringLiteral("/valdrix/version.txt");
}

QString updatePackageUrl()
{
    return updateBaseUrl() + QStringLiteral("/valdrix/vx_upd.zip");
}

QString homepageUrl()
{
    return g_homepageUrl.isEmpty() ? QString::fromUtf8(BuildConfig::kHomepageUrl) : g_homepageUrl;
}

int updateTimeoutMs()
{
    return g_timeoutMs > 0 ? g_timeoutMs : kDefaultTimeoutMs;
}

void setUpdateBaseUrl(const QString &url) { g_baseUrl = url; }
void setHomepageUrl(const QString &url) { g_homepageUrl = url; }
void setUpdateTimeoutMs(int ms) { g_timeoutMs = ms; }

} // namespace ProgramInfo

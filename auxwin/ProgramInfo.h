#pragma once

#include "platform/BuildConfig.h"

#include <QString>

// The program's version and the two addresses that are settings of the build.
namespace ProgramInfo {

constexpr int kMajor = BuildConfig::kVersionMajor;
constexpr int kMinor = BuildConfig::kVersionMinor;
constexpr int kRevision = BuildConfig::kVersionRevision;

// "Version 2.6.16", as the splash shows it.
QString splashVersion();
// "2.6 Build: 16", as the About window and the update check show it.
QString versionAndBuild();

// The update server's base URL, without a trailing "/".
QString updateBaseUrl();
// The version file and the update package below it.
QString versionFileUrl();
QString updatePackageUrl();
QString homepageUrl();
// How long the update check waits for the version file.
int updateTimeoutMs();

// Tests point the program at a server of their own; an empty string restores the
// build's setting, a time-out of 0 the default.
void setUpdateBaseUrl(const QString &url);
void setHomepageUrl(const QString &url);
void setUpdateTimeoutMs(int ms);

} // namespace ProgramInfo

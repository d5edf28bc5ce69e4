#pragma once

#include <QString>

// The replace list holds at most this many entries (its positions are 16-bit).
constexpr int kReplaceListCapacity = 32767;

// The replace-list entry for a file: the folder, "/", and the name; a folder that
// already ends with "/" (the root) takes the name directly.
QString replaceEntryFor(const QString &folder, const QString &fileName);

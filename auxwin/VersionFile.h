#pragma once

#include <QString>
#include <optional>

// The version file on the update server: three list items (major, minor, build) and a
// message line. An item ends at a comma or at the end of a line; spaces around it are
// not part of it, and an item in double quotes is taken without them. The message is
// the rest of the line the third item ended on, or the next line if the third item
// ended its line. Lines end at CR LF, a lone CR or a lone LF (the file comes from a
// server of any kind). Anything after the message line is ignored.
struct VersionFile
{
    QString major;
    QString minor;
    QString build;
    QString message;

    // Nothing when the text has fewer items or lines than that.
    static std::optional<VersionFile> parse(const QString &text);
    // "Version: 2.7  Build: 17"
    QString onlineVersion() const;
};

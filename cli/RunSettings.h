#pragma once

#include <QString>
#include <QStringList>

// What `valdrix run` and `valdrix undo` were asked to do, read from their arguments.
struct RunSettings
{
    enum class Answers { Ask, Always };

    QString findText;                       // as the Find box would hold it: lines joined by CR LF
    QString replaceText;                    // as the Replace box would hold it
    QString mask = QStringLiteral("*.htm"); // the main window's mask box at start
    bool recursive = false;
    bool matchCase = false;
    bool safe = false;
    bool log = false;
    Answers answers = Answers::Ask;
    QStringList paths;     // as given
    QString workingFolder; // relative paths are taken from here
};

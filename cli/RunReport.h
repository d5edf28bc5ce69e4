#pragma once

#include "engine/RunWatcher.h"

#include <QByteArray>
#include <QString>

class Console;

// What `valdrix run --preview` and `--json` print on standard output: the unified diff
// of what the run would write (headers a/PATH and b/PATH relative to the current
// folder, each page's own bytes), or one JSON object a hit and a summary at the end.
// A preview writes nothing and asks nothing: every hit is changed.
class RunReport : public RunWatcher
{
public:
    enum class Form { Diff, Json };
    RunReport(Form form, bool preview, bool colour, const QString &workingFolder, Console &console);

    bool previewOnly() const override { return m_preview; }
    std::optional<bool> answer(int entry, const PageHit &hit) override;
    void pageDone(PageOutcome &&page) override;
    // The JSON summary, once the run is over.
    void finish();

    // A page's name in a diff header: the prefix ("a/", "b/") and the path relative to
    // the folder, quoted as git quotes names (and, as git writes it, a tab after a name
    // with a blank).
    static QByteArray headerName(const char *prefix, const QString &path, const QString &folder);
    // A string as JSON writes it, in double quotes.
    static QByteArray jsonString(const QString &text);
    // A unified diff coloured for a terminal: removed lines red, added lines green, and
    // in a removed line and the added line beside it what differs between them marked.
    static QByteArray coloured(const QByteArray &diff);

private:
    Form m_form;
    bool m_preview;
    bool m_colour;
    QString m_folder;
    Console &m_console;
    qint64 m_files = 0;
    qint64 m_hits = 0;
    qint64 m_changed = 0;
};

/*
 * Pairs the name of each window with a function that builds it for a given Form1. The table is
 * made on the first call of all() and shared from then on, but a window comes into being only when
 * its maker is called, and every call makes a new one. Makers that use programState() read it at
 * that moment, so the state has to be set up before the call, not before the list.
 */
#pragma once

// Every window of the program but the main one, each made as the program makes it: the
// look, the names and the translations of each are checked over this one list, so a new
// window is added here once.
#include "app/Form1.h"
#include "app/frmExclude.h"
#include "app/frmFileFilters.h"
#include "app/frmReplaceSet.h"
#include "auxwin/Form2.h"
#include "auxwin/Form6.h"
#include "auxwin/frmSplash.h"
#include "engine/Form3.h"
#include "engine/ReviewedPages.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "history/frmHistory.h"
#include "review/frmReview.h"
#include "session/ProgramState.h"
#include "templates/foot.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"

#include <QList>
#include <QPair>

#include <functional>

namespace DesignWindows {

using WindowMaker = std::function<QWidget *(Form1 &)>;

// The log viewer's texts and names do not depend on its log.
inline LogViewHost &noLog()
{
    // Stands in for a real log: the path is empty, and a request to delete is answered with false
    // without touching a file.
    class NoLog final : public LogViewHost
    {
    public:
        QString logPath() const override { return QString(); }
        bool deleteLog() override { return false; }
    };
    // Static, so the returned reference stays valid for as long as a viewer may use it.
    static NoLog host;
    return host;
}

// The makers take the Form1 as an argument and capture nothing, so the one list serves any number
// of main windows in turn.
inline const QList<QPair<const char *, WindowMaker>> &all()
{
    static const QList<QPair<const char *, WindowMaker>> list = {
        {"Form3",
         [](Form1 &f) -> QWidget * {
             return new Form3(QStringLiteral("/a.htm"), programState().run.heldAnswer, &f, QStringLiteral("b"));
         }},
        {"Form4", [](Form1 &f) -> QWidget * { return new Form4(&f, programState().scans); }},
        {"fileadd",
         [](Form1 &f) -> QWidget * { return new fileadd(&f, programState().scans, programState().run.compareMode); }},
        {"foot", [](Form1 &f) -> QWidget * { return new foot(&f); }},
        {"Form2", [](Form1 &f) -> QWidget * { return new Form2(programState().aboutTicks, &f); }},
        {"Form6", [](Form1 &f) -> QWidget * { return new Form6(&f); }},
        {"frmExclude", [](Form1 &f) -> QWidget * { return new frmExclude(QString(), false, &f); }},
        {"frmSplash", [](Form1 &f) -> QWidget * { return new frmSplash(programState().splashTicks, &f); }},
        {"frmDocTxt", [](Form1 &f) -> QWidget * { return new frmDocTxt(&f); }},
        {"frmLogView", [](Form1 &f) -> QWidget * { return new frmLogView(&f, noLog()); }},
        {"frmHistory", [](Form1 &f) -> QWidget * { return new frmHistory(&f); }},
        {"frmFindBox", [](Form1 &f) -> QWidget * { return new frmFindBox(f.Text2); }},
        {"frmReplaceBox", [](Form1 &f) -> QWidget * { return new frmReplaceBox(f.Text3); }},
        {"frmReplaceSet", [](Form1 &f) -> QWidget * { return new frmReplaceSet(std::nullopt, &f); }},
        {"frmFileFilters", [](Form1 &f) -> QWidget * { return new frmFileFilters(FileFilters(), &f); }},
        {"frmReview",
         [](Form1 &f) -> QWidget * {
             // The window outlives this call, so the empty pages are static and not a local that
             // would be gone on return; all review windows made here share them.
             static ReviewedPages none;
             return new frmReview(none, &f);
         }},
    };
    return list;
}

} // namespace DesignWindows

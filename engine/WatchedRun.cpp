#include "engine/FindReplaceRun.h"

#include "document/PageReading.h"
#include "engine/ReviewedPages.h"
#include "engine/RunState.h"
#include "engine/WriteBackQueue.h"

// What a run tells its watcher, and the run that is reviewed before it writes.

bool FindReplaceRun::watchPage(FileWork &work, const ReadResult &read)
{
    if (!m_watcher->takesPage(work.entry, read.snapshot))
        return false;
    PageOutcome &page = work.page.emplace();
    page.entry = work.entry;
    page.path = work.path;
    page.snapshot = read.snapshot;
    work.readBytes = read.bytes; // shared, not copied
    if (previewing())
        page.oldBytes = read.bytes;
    return true;
}

PageHit FindReplaceRun::describeHit(FileWork &work, RunDocument::Found found, const QString &replacement)
{
    PageHit hit;
    hit.position = found.position;
    hit.length = found.length;
    hit.pair = m_pair;
    hit.sourceStart = work.document.sourceIndex(found.position - 1);
    hit.match = work.document.currentText(found.position - 1, found.position - 1 + found.length);
    hit.replacement = replacement;
    // The hits come in the page's order: the lines are counted on from the last one. A
    // set's later pair searches the text the pair before left, which the document now
    // holds as read.
    if (work.linesPair != m_pair) {
        work.readText = m_pair == 0 ? PageReading::textOf(work.readBytes, work.document.codec())
                                    : work.document.currentText(0, work.document.length());
        work.linesPair = m_pair;
        work.lineAt = 0;
        work.lineNumber = work.column = 1;
    }
    const QString &text = work.readText;
    const qsizetype end = qMin(hit.sourceStart, text.size());
    for (qsizetype i = work.lineAt; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n'))) {
            ++work.lineNumber;
            work.column = 1;
        } else if (!c.isLowSurrogate()) {
            ++work.column;
        }
    }
    work.lineAt = qMax(work.lineAt, end);
    hit.line = work.lineNumber;
    hit.column = work.column;
    return hit;
}

void FindReplaceRun::keepHit(FileWork &work, PageHit hit, bool changed)
{
    if (!work.page)
        return;
    hit.changed = changed;
    work.page->hits.push_back(std::move(hit));
}

void FindReplaceRun::runReviewed()
{
    RunState &state = m_host.state();
    ReviewedPages pages;
    m_watcher = &pages;
    startPass();
    Flow end = runFiles();
    if (end == Flow::Next && state.stopRun)
        end = Flow::EndRun; // stopped while searching: nothing is written, nothing counted
    if (end == Flow::Next) {
        m_writes.reset();
        pages.setSearch({m_host.findBoxText(), m_host.replaceBoxText(), m_host.matchCaseChecked(), m_options, m_set});
        if (!m_host.reviewChanges(pages))
            end = m_host.ending() ? Flow::Abandon : Flow::EndRun;
    }
    if (end != Flow::Next) {
        if (end == Flow::Abandon && m_running) {
            m_running = false;
            m_host.abandonRun();
        }
        finishPass(end);
        m_watcher = nullptr;
        return;
    }
    pages.startWriting();
    state.clearHeldAnswer();
    startPass();
    finishPass(runFiles());
    m_watcher = nullptr;
}

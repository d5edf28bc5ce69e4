/*
 * Keeps the hits that a searching pass finds, each with a check, and answers the writing pass from
 * those checks. While searching, pageDone stores each page's snapshot by its list entry and adds
 * pages with hits to a second, denser list. After startWriting, takesPage admits only pages whose
 * snapshot still matches, and answer looks each hit up among the stored ones. For a preview, a
 * separate FindReplaceRun goes over one page, with a local host that supplies the stored search
 * and a local watcher that applies the checks and collects the outcome.
 */
#include "engine/ReviewedPages.h"

#include "engine/FindReplaceRun.h"
#include "engine/RunState.h"

#include <algorithm>

namespace {

// One page searched again by the run itself, writing nothing: the window that is
// asked nothing, with the texts and options the review was searched with.
class OnePageHost : public QuietRunHost
{
public:
    OnePageHost(const ReviewedPages::Search &search, const QString &path) : m_search(search), m_path(path) {}

    QString findBoxText() const override { return m_search.findText; }
    QString replaceBoxText() const override { return m_search.replaceText; }
    bool matchCaseChecked() const override { return m_search.matchCase; }
    RunState &state() override { return m_record; }
    RunSearchOptions searchOptions() const override { return m_search.options; }
    const ReplaceSet *replaceSet() const override { return m_search.set ? &*m_search.set : nullptr; }
    int entryCount() const override { return 1; }
    QString entry(int) const override { return m_path; }
    bool askConfirmation() override { return true; }

private:
    // Held by reference, and replaceSet points into it, so the host must not outlive the search it
    // was given.
    const ReviewedPages::Search &m_search;
    QString m_path;
    RunState m_record;
};

// The checks of one page, for its preview.
class OnePageChoices : public RunWatcher
{
public:
    OnePageChoices(const ReviewedPages::Page &page, const FileSnapshot &snapshot) : m_page(page), m_snapshot(snapshot) {}
    bool previewOnly() const override { return true; }
    bool takesPage(int, const FileSnapshot &snapshot) override { return snapshot.sameAs(m_snapshot); }
    // The entry number is ignored: in a run over one page it is the place in that run's list, not
    // in the reviewed one.
    std::optional<bool> answer(int, const PageHit &hit) override { return ReviewedPages::checkedIn(m_page, hit); }
    void pageDone(PageOutcome &&page) override { outcome = std::move(page); }

    PageOutcome outcome;

private:
    const ReviewedPages::Page &m_page;
    FileSnapshot m_snapshot;
};

} // namespace

// Both indexes must be in range; they are not checked here.
void ReviewedPages::setChecked(qsizetype pageIndex, qsizetype hit, bool checked)
{
    Page &p = m_pages[size_t(pageIndex)];
    char &flag = p.checked[size_t(hit)];
    // An unchanged check must not move the counts; this also lets setPageChecked go over hits that
    // already stand as wanted.
    if (bool(flag) == checked)
        return;
    flag = checked;
    const qsizetype step = checked ? 1 : -1;
    // The page counts as checked while it has at least one check, so only a step from or to 0
    // matters. With two hits checked, unchecking one (2 to 1) leaves m_pagesChecked alone, and
    // unchecking the other (1 to 0) lowers it by one.
    if (p.checkedCount == 0 || p.checkedCount + step == 0)
        m_pagesChecked += step;
    p.checkedCount += step;
    m_checkedCount += step;
}

void ReviewedPages::setPageChecked(qsizetype pageIndex, bool checked)
{
    const Page &p = m_pages[size_t(pageIndex)];
    for (qsizetype hit = 0; hit < qsizetype(p.hits.size()); ++hit)
        setChecked(pageIndex, hit, checked);
}

bool ReviewedPages::checkedIn(const Page &page, const PageHit &hit)
{
    // In the run's order: by pair, then by place.
    const auto at = std::lower_bound(page.hits.begin(), page.hits.end(), hit, [](const PageHit &h, const PageHit &wanted) {
        return h.pair != wanted.pair ? h.pair < wanted.pair : h.sourceStart < wanted.sourceStart;
    });
    // The search gives the first hit not before the wanted one, which may be another: with hits
    // stored at 10 and 40, one at 25 lands on 40 and is turned down here.
    if (at == page.hits.end() || at->pair != hit.pair || at->sourceStart != hit.sourceStart
        || at->length != hit.length)
        return false;
    return page.checked[size_t(at - page.hits.begin())] != 0;
}

bool ReviewedPages::takesPage(int entry, const FileSnapshot &snapshot)
{
    if (!m_writing)
        return true;
    if (entry < 0 || size_t(entry) >= m_seen.size())
        return false;
    // A page that could not be read when it was searched was not reviewed either.
    const Seen &seen = m_seen[size_t(entry)];
    return seen.snapshot.valid && seen.snapshot.sameAs(snapshot);
}

std::optional<bool> ReviewedPages::answer(int entry, const PageHit &hit)
{
    if (!m_writing)
        return true; // every hit changed, so that the later hits are those the run meets
    if (entry < 0 || size_t(entry) >= m_seen.size())
        return false;
    const Seen &seen = m_seen[size_t(entry)];
    // A page stored without hits has page -1, so a hit met there now is skipped. While writing,
    // the answer is always given, never left open.
    return seen.page >= 0 && checkedIn(m_pages[size_t(seen.page)], hit);
}

void ReviewedPages::pageDone(PageOutcome &&outcome)
{
    // Outcomes of the writing pass are dropped, so the reviewed hits and their checks stay as they
    // were.
    if (m_writing || outcome.entry < 0)
        return;
    // Entries may be passed over: if entry 4 reports first, 0 to 3 get a default Seen, with no
    // page.
    if (size_t(outcome.entry) >= m_seen.size())
        m_seen.resize(size_t(outcome.entry) + 1);
    Seen &seen = m_seen[size_t(outcome.entry)];
    // Stored even for a page without hits, since takesPage compares it for every entry.
    seen.snapshot = outcome.snapshot;
    if (outcome.hits.empty())
        return;
    seen.page = qsizetype(m_pages.size());
    Page page;
    page.entry = outcome.entry;
    page.path = std::move(outcome.path);
    page.hits = std::move(outcome.hits);
    // The hits have been moved by now, so the sizes come from page.hits, not from outcome.
    page.checked.assign(page.hits.size(), 1);
    page.checkedCount = qsizetype(page.hits.size());
    m_hitCount += page.checkedCount;
    m_checkedCount += page.checkedCount;
    ++m_pagesChecked;
    m_pages.push_back(std::move(page));
}

PageOutcome ReviewedPages::preview(qsizetype pageIndex) const
{
    const Page &p = m_pages[size_t(pageIndex)];
    OnePageHost host(m_search, p.path);
    OnePageChoices choices(p, m_seen[size_t(p.entry)].snapshot);
    FindReplaceRun run(host);
    // The watcher has to be in place before the run starts: its previewOnly is what keeps this run
    // from writing.
    run.setWatcher(&choices);
    run.pressFindReplace();
    // If the watcher refused the page because its snapshot changed, this is the outcome as
    // pageDone left it, or still the default one.
    return std::move(choices.outcome);
}

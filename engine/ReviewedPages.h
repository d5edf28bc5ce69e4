#pragma once

#include "engine/ReplaceSet.h"
#include "engine/RunHost.h"
#include "engine/RunWatcher.h"

#include <QString>

#include <vector>

// The hits of a run that searches every page before it writes (Re&view Before
// Writing), each with its check: what the review window shows and sets, and what the
// run then writes. While the run searches it is a preview that changes every hit; once
// it writes, a checked hit is changed and any other skipped, as if the question had been
// answered so at each. Only the hits are kept, never a page's text.
class ReviewedPages : public RunWatcher
{
public:
    struct Page
    {
        int entry = -1;
        QString path;
        std::vector<PageHit> hits; // in the order the run met them
        std::vector<char> checked; // one a hit
        qsizetype checkedCount = 0;
    };
    // What the pages were searched with, so that one page can be searched again alike.
    struct Search
    {
        QString findText;
        QString replaceText;
        bool matchCase = false;
        RunSearchOptions options;
        std::optional<ReplaceSet> set; // in place of the texts, when the run had one
    };

    // The pages with hits, in list order; every hit checked at first.
    qsizetype pageCount() const { return qsizetype(m_pages.size()); }
    const Page &page(qsizetype index) const { return m_pages[size_t(index)]; }
    qsizetype hitCount() const { return m_hitCount; }
    qsizetype checkedCount() const { return m_checkedCount; }
    // Pages with at least one hit checked.
    qsizetype pagesChecked() const { return m_pagesChecked; }
    void setChecked(qsizetype page, qsizetype hit, bool checked);
    void setPageChecked(qsizetype page, bool checked);

    void setSearch(const Search &search) { m_search = search; }
    const Search &search() const { return m_search; }
    // The page as it is now and as the run would write it with the checks as they
    // stand, searched as the run searches it. Both empty when the page cannot be read or
    // is no longer the page reviewed.
    PageOutcome preview(qsizetype page) const;

    // From here on the run writes what is checked; a page that changed on disk since it
    // was searched is left alone.
    void startWriting() { m_writing = true; }

    bool previewOnly() const override { return !m_writing; }
    bool takesPage(int entry, const FileSnapshot &snapshot) override;
    std::optional<bool> answer(int entry, const PageHit &hit) override;
    void pageDone(PageOutcome &&page) override;

    // Whether a page's hit is the one reviewed and checked: the same place and length
    // in the page as read. A hit the review never showed is skipped.
    static bool checkedIn(const Page &page, const PageHit &hit);

private:
    struct Seen
    {
        FileSnapshot snapshot; // invalid: the page was not read when it was searched
        qsizetype page = -1;   // its place in m_pages; -1: no hits
    };
    std::vector<Seen> m_seen; // one an entry of the list
    std::vector<Page> m_pages;
    qsizetype m_hitCount = 0;
    qsizetype m_checkedCount = 0;
    qsizetype m_pagesChecked = 0;
    Search m_search;
    bool m_writing = false;
};

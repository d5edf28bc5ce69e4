/*
 * Takes the listed files one after another through reading, searching and writing back. pressUndo
 * makes its checks and calls undoFile for each entry; undoFile loads the page, lets undoSearch
 * change it in memory, and writes it only when that search is through. The Flow they return steers
 * the loop: Next goes on, EndRun stops after a failure already told, Abandon stops because the
 * program is ending. The held answer and m_replacementCount carry over from file to file.
 */
#include "engine/FindReplaceRun.h"

#include "document/BinaryContent.h"
#include "document/DocumentLimits.h"
#include "engine/RunHost.h"
#include "engine/RunMessages.h"
#include "engine/RunState.h"

// The undo runs the replacement the other way round: the Replace box's text is
// searched for and the Find box's text put in its place. It lets no events through and
// cannot be stopped. Any failure ends it, and is reported: a user who sees nothing
// would take the files for restored.

QString FindReplaceRun::undoRefusalOf(const RunSearchOptions &options)
{
    // A template cannot be searched for, nor a pattern put back.
    return options.regex ? RunMessages::undoNeedsPlainText() : QString();
}

void FindReplaceRun::pressUndo()
{
    if (m_running || m_undoing)
        return;
    RunState &state = m_host.state();
    // Read once for the whole undo, while undoSearch reads the boxes' texts afresh on each pass.
    m_options = m_host.searchOptions();
    m_host.setPromptReplacement(std::nullopt);
    if (const QString refusal = m_host.replaceSet() ? RunMessages::undoTakesNoSet() : undoRefusalOf(m_options);
        !refusal.isEmpty()) {
        m_host.tell(RunMessage::note(refusal));
        return;
    }
    if (!m_host.confirm(RunMessages::confirmUndo()))
        return;
    // An answer held from an earlier run would otherwise decide this undo's hits without a
    // question.
    state.clearHeldAnswer();
    if (m_host.findBoxText().isEmpty() && m_host.replaceBoxText().isEmpty()) {
        m_host.tell(RunMessage::note(RunMessages::nothingToUndo()));
        return;
    }
    if (!m_host.hasEntry(0)) {
        m_host.warn(RunMessage::note(RunMessages::noFiles()));
        return;
    }
    m_undoing = true;
    m_replacementCount = 0;
    Flow flow = Flow::Next;
    for (int index = 0; flow == Flow::Next && m_host.hasEntry(index); ++index)
        flow = undoFile(index);
    m_undoing = false;
    if (flow == Flow::Abandon) {
        m_host.abandonRun();
        return;
    }
    // After EndRun the failure has been told, and a closing count would suggest that the whole
    // list was gone through. Files written before the failure stay written.
    if (flow != Flow::Next)
        return;
    tellReplacementCount();
}

FindReplaceRun::Flow FindReplaceRun::undoFile(int index)
{
    m_host.selectEntry(index);
    FileWork work;
    work.path = m_host.entry(index);
    if (m_options.skipBinary && judgeFile(work.path).binary)
        return Flow::Next;
    ReadResult read = readWholeFile(work.path, kMaxDocumentBytes);
    if (read.status == FileResult::Status::TooBig) {
        m_host.warn(RunMessage::fileFailure(RunMessages::fileTooBig()));
        // warn() returns nothing, so whether the program began to end while the message was up has
        // to be asked afterwards.
        return m_host.ending() ? Flow::Abandon : Flow::EndRun;
    }
    if (!read.ok()) {
        m_host.tell(RunMessage::fileFailure(RunMessages::errorOccurred(
            read.status == FileResult::Status::ShortRead ? ErrorNumber::PastEndOfFile : errorNumberOf(read))));
        return m_host.ending() ? Flow::Abandon : Flow::EndRun;
    }
    work.snapshot = read.snapshot;
    work.document.load(read.bytes);
    // Gives up this reference to the raw bytes, so that they are not held here through the search
    // and its questions.
    read.bytes = QByteArray();
    const Flow searched = undoSearch(work);
    if (searched != Flow::Next)
        return searched == Flow::Abandon ? Flow::Abandon : Flow::EndRun;
    const RunDocument::Outcome outcome = work.document.finish();
    // Either call gets the snapshot of the read, and a failure of either ends the undo, even for a
    // page that needed no change.
    const FileResult written = outcome.changed ? writeFileSafely(work.path, outcome.bytes, work.snapshot)
                                               : touchUnchanged(work.path, work.snapshot);
    if (!written.ok()) {
        m_host.tell(RunMessage::fileFailure(RunMessages::writeFailed(written, work.path)));
        return m_host.ending() ? Flow::Abandon : Flow::EndRun;
    }
    m_host.clearDocument();
    return Flow::Next;
}

// Positions count from 1, and 0 means no further hit. Nothing in this loop clears the held answer:
// once it is Change or AlwaysChange, the hits after it are changed without a question, in later
// files too, while Skip asks again at each hit. SAFE mode never gets as far as asking at a hit.
FindReplaceRun::Flow FindReplaceRun::undoSearch(FileWork &work)
{
    RunState &s = m_host.state();
    RunDocument &document = work.document;
    qsizetype searchStart = 0;
    for (;;) {
        const QString pattern = forDocument(m_host.replaceBoxText(), document);
        if (searchStart == 0)
            searchStart = 1;
        // Asked before the search, so it can appear for a file without a further hit.
        if (!s.answerHeld()) {
            m_host.showDocument(document, 0, 0);
            if (!m_host.askConfirmation())
                return Flow::Abandon;
        }
        FindPattern &searched = patternFor(pattern);
        const RunDocument::Found found = pattern.isEmpty() ? RunDocument::Found{} : document.find(searchStart, searched);
        const qsizetype hit = found.position;
        if (hit == 0)
            return Flow::Next;
        // Counted before the answer is known and taken back on Skip; SAFE mode keeps it, as its
        // count is of what would be done.
        ++m_replacementCount;
        // With Preserve Case a hit may be longer or shorter than the text searched for.
        const qsizetype length = found.length;
        // currentText counts from 0 and takes an end position: hit 5 with length 3 asks for 4 to
        // 7.
        const QString hitText =
            searched.options().preserveCase ? document.currentText(hit - 1, hit - 1 + length) : QString();
        const QString replacement = searched.withCaseOf(hitText, forDocument(m_host.findBoxText(), document));
        if (s.safeMode) {
            searchStart = hit + length;
            continue;
        }
        if (s.heldAnswer == HitAnswer::Skip) {
            if (!prompt(document, hit, length))
                return Flow::Abandon;
            if (s.heldAnswer == HitAnswer::Skip) {
                --m_replacementCount;
                searchStart = hit + length;
                continue;
            }
        }
        if (s.heldAnswer == HitAnswer::Change || s.heldAnswer == HitAnswer::AlwaysChange) {
            if (!document.replace(hit, length, replacement)) {
                // Returning here keeps undoFile from writing, so the replacements already made in
                // this page stay in memory and its file is not rewritten.
                m_host.tell(RunMessage::fileFailure(RunMessages::errorOccurred(ErrorNumber::CannotEncode)));
                return m_host.ending() ? Flow::Abandon : Flow::EndRun;
            }
            searchStart = hit + replacement.size() + 1;
            continue;
        }
        searchStart = hit + length;
    }
}

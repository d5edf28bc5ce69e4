#pragma once

#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// A replace set: Find → Replace pairs that one run applies in order to each file's text
// as the pair before left it. The texts are held as the boxes hold theirs, lines joined
// by CR LF, and go through the run as the boxes' texts would.
struct ReplacePair
{
    QString find;
    QString replace;
    bool operator==(const ReplacePair &) const = default;
};

struct ReplaceSet
{
    QString name; // the set file's name, as the boxes and the history show it
    std::vector<ReplacePair> pairs;

    bool isEmpty() const { return pairs.empty(); }
    // What the Find and Replace boxes show while the set is on the run.
    QString label() const;
    // What the question at a hit of the pair (0-based) is headed with: "2 of 5: Old → New".
    QString pairCaption(qsizetype index) const;
};

// The set file: UTF-8 text, one pair a line, FIND <TAB> REPLACE. In the texts \t, \n,
// \r and \\ stand for a tab, a line break (the document's own, as in the boxes), a
// lone CR and a backslash, and \# for a '#' (so that a Find text may start with one).
// Blank lines and lines that start with '#' are left out.
namespace ReplaceSetFile {

struct Read
{
    std::optional<ReplaceSet> set; // none: `error` says why, with the line
    QString error;
};

Read read(const QString &path);
Read parse(const QByteArray &bytes, const QString &name);
QByteArray format(const ReplaceSet &set);
FileResult write(const QString &path, const ReplaceSet &set);

} // namespace ReplaceSetFile

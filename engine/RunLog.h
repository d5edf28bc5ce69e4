#pragma once

#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The run log, logfile.txt in the application folder: one file record per file a run
// takes on, one hit record per hit, every line ended by CR LF. Each record is appended
// in one write and the file is closed again, so a record is complete on disk when the
// call returns. Text is written as UTF-8, as everything the program writes from a box.
namespace RunLog {

enum class HitAction { None, Replaced, Skipped };

// The records' fixed words, spelled here once: the writer below is made of them, and
// whoever reads a log back reads it by them. A label is followed by its value and CR LF.
namespace Format {
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kHeader[] = "*************************** Valdrix Logfile Begins **************************";
inline constexpr char kFile[] = "File:\t\t";
inline constexpr char kFind[] = "Find:\t\t";
inline constexpr char kReplace[] = "Replace:\t\t";
inline constexpr char kPosition[] = "Position:\t";
inline constexpr char kAction[] = "Action:\t\t";
inline constexpr char kReplacement[] = "Replacement:\t";
inline constexpr char kSkipped[] = "Skipped:\t";
// The values of an "Action:" line.
inline constexpr char kReplaced[] = "Replaced";
inline constexpr char kSkippedHit[] = "Skipped";
} // namespace Format

// Where the log lives (the log viewer reads it from here).
QString path();

QByteArray fileRecord(const QString &file, const QString &findText, const QString &replaceText);
// Its parts: the header and "File:" line, and the "Find:" and "Replace:" lines.
QByteArray fileLines(const QString &file);
QByteArray textLines(const QString &findText, const QString &replaceText);
// A replaced hit's replacement is written after its action when a template made it.
QByteArray hitRecord(qsizetype position, HitAction action, const std::optional<QString> &replacement = std::nullopt);
// A file a run left alone without reading it (a binary file), and why.
QByteArray skippedRecord(const QString &file, const QString &reason);

// The records of one file as a run decides them. The run writes them once it knows
// whether the file's new text reached the disk: the log must not say "Replaced" for a
// replacement that was never written. Such a hit keeps its place and its "Position:"
// line, without the "Action:" line, which is how the log tells a hit left unchanged.
// What comes before the first replacement may go to the log earlier, while the run
// asks about the file (takeDecided); the rest follows.
class FileRecords
{
public:
    // withTexts false: the header and the file's line only, for a replace set whose
    // pairs' texts come before their hits (addTexts).
    void setFileRecord(const QString &file, const QString &findText, const QString &replaceText,
                       bool withTexts = true)
    {
        m_fileRecord = withTexts ? fileRecord(file, findText, replaceText) : fileLines(file);
    }
    void addTexts(const QString &findText, const QString &replaceText)
    {
        m_hits.push_back({0, HitAction::None, std::nullopt, textLines(findText, replaceText)});
    }
    void setSkippedRecord(const QString &file, const QString &reason) { m_fileRecord = skippedRecord(file, reason); }
    void addHit(qsizetype position, HitAction action, const std::optional<QString> &replacement = std::nullopt)
    {
        m_hits.push_back({position, action, replacement, {}});
    }
    bool isEmpty() const { return m_fileRecord.isEmpty() && m_hits.empty(); }
    // The records decided so far and not taken yet, up to the first replacement, or all
    // of them where `claimsToo` (a run that writes nothing); taken as logged.
    QByteArray takeDecided(bool claimsToo);
    // The records not taken yet as they go to the log; `written`: the file's new text
    // is on disk.
    QByteArray bytes(bool written) const;
    // All of the records as they go to the log once the file is written, and how many
    // of their bytes were taken already.
    QByteArray allWritten() const;
    qsizetype takenBytes() const { return m_takenBytes; }

private:
    struct Hit
    {
        qsizetype position;
        HitAction action;
        std::optional<QString> replacement;
        QByteArray texts; // not a hit: a set's pair's "Find:" and "Replace:" lines
    };
    QByteArray hitsFrom(size_t first, bool written) const;

    QByteArray m_fileRecord;
    std::vector<Hit> m_hits;
    bool m_fileRecordTaken = false;
    size_t m_hitsTaken = 0;
    qsizetype m_takenBytes = 0;
};

// Appends records in one write.
FileResult append(const QByteArray &records);

// Deletes the log; false when it does not exist or cannot be deleted.
bool clear();

} // namespace RunLog

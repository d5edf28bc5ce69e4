#pragma once

// How an entry of the run history is laid out on the disk: its "run" head, its records
// and their packs (see RunHistory.h). Internal to the history's own files.

#include "history/RunHistory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <utility>

namespace RunHistory::detail {

using Fields = QList<std::pair<QByteArray, QByteArray>>;

QByteArray encodeFields(const char *format, const Fields &fields);
// The fields of a header up to its "end" line; `end` is where the bytes after it start.
bool decodeFields(const QByteArray &text, const char *format, Fields &fields, qsizetype &end);
QByteArray field(const Fields &fields, const char *key);
// A text as a field's value, and back.
QByteArray text(const QString &s);
QString untext(const QByteArray &b);
QByteArray hex(quint64 value);

int syncFolder(const QString &path);
// Writes a small file of ours whole and synced; it is new (O_EXCL) or replaced by rename.
int writeSynced(const QString &path, const QByteArray &head, const QByteArray &body = {});
QByteArray readAll(const QString &path);

enum class EntryState { Running, Done, CutShort };

struct EntryHead
{
    Run run;
    EntryState state = EntryState::Done;
    qint64 bytes = -1; // what the entry holds on the disk, where its end told it
};

QByteArray encodeRun(const Run &run, EntryState state, qint64 bytes = -1);
bool decodeRun(const QByteArray &bytes, EntryHead &head);
QByteArray encodeRecord(const FileRecord &f, int slot);
// A linked copy's name, as a record gives it: "<slot>.old" in the entry's folder.
bool isCopyName(const QString &name);

struct RecordRead
{
    bool ok = false;   // a whole header
    bool gone = false; // dropped after its write failed
    int slot = 0;
    qint64 next = -1;  // where the next record of the pack starts; -1 after the last
};

// The record that starts at `offset`: only its header, unless `bytes` asks for the old
// bytes too. A record file of the earlier layout holds one record, its bytes to the end.
RecordRead readRecord(QFile &file, const QString &path, qint64 offset, FileRecord &f, QByteArray *bytes = nullptr);
// Marks a pack's record as dropped; synced when the caller asks (the recovery).
int markGone(int packFd, qint64 recordOffset, bool sync);
// The entry's head and its records, in the order of their slots.
bool loadEntry(const QString &dir, EntryHead &head);

} // namespace RunHistory::detail

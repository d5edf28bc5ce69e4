#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Our own small RTF reader: what a word processor's RTF file says, as paragraphs of
// formatted runs. It reads groups, the font and colour tables, character formatting
// (bold, italic, underline, strike, size, face, colour), paragraphs and their
// alignment, line breaks, tabs, \'hh in the document's code page and \uN escapes,
// and skips destinations that hold no text of the document (\*, pictures, style
// sheets, document information, ...). Malformed input is read as far as it goes;
// the reader never fails, and its work is linear in the size of the input.

struct RtfCharFormat
{
    QString fontFamily;      // empty: the reader's default
    double pointSize = 12.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hasColor = false;   // false: the automatic colour
    quint32 rgb = 0;         // 0xRRGGBB when hasColor

    bool operator==(const RtfCharFormat &) const = default;
};

struct RtfRun
{
    QString text;            // may hold '\t' and U+2028 (a line break inside the paragraph)
    RtfCharFormat format;
};

struct RtfParagraph
{
    enum class Alignment { Left, Center, Right, Justify };
    Alignment alignment = Alignment::Left;
    QList<RtfRun> runs;
};

struct RtfDocument
{
    QList<RtfParagraph> paragraphs;
    // The text alone: paragraphs joined by '\n', line breaks as '\n'.
    QString plainText() const;
};

// True for content that is RTF: it starts with "{\rtf".
bool looksLikeRtf(const QByteArray &bytes);

RtfDocument readRtf(const QByteArray &bytes);

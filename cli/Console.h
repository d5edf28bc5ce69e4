#pragma once

#include <QString>

#include <cstdio>
#include <optional>

// The terminal of a command that runs without windows: messages on standard output,
// failures and progress on standard error, answers from standard input. Progress is a
// bar redrawn in place when standard error is a terminal, and nothing otherwise (a
// script's log would fill with it); any other output first takes the bar off its line.
// Verbose names each file as it is done, a line each, wherever standard error goes;
// quiet leaves only failures and questions.
class Console
{
public:
    Console(std::FILE *in = stdin, std::FILE *out = stdout, std::FILE *err = stderr);

    enum class Chatter { Normal, Quiet, Verbose };
    void setChatter(Chatter chatter) { m_chatter = chatter; }

    bool outIsTerminal() const { return m_outTerminal; }
    // Standard output carries data (a diff, JSON Lines) from here on: the messages and
    // questions go to standard error.
    void keepOutputForData() { m_messages = m_err; }
    void say(const QString &text);  // a line on standard output
    void note(const QString &text); // the same, but not when quiet
    void sayWithoutNewline(const QString &text);
    void sayBytes(const QByteArray &bytes); // as they are, such as a file's lines in a diff
    void fail(const QString &text); // "valdrix: " + text on standard error
    // A line from standard input without its line break; nothing at its end. A line
    // that did not come from a terminal is shown, so the output reads as a dialogue.
    std::optional<QString> readLine();

    // Files done of total (-1: not known yet); redraws the bar as often as a person can
    // follow it.
    void progress(qint64 done, qint64 total, const QString &lastFile);
    // The bar's last state stays on screen, ended by a line break (once).
    void endProgress();

    // What a message names (a path, a text from a file) without the control characters
    // a terminal would act on: they are shown as ^X or as \uXXXX.
    static QString printable(const QString &text);
    // A file's name as git prints one (FileNames::quoted).
    static QString quotedName(const QString &name);

private:
    void takeBarOff();
    void drawBar(qint64 done, qint64 total);

    std::FILE *m_in;
    std::FILE *m_out;
    std::FILE *m_err;
    std::FILE *m_messages; // where say() writes
    bool m_inTerminal = false;
    bool m_outTerminal = false;
    bool m_errTerminal = false;
    Chatter m_chatter = Chatter::Normal;
    bool m_barShown = false;
    bool m_progressEnded = false; // its last state is on screen, with its line ended
    qint64 m_lastDone = -1;
    qint64 m_lastTotal = 0;
    qint64 m_lastDrawnMs = -1;
};

#pragma once

// The program itself, started as a command from the terminal would start it: without
// a display and without QT_QPA_PLATFORM. It runs from a copy in a folder of the test's
// own, which is therefore its application folder (the logfile lands there).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace CliTest {

// Its output, a line an entry.
inline QStringList lines(const QByteArray &output)
{
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The files the command took on, in order, from its plain progress lines.
inline QStringList filesDone(const QByteArray &err)
{
    static const QRegularExpression progress(QStringLiteral("^\\d+/\\d+ (.*)$"));
    QStringList files;
    for (const QString &line : lines(err))
        if (const QRegularExpressionMatch m = progress.match(line); m.hasMatch())
            files << m.captured(1);
    return files;
}

struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool finished = false;
};

class Program
{
public:
    Program()
    {
        m_path = m_folder.filePath(QStringLiteral("valdrix"));
        if (!QFile::copy(QStringLiteral(VX_VALDRIX_BINARY), m_path))
            qFatal("cannot copy the program to %s", qPrintable(m_path));
        QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::ExeOwner);
    }
    QString appFolder() const { return m_folder.path(); }
    QString logPath() const { return m_folder.filePath(QStringLiteral("logfile.txt")); }

    // Every wait is bounded: a command that hangs is killed and fails the test.
    Result run(const QStringList &arguments, const QByteArray &input = QByteArray(),
               const QString &workingFolder = QString()) const
    {
        return start(m_path, arguments, input, workingFolder);
    }

    // The same started by sh(1) after `shellPrefix` (such as a ulimit).
    Result runAfter(const QString &shellPrefix, const QStringList &arguments) const
    {
        QString command = shellPrefix + QStringLiteral(" && exec ") + quoted(m_path);
        for (const QString &argument : arguments)
            command += QLatin1Char(' ') + quoted(argument);
        return start(QStringLiteral("sh"), {QStringLiteral("-c"), command}, QByteArray(), QString());
    }

    // The same as another user (through setpriv(1), run as root), whom the program's
    // folder is opened to.
    Result runAsUser(uint uid, uint gid, const QStringList &arguments, const QString &workingFolder) const
    {
        QFile::setPermissions(m_folder.path(), QFile::permissions(m_folder.path()) | QFileDevice::ReadOther
                                                   | QFileDevice::ExeOther);
        QString command = QStringLiteral("exec setpriv --reuid=%1 --regid=%2 --clear-groups ").arg(uid).arg(gid)
                          + quoted(m_path);
        for (const QString &argument : arguments)
            command += QLatin1Char(' ') + quoted(argument);
        return start(QStringLiteral("sh"), {QStringLiteral("-c"), command}, QByteArray(), workingFolder);
    }

    // Arguments given as bytes, which need not be UTF-8 (a QProcess argument is text):
    // each is handed over by sh(1) from octal escapes.
    Result runWithBytes(const QList<QByteArray> &arguments, const QString &workingFolder = QString(),
                        const QByteArray &input = QByteArray()) const
    {
        QString command = QStringLiteral("exec ") + quoted(m_path);
        for (const QByteArray &argument : arguments) {
            QString escaped;
            for (const char byte : argument)
                escaped += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
            command += QStringLiteral(" \"$(printf '%1')\"").arg(escaped);
        }
        return start(QStringLiteral("sh"), {QStringLiteral("-c"), command}, input, workingFolder);
    }

    // The same on a terminal of its own (through script(1)): its standard streams are
    // all that terminal, and the output is what the terminal was sent. Nothing when
    // script(1) is missing.
    std::optional<Result> runOnTerminal(const QStringList &arguments) const
    {
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            return std::nullopt;
        QString command = quoted(m_path);
        for (const QString &argument : arguments)
            command += QLatin1Char(' ') + quoted(argument);
        return start(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")}, QByteArray(), QString());
    }

private:
    static QString quoted(QString argument)
    {
        return QLatin1Char('\'') + argument.replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
    }

    static Result start(const QString &program, const QStringList &arguments, const QByteArray &input,
                        const QString &workingFolder)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(program, arguments);
        Result result;
        if (!process.waitForStarted(10000))
            return result;
        process.write(input);
        process.closeWriteChannel();
        result.finished = process.waitForFinished(30000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace CliTest

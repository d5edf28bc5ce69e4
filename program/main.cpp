#include "session/CommandLine.h"
#include "program/StartupRecovery.h"
#include "app/Form1.h"
#include "app/StartArguments.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "platform/BuildConfig.h"
#include "storage/FileNames.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

// Commands that run without a window (valdrix run, ...) and whatever is answered without
// one (help, version, bad arguments) get a plain core application: they need no display.
static int runWithoutWindow(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine::setIdentity();
    if (Cli::isCommand(argc, argv)) {
        (void)recoverFromKill(); // what a kill cut short
        Console console;
        return Cli::runCommand(FileNames::argumentsFromNative(argc, argv), QDir::currentPath(), console);
    }
    // The commands speak English; the help and its list of commands follow the desktop.
    Translations::install(QLocale::system());
    // Names are bytes: one that is not UTF-8 must still name its file.
    CommandLine::Request request =
        CommandLine::parse(FileNames::argumentsFromNative(argc, argv), QDir::currentPath(), Cli::commandNames());
    if (request.kind == CommandLine::Request::Kind::Help || request.kind == CommandLine::Request::Kind::UnknownCommand)
        request.text += QLatin1Char('\n') + Cli::commandListing();
    return CommandLine::answer(request);
}

int main(int argc, char *argv[])
{
    if (Cli::isCommand(argc, argv) || !CommandLine::needsWindow(argc, argv))
        return runWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    CommandLine::setIdentity();
    Translations::install(QLocale::system()); // Qt's dialogs and the window in the desktop's language
    QGuiApplication::setDesktopFileName(QString::fromLatin1(BuildConfig::kAppId));
    // Qt has taken its own options (-platform, ...) out of argv by now.
    const CommandLine::Request request = CommandLine::parse(FileNames::argumentsFromNative(argc, argv), QDir::currentPath());
    if (request.kind != CommandLine::Request::Kind::Window)
        return CommandLine::answer(request);

    QApplication::setQuitOnLastWindowClosed(false);
    (void)recoverFromKill(); // what a kill cut short
    Form1 form;
    form.load();
    form.show();
    openStartArguments(form, request);
    return app.exec();
}

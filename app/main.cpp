#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/StartArguments.h"

#include <QApplication>
#include <QDir>

// Asks answered without a window (and, later, commands that run without one) get a
// plain core application, so they need no display.
static int runWithoutWindow(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine::setIdentity();
    return CommandLine::answer(CommandLine::parse(app.arguments(), QDir::currentPath()));
}

int main(int argc, char *argv[])
{
    if (!CommandLine::needsWindow(argc, argv))
        return runWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    CommandLine::setIdentity();
    QGuiApplication::setDesktopFileName(QStringLiteral(VALDRIX_APP_ID));
    const CommandLine::Request request = CommandLine::parse(app.arguments(), QDir::currentPath());
    if (request.kind != CommandLine::Request::Kind::Window)
        return CommandLine::answer(request);

    QApplication::setQuitOnLastWindowClosed(false);
    Form1 form;
    form.load();
    form.show();
    openStartArguments(form, request);
    return app.exec();
}

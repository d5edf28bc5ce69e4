#include "app/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrix"));
    QApplication::setQuitOnLastWindowClosed(false);
    Form1 form;
    form.load();
    form.show();
    return app.exec();
}

// Shows the main window as a user sees it after a few minutes of work: browsing a
// small site, some pages on the replace list, a Find and a Replace text. Used to take
// the README's picture under Xvfb:
//   /work/shared/tools/screenshot shot.png 3 build/tools/screenshot_main_window OUT.png
// It saves the window itself to OUT.png and stays up until it is ended.

#include "app/Form1.h"
#include "gather/BrowserLists.h"
#include "gather/ReplaceList.h"

#include "platform/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
void writePage(const QString &path, const QString &title)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QStringLiteral("<html>\r\n<head><title>%1</title></head>\r\n<body>\r\n"
                           "<h1>%1</h1>\r\n<p>Welcome to Example Widgets.</p>\r\n"
                           "<p class=\"footer\">&copy; 2003 Example Widgets Ltd.</p>\r\n"
                           "</body>\r\n</html>\r\n").arg(title).toUtf8());
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Translations::install(QLocale::system()); // LANG=de_DE.UTF-8 shows the German windows
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("main-window.png");
    // An optional second argument scales the window, to look at the resizer's work.
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    const QString site = QDir::tempPath() + QStringLiteral("/valdrix-demo/example-site");
    QDir().mkpath(site);
    for (const char *sub : {"about", "catalogue", "images", "news", "support"})
        QDir(site).mkpath(QString::fromLatin1(sub));
    for (const char *page : {"index", "contact", "prices", "team", "history", "order", "faq"}) {
        QString title = QString::fromLatin1(page);
        title[0] = title[0].toUpper();
        writePage(site + QLatin1Char('/') + QString::fromLatin1(page) + QStringLiteral(".htm"), title);
    }
    QDir::setCurrent(site);

    Form1 form;
    form.show();
    form.Text2->setPlainText(QStringLiteral("&copy; 2003 Example Widgets Ltd."));
    form.Text3->setPlainText(QStringLiteral("&copy; 2003-2026 Example Widgets Ltd."));
    for (int i = 0; i < form.File1->count(); ++i)
        form.File1->item(i)->setSelected(form.File1->fileName(i) != QLatin1String("order.htm"));
    form.Command3->click();
    form.File1->clearSelection();
    form.List1->setCurrentRow(2);
    if (scale > 0 && scale != 1.0)
        form.resize(form.size() * scale);

    QTimer::singleShot(1600, &form, [&form, out] { form.grab().save(out); });
    return app.exec();
}

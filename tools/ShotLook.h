#pragma once
// What the screenshot tools share: the German windows, a dark palette to look for dim
// text, the program's files in a temporary folder, and a site folder, deep with "long".
#include "history/RunHistory.h"
#include "platform/Translations.h"
#include "storage/WriteJournal.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>

inline QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    p.setColor(QPalette::Text, QColor(220, 220, 220));
    p.setColor(QPalette::Button, QColor(55, 55, 60));
    p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    p.setColor(QPalette::ToolTipText, QColor(220, 220, 220));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return p;
}

// Sets the look the arguments ask for and returns the (made) folder of the site.
inline QString setUpShot(const QStringList &args, const QTemporaryDir &data)
{
    Translations::install(QLocale::system()); // LANGUAGE=de shows the German windows
    if (args.contains(QLatin1String("dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    WriteJournal::setFolder(data.filePath(QStringLiteral("journal")));
    RunHistory::setFolder(data.filePath(QStringLiteral("history")));
    QString site = data.filePath(QStringLiteral("site"));
    if (args.contains(QLatin1String("long")))
        site += QStringLiteral("/customers/old-company-limited/website-archive-2002/www.old-company-example.co.uk"
                               "/public_html/en/about-us/company-information");
    QDir().mkpath(site);
    return site;
}

/*
 * Swaps the application's translators: those of an earlier call are found by their shared object
 * name and deleted, then Qt's and the program's are loaded for the locale.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kTranslatorName = QStringLiteral("vxTranslator");

void load(const QLocale &locale, const QString &name, const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    auto *translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void Translations::install(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    const auto installed = app->findChildren<QTranslator *>(kTranslatorName, Qt::FindDirectChildrenOnly);
    // The list is a copy, so deleting the application's children does not disturb the loop.
    for (QTranslator *old : installed) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Qt searches the translator installed last first, so the program's texts win over Qt's.
    load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The program's own, built into its resources.
    load(locale, QStringLiteral("valdrix"), QStringLiteral(":/i18n"));
}

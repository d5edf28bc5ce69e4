#include "TestSupport.h"

#include "app/Form1.h"
#include "platform/Translations.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

// The language follows the locale: Qt's own dialogs and the main window speak it, and
// English keeps the design's texts.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void languages_data();
    void languages();
};

void TestTranslations::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Translations::install(QLocale());
}

void TestTranslations::languages_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("addSelected");
    QTest::addColumn<QString>("listTip");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "Abbrechen" << "Suchen in:"
                            << "&Datei" << "&Auswahl dazu" << "Liste der zu ändernden Datei(en)";
    QTest::newRow("French of Belgium") << QLocale(QLocale::French, QLocale::Belgium) << "Annuler"
                                       << "Voir dans :" << "&Fichier" << "&Sélection"
                                       << "Liste des fichiers à modifier";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "Cancel" << "Look in:"
                             << "&File" << "Add &Selected" << "List of file(s) to be changed";
    QTest::newRow("no translation keeps English")
        << QLocale(QLocale::Swahili, QLocale::Kenya) << "Cancel" << "Look in:" << "&File" << "Add &Selected"
        << "List of file(s) to be changed";
}

void TestTranslations::languages()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, cancel);
    QFETCH(QString, lookIn);
    QFETCH(QString, fileMenu);
    QFETCH(QString, addSelected);
    QFETCH(QString, listTip);
    TestSupport::FreshProgram program;
    QLocale::setDefault(locale);
    Translations::install(QLocale());

    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const QLabel *lookInLabel = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookInLabel);
    QCOMPARE(lookInLabel->text(), lookIn);

    const auto form = TestSupport::makeForm1();
    QCOMPARE(form->mnufile->title(), fileMenu);
    QCOMPARE(form->Command3->text(), addSelected);
    QCOMPARE(form->List1->toolTip(), listTip);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

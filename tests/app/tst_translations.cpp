/*
 * Checks the program's translations from two sides: the texts that real windows show under a given
 * locale, and the .ts files they come from. A window test first installs a language with
 * useLanguage(), then builds the window through openWindow() or makeForm1(), and finally reads its
 * texts or passes it to accelClashes() or cutCaptions(). The file test reads each .ts file with
 * readTs() and compares every source with its translation. The installed language is shared by the
 * whole process, so cleanup() puts English back after each row.
 */
#include "TestSupport.h"
#include "app/DesignWindows.h"

#include "app/Form1.h"
#include "app/frmExclude.h"
#include "auxwin/Form2.h"
#include "auxwin/Form6.h"
#include "auxwin/frmSplash.h"
#include "engine/Form3.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "history/frmHistory.h"
#include "app/frmFileFilters.h"
#include "app/frmReplaceSet.h"
#include "engine/ReviewedPages.h"
#include "review/frmReview.h"
#include "platform/Questions.h"
#include "platform/Translations.h"
#include "templates/foot.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <functional>

namespace {

using DesignWindows::WindowMaker;

// The windows whose texts are checked.
const QList<QPair<const char *, WindowMaker>> &windows()
{
    // The list is kept in DesignWindows, so a window added there gets its accelerator and width
    // rows here without further change.
    return DesignWindows::all();
}

// The main window as the program shows it and, over it, the named window shown (none
// for a name the list does not have); "Form1" is the main window itself.
struct OpenedWindow
{
    // Making an OpenedWindow already builds the main window, so the language has to be installed
    // before one is created.
    std::unique_ptr<Form1> form = TestSupport::makeForm1();
    // Members are destroyed in reverse order, so this one goes first. If it stood above form, the
    // main window would delete its child and this pointer would then delete it a second time.
    std::unique_ptr<QWidget> made; // goes before the main window, its parent
    // Only points at one of the two windows above and owns nothing. Moving the struct leaves it
    // valid, because the windows themselves stay where they are.
    QWidget *shown = form.get();
};

OpenedWindow openWindow(const QString &name)
{
    OpenedWindow opened;
    if (name == QLatin1String("Form1"))
        return opened;
    // Cleared so that an unknown name gives null instead of silently testing the main window; the
    // callers check for it.
    opened.shown = nullptr;
    for (const auto &entry : windows()) {
        if (name == QLatin1String(entry.first)) {
            // The maker returns a plain pointer, which is owned here from now on. It is given the
            // main window, which every listed window needs to be built.
            opened.made.reset(entry.second(*opened.form));
            opened.made->show();
            opened.shown = opened.made.get();
        }
    }
    return opened;
}

// What a user reads on a control: a caption, a frame's title, a menu's title.
QString shownText(const QObject *object)
{
    // Buttons, labels, frames and menus are widgets as well, so the general QWidget case has to
    // come last. Asked first, it would return their window title instead of their caption.
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(object))
        return label->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(object))
        return frame->title();
    if (const auto *menu = qobject_cast<const QMenu *>(object))
        return menu->title();
    // Menu items are actions and not widgets, so they need a case of their own.
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->text();
    if (const auto *widget = qobject_cast<const QWidget *>(object))
        return widget->windowTitle();
    return QString();
}

// The key an "&" caption gives Alt, lower case; none for a caption without one.
QChar mnemonic(const QString &text)
{
    // Stops one short of the end, since the key is the character after the "&"; a lone "&" at the
    // very end gives no key.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        // "&&" is a literal ampersand, so both characters are skipped: "A && &B" gives b.
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        // Lower case makes "&File" and "&find" compete for the same key, as they do on the
        // keyboard.
        return text.at(i + 1).toLower();
    }
    return QChar();
}

// "caption / caption: key" for each key two captions of one group share.
QStringList collisions(const QStringList &captions)
{
    QStringList found;
    QHash<QChar, QString> owners;
    for (const QString &caption : captions) {
        const QChar key = mnemonic(caption);
        if (key.isNull())
            continue;
        // The first caption keeps the key and each later one is reported against it: "&File",
        // "&Find" and "&Form" give "&File / &Find: f" and "&File / &Form: f".
        if (owners.contains(key))
            found << owners.value(key) + QStringLiteral(" / ") + caption + QStringLiteral(": ") + key;
        else
            owners.insert(key, caption);
    }
    return found;
}

// The key groups of a window: each menu's items, the menu bar's titles, and the
// window's own buttons, checks and frames.
QStringList accelClashes(QWidget *window)
{
    QStringList found;
    QList<QWidget *> menus;
    // findChildren() goes down through all levels, so submenus are included. Each is a group of
    // its own, because its keys work only while it is open.
    for (QMenu *menu : window->findChildren<QMenu *>())
        menus << menu;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        menus << bar;
    for (QWidget *menu : menus) {
        QStringList captions;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                captions << action->text();
        // Collisions are looked for within one menu at a time; the same key in two different menus
        // is fine.
        found << collisions(captions);
    }
    // All buttons and frames of the window share one group, separate from the menu bar. In
    // English, "&File" on the main window's bar and "&Find/Replace" on its button are therefore
    // not reported.
    QStringList controls;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        controls << button->text();
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>())
        controls << frame->title();
    found << collisions(controls);
    return found;
}

// "objectName: text" for each caption wider than its control. The design's controls
// have fixed sizes, so a longer translation would be cut off.
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    const auto check = [&cut](const QWidget *control, const QString &text, int needed) {
        // Asks whether the control would show once its window does, so controls hidden on purpose
        // are left out.
        if (!control->isVisibleTo(control->window()) || text.isEmpty())
            return;
        if (needed > control->width())
            cut << control->objectName() + QStringLiteral(": \"") + text + QStringLiteral("\" needs ")
                       + QString::number(needed) + QStringLiteral(" of ") + QString::number(control->width());
    };
    // Removes each "&" that no other "&" follows: "&Save" becomes "Save", and "A && B" keeps one
    // and becomes "A & B", as drawn.
    const auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); };
    // The 6 extra pixels stand for the button's edges: a text of 70 needs a button at least 76
    // wide.
    for (const QPushButton *button : window->findChildren<QPushButton *>())
        check(button, button->text(), button->fontMetrics().horizontalAdvance(plain(button->text())) + 6);
    // The size hint already includes the box and the gap beside the text, so nothing is added and
    // no "&" has to be removed.
    for (const QCheckBox *box : window->findChildren<QCheckBox *>())
        check(box, box->text(), box->sizeHint().width());
    // A label that wraps can continue on the next line, and one with a picture shows no text, so
    // neither can be cut off this way.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (!label->wordWrap() && label->pixmap().isNull())
            check(label, label->text(), label->fontMetrics().horizontalAdvance(plain(label->text())));
    // A frame's title is drawn into its border, so 8 pixels are added to the text's width.
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>())
        check(frame, frame->title(), frame->fontMetrics().horizontalAdvance(plain(frame->title())) + 8);
    return cut;
}

// One message of a .ts file, together with the context it stands under.
struct TsEntry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// Returns the messages in file order, or an empty list if the file cannot be opened or is not
// well-formed XML. filesFinished() treats an empty list as a failure.
QList<TsEntry> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TsEntry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    TsEntry entry;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        // The name comes before the messages of its context, so it is remembered and applies to
        // each message until the next name.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts from empty fields, so nothing of the previous message can carry over.
            entry = TsEntry{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            // Without IncludeChildElements, an element nested in the text would count as a reading
            // error and the whole file would be dropped.
            entry.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // The translation follows the source inside a message, so the entry is complete at
            // this point.
            entries << entry;
        }
    }
    // An error anywhere discards what was read before it, so a file cut off halfway cannot pass on
    // its first entries.
    return xml.hasError() ? QList<TsEntry>{} : entries;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found << match.captured();
    // A translation may reorder the markers: "%1 of %2" and "%2: %1" both give %1, %2. Repeats are
    // kept, so using %1 twice where the source has it once counts as a difference.
    found.sort();
    return found;
}

void useLanguage(const QLocale &locale)
{
    // Must come first, because QLocale() on the next line is a copy of the default set here. In
    // the other order the previous language would be installed.
    QLocale::setDefault(locale);
    Translations::install(QLocale());
}

} // namespace

// The language follows the locale: Qt's own dialogs and the program's windows speak it,
// and English keeps the design's texts.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup();
    void languages_data();
    void languages();
    void germanWindows_data();
    void germanWindows();
    void germanMessage();
    void filesFinished_data();
    void filesFinished();
    void acceleratorsUnique_data();
    void acceleratorsUnique();
    // Borrows the rows of the accelerator test, so both tests cover the same languages and windows
    // and have to fetch the same two columns.
    void captionsFit_data() { acceleratorsUnique_data(); }
    void captionsFit();

private:
    // Made anew for each row by init() and released in cleanup() after the language has been put
    // back.
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

void TestTranslations::cleanup()
{
    // Deleting the windows does not undo the default locale or the installed translations. Without
    // this line the next test would start in the language of the last one.
    useLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    m_program.reset();
}

void TestTranslations::languages_data()
{
    // The cancel and lookIn columns are texts of Qt's own dialogs; the last three come from the
    // program's main window. A row passes only if both sets of translations are loaded.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("addSelected");
    QTest::addColumn<QString>("listTip");
    // Qt Test stores these plain literals as QString read from UTF-8, so umlauts and accents
    // arrive intact.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "Abbrechen"
                            << "Suchen in:"
                            << "&Datei"
                            << "Aus&wahl dazu"
                            << "Liste der zu ändernden Datei(en)";
    // Belgium instead of France shows that French is chosen by language and does not depend on one
    // country.
    QTest::newRow("French of Belgium") << QLocale(QLocale::French, QLocale::Belgium) << "Annuler"
                                       << "Voir dans :" << "&Fichier" << "&Sélection"
                                       << "Liste des fichiers à modifier";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "Cancel" << "Look in:"
                             << "&File" << "Add &Selected" << "List of file(s) to be changed";
    // For a language without a translation the English source texts must remain, in Qt's dialogs
    // as well as in the main window.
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
    // Installed before any widget is created, because the message box and the file dialog take
    // their texts while they are being built.
    useLanguage(locale);

    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    QFileDialog dialog;
    // A native dialog is drawn by the platform and has no Qt label inside, so Qt's own dialog is
    // forced before its child is looked up.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The object name belongs to the inside of Qt's dialog and not to this program, so a missing
    // label is reported before it is used.
    const QLabel *lookInLabel = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookInLabel);
    QCOMPARE(lookInLabel->text(), lookIn);

    const auto form = TestSupport::makeForm1();
    QCOMPARE(form->mnufile->title(), fileMenu);
    QCOMPARE(form->Command3->text(), addSelected);
    QCOMPARE(form->List1->toolTip(), listTip);
}

void TestTranslations::germanWindows_data()
{
    // The rows are samples over many windows and kinds of text: menu items, buttons, labels,
    // frames and window titles. Complete coverage of the entries is left to filesFinished().
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window's title
    QTest::addColumn<QString>("text");
    QTest::newRow("main window's status line") << "Form1"
                                               << "Label4(1)"
                                               << "# Dateien in der Liste:";
    QTest::newRow("main window's Options menu") << "Form1"
                                                << "mnuWholeWords"
                                                << "&Ganze Wörter";
    QTest::newRow("main window's accessible name") << "Form1"
                                                   << "Drive1Label"
                                                   << "Laufwerke";
    QTest::newRow("hit question") << "Form3"
                                  << ""
                                  << "Codesuche...";
    QTest::newRow("hit question's button") << "Form3"
                                           << "Command1(2)"
                                           << "&Immer ändern";
    QTest::newRow("scan window") << "Form4"
                                 << "Label1"
                                 << "Suche Dateien........";
    QTest::newRow("text search") << "fileadd"
                                 << "Check1"
                                 << "Groß/klein";
    QTest::newRow("templates' menu") << "foot"
                                     << "mnuSave"
                                     << "&Speichern unter...";
    QTest::newRow("templates' frame") << "foot"
                                      << "SSFrame2"
                                      << "Ersetzen:";
    QTest::newRow("About") << "Form2"
                           << "Label1(2)"
                           << "Entwicklung:";
    QTest::newRow("update check") << "Form6"
                                  << "Label6"
                                  << "Online-Version:";
    QTest::newRow("exclusions") << "frmExclude"
                                << "Check1"
                                << ".gitignore-Dateien beachten";
    QTest::newRow("document text window") << "frmDocTxt"
                                          << "cmdDefBrow"
                                          << "Im &Browser";
    QTest::newRow("text window's menu") << "frmDocTxt"
                                        << "mnuSaveAs"
                                        << "Speichern unter";
    QTest::newRow("log viewer") << "frmLogView"
                                << "cmdClose"
                                << "Schließen";
    QTest::newRow("run history") << "frmHistory"
                                 << ""
                                 << "Verlauf der Läufe";
    QTest::newRow("run history's button") << "frmHistory"
                                          << "cmdTakeBackRun"
                                          << "Diesen Lauf zurücknehmen";
    QTest::newRow("enlarged Find box") << "frmFindBox"
                                       << ""
                                       << "Suchfeld vergrößert";
}

void TestTranslations::germanWindows()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    useLanguage(QLocale(QLocale::German, QLocale::Germany));
    const auto opened = openWindow(window);
    QVERIFY2(opened.shown, qPrintable(window));
    QWidget *shown = opened.shown;
    // Searches for QObject and not QWidget, because rows such as mnuWholeWords name a menu action.
    const QObject *object = control.isEmpty() ? shown : shown->findChild<QObject *>(control);
    QVERIFY2(object, qPrintable(control));
    QCOMPARE(shownText(object), text);
}

// A message box's text, and the caption of a file dialog the program opens.
void TestTranslations::germanMessage()
{
    useLanguage(QLocale(QLocale::German, QLocale::Germany));
    const auto form = TestSupport::makeForm1();
    QuestionScript script;
    // Each answer is queued before the command that asks, so the question is answered by the
    // script and no real box waits for a user.
    script.answer(Questions::Answer::Ok);
    form->mnuClearLogf->trigger();
    script.answer(Questions::Answer::Ok);
    form->Command4->click(); // Remove, on an empty list
    script.answer(Questions::Answer::Ok);
    form->Command1->click(); // Find/Replace, with nothing to find
    // Compares all three texts in the order asked, so a missing or additional question fails here
    // as well.
    QCOMPARE(script.askedTexts(),
             (QStringList{QStringLiteral("Die Protokolldatei existiert nicht und kann daher nicht gelöscht werden!"),
                          QStringLiteral("Die Liste enthält keine Dateien zum Entfernen!"),
                          QStringLiteral("Kein Such- und Ersetzungstext eingegeben!")}));

    // Declared after the main window it is given, so it is destroyed before it.
    foot templates(form.get());
    script.answerFile(QString());
    templates.mnuSave->trigger();
    // Three message boxes and one file dialog make four; the dialog is the last and therefore has
    // index 3.
    QCOMPARE(script.asked().size(), 4);
    QCOMPARE(script.asked().at(3).title, QStringLiteral("Kopf-, Fußzeile speichern....."));
}

void TestTranslations::filesFinished_data()
{
    QTest::addColumn<QString>("path");
    // VX_TRANSLATIONS_DIR has to be defined by the build as a string literal, because
    // QStringLiteral accepts nothing else.
    const QDir folder(QStringLiteral(VX_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("valdrix_*.ts")}, QDir::Files);
    // Without this check a wrong folder would give no rows and the test would have nothing to
    // compare. Further valdrix_*.ts files get their rows by themselves.
    QVERIFY(files.contains(QStringLiteral("valdrix_de.ts")) && files.contains(QStringLiteral("valdrix_fr.ts")));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

// Every entry translated, none left from texts the program no longer has, and each keeps
// its source's placeholders and its one accelerator.
void TestTranslations::filesFinished()
{
    QFETCH(QString, path);
    const QList<TsEntry> entries = readTs(path);
    // Also catches a file that could not be read, for which readTs() returns an empty list.
    QVERIFY2(!entries.isEmpty(), qPrintable(path));
    // Problems are collected and reported together, so one run lists all the entries to correct
    // and does not stop at the first.
    QStringList problems;
    for (const TsEntry &e : entries) {
        const QString where = e.context + QStringLiteral(" \"") + e.source + QStringLiteral("\": ");
        // Reports the first problem that applies to an entry, so an unfinished one is not also
        // listed as empty. For accelerators only their presence is compared: "Add &Selected" and
        // "Aus&wahl dazu" use different keys and still pass.
        if (!e.type.isEmpty())
            problems << where + e.type;
        else if (e.translation.trimmed().isEmpty())
            problems << where + QStringLiteral("empty");
        else if (placeholders(e.source) != placeholders(e.translation))
            problems << where + QStringLiteral("placeholders differ");
        else if (mnemonic(e.source).isNull() != mnemonic(e.translation).isNull())
            problems << where + QStringLiteral("accelerator lost or added");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestTranslations::acceleratorsUnique_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("window");
    // Gives every window one row per language. English is included because the design's own texts
    // must meet the same rules.
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const QString language = QLocale::languageToString(locale.language());
        // The main window gets its row by hand, since openWindow() handles its name apart from the
        // list.
        QTest::newRow(qPrintable(language + QStringLiteral(" Form1"))) << locale << QStringLiteral("Form1");
        for (const auto &entry : windows())
            QTest::newRow(qPrintable(language + QLatin1Char(' ') + QLatin1String(entry.first)))
                << locale << QString::fromLatin1(entry.first);
    }
}

void TestTranslations::acceleratorsUnique()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, window);
    // Has to precede openWindow(), which builds the windows whose captions are compared.
    useLanguage(locale);
    const auto opened = openWindow(window);
    QVERIFY2(opened.shown, qPrintable(window));
    // Covers the opened window and what it contains. Keys in the main window behind it are checked
    // by the row named Form1.
    const QStringList clashes = accelClashes(opened.shown);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

void TestTranslations::captionsFit()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, window);
    useLanguage(locale);
    const auto opened = openWindow(window);
    QVERIFY2(opened.shown, qPrintable(window));
    // Widths are measured with the fonts the controls have in this run, so the result belongs to
    // the platform and style the test runs on.
    const QStringList cut = cutCaptions(opened.shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

// Starts a QApplication and runs the slots; the .moc include below provides the code that Q_OBJECT
// needs in a .cpp file.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

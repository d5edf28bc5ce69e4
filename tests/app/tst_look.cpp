// What the user sees: long paths, names with "&", the scan window's place, Tab in the
// Find and Replace boxes, the mask box, and every window readable in a dark palette.
#include "TestSupport.h"

#include "auxwin/Form2.h"
#include "auxwin/Form6.h"
#include "auxwin/frmSplash.h"
#include "gather/BrowserLists.h"
#include "engine/Form3.h"
#include "app/Controllers.h"
#include "gather/FolderScan.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "platform/Questions.h"
#include "platform/Translations.h"
#include "platform/Twips.h"
#include "templates/foot.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <cmath>

namespace {

// Many short folder names, so there are plenty of slashes at which a path can be shortened.
const QString kDeepFolder = QStringLiteral(
    "/srv/www/customers/acme-industries/websites/2026/summer-campaign/landing-pages/regional/"
    "north-east/archive/older-versions/drafts/second-round/approved");
// The opposite case: one name of 271 characters (12 times 22, and 7 for "end.htm") with no slash
// in it, so the name itself has to be cut.
const QString kLongName = QStringLiteral("/srv/www/") + QStringLiteral("a-very-long-page-name-").repeated(12)
    + QStringLiteral("end.htm");

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear first, because equal steps of an sRGB value are not equal steps of light.
double luminance(const QColor &c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The WCAG contrast ratio. The lighter colour goes on top whichever argument it is, so the order
// does not matter: equal colours give 1, black and white give 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A palette as dark desktops give it: light text on a dark window.
QPalette darkPalette()
{
    // The two colours are the button and the window. Qt works out the rest from them, and for a
    // window as dark as 45 it picks white text.
    return QPalette(QColor(53, 53, 53), QColor(45, 45, 45));
}

// What a caption that reads access keys shows: "&&" is one "&", a lone "&" is dropped.
QString shownCaption(QString title)
{
    // The pairs are parked as a control character before the single signs are removed, otherwise
    // both halves of a pair would go. "Tom && Jerry" ends as "Tom & Jerry", and "&Find" as "Find".
    title.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    title.remove(QLatin1Char('&'));
    return title.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// A style with a wider frame round its line edits than the usual ones, or one that
// pads them when it polishes them.
class WidePaddingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the base style made here.
    explicit WidePaddingStyle(bool atPolish)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_atPolish(atPolish) {}
    // Seven pixels for the frame, and only in the first of the two variants. Other metrics, and
    // the polishing variant as a whole, get Fusion's own values.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_DefaultFrameWidth && !m_atPolish)
            return 7;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // Other widgets give null in the cast and are only passed on to the base. Overriding one
    // polish() hides the base class's other overloads, which the using line below brings back.
    void polish(QWidget *widget) override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && m_atPolish)
            edit->setTextMargins(8, 0, 8, 0);
        QProxyStyle::polish(widget);
    }
    using QProxyStyle::polish;

private:
    bool m_atPolish;
};
} // namespace

// Palette, style, font and language belong to the whole application, so what one test changes can
// reach the next. cleanup() puts the palette back; the tests for the mask box and for larger fonts
// restore their own settings before they check anything.
class TestLook : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup()
    {
        // This also runs after a failed row, so a dark palette does not carry over into the next
        // one.
        QApplication::setPalette(QApplication::style()->standardPalette());
        m_program.reset();
    }
    void longPathsShowTheirEnds_data();
    void longPathsShowTheirEnds();
    void ampersandInANameShowsAsItself_data();
    void ampersandInANameShowsAsItself();
    void scanWindowIsCentredEachTime();
    void tabLeavesTheFindAndReplaceBoxes_data();
    void tabLeavesTheFindAndReplaceBoxes();
    void maskBoxShowsItsMask_data();
    void maskBoxShowsItsMask();
    void textReadsOnEveryPalette_data();
    void textReadsOnEveryPalette();
    void frameCaptionsReadAsDrawnOnADarkDesktop();
    void captionsFitADesktopsLargerFont_data();
    void captionsFitADesktopsLargerFont();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

// An empty start and end mean that the path fits and must be shown whole; otherwise they are the
// parts that have to survive the shortening.
void TestLook::longPathsShowTheirEnds_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("Form3, short path: whole") << "Form3" << "/srv/www/index.htm" << "" << "";
    QTest::newRow("Form3, deep folders") << "Form3" << kDeepFolder + "/special-offer.htm" << "/srv/www/"
                                         << "/special-offer.htm";
    // Here the cut falls inside the file name: its first letters and its extension must both
    // remain.
    QTest::newRow("Form3, name longer than the label") << "Form3" << kLongName << "/srv/www/a-very" << "end.htm";
    QTest::newRow("fileadd, short folder: whole") << "fileadd" << "/srv/www" << "" << "";
    QTest::newRow("fileadd, deep folders") << "fileadd" << kDeepFolder << "/srv/www/" << "/approved";
}

void TestLook::longPathsShowTheirEnds()
{
    QFETCH(QString, window);
    QFETCH(QString, path);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // Both windows are held as plain widgets, so that the checks after the branches are the same
    // for either. The branches only supply the label, the fixed words round the path and the
    // design's size.
    std::unique_ptr<QWidget> shown;
    QLabel *label = nullptr;
    QString before, after;
    QSize designSize;
    if (window == QLatin1String("Form3")) {
        auto *form = new Form3(path, programState().run.heldAnswer);
        shown.reset(form);
        label = form->Label1;
        before = QStringLiteral("Found code in: ");
        designSize = QSize(Twips::px(6600), Twips::px(1560));
    } else {
        auto *dialog = new fileadd(nullptr, programState().scans, programState().run.compareMode);
        shown.reset(dialog);
        dialog->setFolderNote(path);
        label = dialog->Label1;
        before = QStringLiteral("NOTE that all files from this directory, including subdirectories: ");
        after = QStringLiteral(" will be added to the list");
        designSize = QSize(Twips::px(4650), Twips::px(3240 - 450));
    }
    shown->show();
    // A long path must not make the window grow; it is the text that has to give way.
    QCOMPARE(shown->size(), designSize);
    const QString text = label->text();
    // The text, once wrapped to the label's width, must not need more height than the label has.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(text));
    // The height alone does not show a single word that is wider than the label, since such a word
    // cannot be wrapped and runs out at the side. The rectangle's height of 10000 is only there so
    // that it sets no limit.
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                            Qt::TextWordWrap, text);
    QVERIFY2(wrapped.width() <= label->width(), qPrintable(text));
    // However much the label leaves out, the tool tip holds the full path.
    QCOMPARE(label->toolTip(), path);
    if (start.isEmpty()) {
        QCOMPARE(text, before + path + after);
        return;
    }
    QVERIFY2(text.startsWith(before + start), qPrintable(text));
    QVERIFY2(text.endsWith(end + after), qPrintable(text));
    // U+2026 is the ellipsis that stands for the part left out. Without this check, a text that
    // was too long but whole would pass the two above.
    QVERIFY2(text.contains(QChar(0x2026)), qPrintable(text));
}

void TestLook::ampersandInANameShowsAsItself_data()
{
    QTest::addColumn<bool>("fromReplaceList");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownName");
    // The replace list shows full paths, and the temporary folder's path is not known yet, so the
    // test fills in the expected name itself.
    QTest::newRow("replace list entry") << true << "Tom & Jerry.htm" << "";
    QTest::newRow("file list, in capitals") << false << "r&d.htm" << "R&D.HTM";
}

void TestLook::ampersandInANameShowsAsItself()
{
    QFETCH(bool, fromReplaceList);
    QFETCH(QString, name);
    QFETCH(QString, shownName);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(TestSupport::writeAll(path, "<p>x</p>"));
    auto form = TestSupport::makeForm1();
    if (fromReplaceList) {
        form->List1->addItem(path);
        form->List1->setCurrentRow(0);
        // The fetched value is a local copy and can be replaced by the path made in this run.
        shownName = path;
    } else {
        form->Dir1->setPath(dir.path());
        QListWidget *files = form->File1;
        const auto found = files->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // A real click at the middle of the row, sent to the viewport because that is the widget
        // that receives a list's mouse events.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
    }
    // The caption changes once the file has been loaded, which need not be done when the click
    // returns.
    QTRY_VERIFY(form->Frame3->title() != QStringLiteral("Document text:"));
    const QString title = TestSupport::titleInFull(form->Frame3);
    // The title holds "&&" for each "&" of the name, so it is compared as the user sees it.
    QCOMPARE(shownCaption(title), "Document text: (" + shownName + ")");
    // A single "&" left in the title would underline the letter after it and make it an access
    // key: "r&d.htm" would answer to Alt+D. A doubled one gives no mnemonic.
    QVERIFY2(QKeySequence::mnemonic(form->Frame3->title()).isEmpty(), qPrintable(form->Frame3->title()));
}

void TestLook::scanWindowIsCentredEachTime()
{
    QTemporaryDir dir;
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(dir.path());
    QuestionScript script;
    folderScans(*form).addAllFiles();
    Form4 &window = folderScans(*form).scanWindow();
    // The place after the first scan is the reference. The main window is not moved in between, so
    // the second scan has to end at the same point.
    const QPoint centred = window.pos();
    // A window that was never placed could sit at the origin, and comparing it with itself later
    // would prove nothing.
    QVERIFY(centred != QPoint(0, 0));
    // An uneven shift to the left and down, so that keeping either coordinate would be noticed.
    window.move(centred + QPoint(-37, 23)); // the user moved it aside
    folderScans(*form).addAllFiles();
    QCOMPARE(window.pos(), centred);
}

void TestLook::tabLeavesTheFindAndReplaceBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Find") << "Text2";
    QTest::newRow("Replace") << "Text3";
}

void TestLook::tabLeavesTheFindAndReplaceBoxes()
{
    QFETCH(QString, box);
    auto form = TestSupport::makeForm1();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *edit = form->findChild<QPlainTextEdit *>(box);
    edit->setFocus();
    // The focus may arrive only after some events have been handled, so it is waited for.
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    // The box starts empty, so text in it could only be the tab character typed by the key.
    QVERIFY(edit->toPlainText().isEmpty());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Qt delivers Shift+Tab as a key of its own, Key_Backtab, so the way back is tested separately
    // from the way on.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!edit->hasFocus());
    QVERIFY(edit->toPlainText().isEmpty());
}

void TestLook::maskBoxShowsItsMask_data()
{
    QTest::addColumn<int>("padding"); // 0 none, 1 a wide frame, 2 margins set at polish
    QTest::newRow("usual style") << 0;
    QTest::newRow("style with a wide frame") << 1;
    QTest::newRow("style that pads at polish") << 2;
}

void TestLook::maskBoxShowsItsMask()
{
    QFETCH(int, padding);
    // The name is kept and not the pointer, because setStyle() deletes the style that it replaces.
    const QString usualStyle = QApplication::style()->name();
    // The style is set before the form is built, so that the box is laid out and polished under
    // it. The application takes ownership of the new style.
    if (padding)
        QApplication::setStyle(new WidePaddingStyle(padding == 2));
    auto form = TestSupport::makeForm1();
    QLineEdit *mask = form->Text4;
    // The style is asked for the area inside the frame with the same kind of option a line edit
    // uses, so a wide frame shows up in the result as it does on screen.
    QStyleOptionFrame option;
    option.initFrom(mask);
    option.rect = mask->rect();
    option.lineWidth = mask->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, mask);
    const QRect contents = mask->style()->subElementRect(QStyle::SE_LineEditContents, &option, mask);
    // What is left for the text after two pixels a side and the text margins. With contents 60
    // wide and margins of 8 and 8 that is 60 - 4 - 16 = 40.
    const int room = contents.width() - 2 * 2 - mask->textMargins().left() - mask->textMargins().right();
    const int textWidth = mask->fontMetrics().horizontalAdvance(QStringLiteral("*.htm"));
    const QPoint place = mask->pos();
    const int height = mask->height();
    const int textHeight = contents.height() - mask->textMargins().top() - mask->textMargins().bottom();
    const int fontHeight = mask->fontMetrics().height();
    // Everything is measured into locals by now. The form goes before its style does, and the
    // usual style is back before the first check that could return early.
    form.reset();
    if (padding)
        QApplication::setStyle(usualStyle);
    // The box may grow to make room for its text, but its top left corner has to stay where the
    // design put it.
    QCOMPARE(place, QPoint(Twips::px(960), Twips::px(1920)));
    // The text must fit with one pixel to spare.
    QVERIFY2(room >= textWidth + 1, qPrintable(QStringLiteral("%1 < %2").arg(room).arg(textWidth)));
    // The design's height is the least allowed; a style or a font that needs more may make the box
    // taller.
    QVERIFY(height >= Twips::px(315));
    QVERIFY2(textHeight >= fontHeight,
             qPrintable(QString::number(textHeight)));
}

// Each row names a window, the object name of one of its controls and the colour the design gives
// it. Names such as "Label4(0)" are object names as they stand and are looked up unchanged.
void TestLook::textReadsOnEveryPalette_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("design"); // invalid: the usual text colour
    const auto row = [](const char *window, const char *control, QColor design) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(window, control)))
            << QString::fromLatin1(window) << QString::fromLatin1(control) << design;
    };
    row("Form1", "Frame1", QColor(0, 0, 192));
    row("Form1", "Frame3", QColor(0, 0, 192));
    row("Form1", "Label3", QColor());
    row("Form1", "Label4(0)", QColor(0, 0, 255));
    row("Form3", "Label1", QColor(0, 0, 128));
    row("Form3", "Label2", QColor(0, 0, 128));
    row("Form4", "Label1", QColor(0, 0, 128));
    row("foot", "SSFrame1", QColor(0, 0, 192));
    row("Form2", "Label4", QColor());
    row("Form2", "Label5", QColor());
    row("Form2", "Label3", QColor());
    row("Form2", "Label1(0)", QColor(0, 0, 255));
    row("Form2", "Label2", QColor(0, 0, 255));
    row("frmSplash", "lblVersion", QColor());
    row("frmSplash", "lblNotice(0)", QColor());
}

void TestLook::textReadsOnEveryPalette()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QColor, design);
    for (const bool dark : {false, true}) {
        // The palette is in place before the window is built, and each palette gets a window of
        // its own. This also covers colours that are chosen only once, while a window is being
        // made.
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        std::unique_ptr<QWidget> shown;
        if (window == QLatin1String("Form1"))
            shown = std::make_unique<Form1>();
        else if (window == QLatin1String("Form3"))
            shown = std::make_unique<Form3>(QStringLiteral("/srv/www/index.htm"), programState().run.heldAnswer);
        else if (window == QLatin1String("Form4"))
            shown = std::make_unique<Form4>(nullptr, programState().scans);
        else if (window == QLatin1String("foot"))
            shown = std::make_unique<foot>();
        else if (window == QLatin1String("Form2"))
            shown = std::make_unique<Form2>(programState().aboutTicks);
        else
            shown = std::make_unique<frmSplash>(programState().splashTicks);
        shown->show();
        auto *widget = shown->findChild<QWidget *>(control);
        QVERIFY(widget);
        // These are the palette's colours and not drawn pixels. What smoothing does to thin
        // letters is left to frameCaptionsReadAsDrawnOnADarkDesktop().
        const QColor text = widget->palette().color(QPalette::WindowText);
        const QColor background = widget->palette().color(QPalette::Window);
        const QString seen = QStringLiteral("%1 on %2, %3 palette")
                                 .arg(text.name(), background.name(), dark ? "dark" : "light");
        // 4.5 to 1 is the WCAG minimum for text of normal size.
        QVERIFY2(contrast(text, background) >= 4.5, qPrintable(seen));
        // The design's colour is only demanded on the light palette, because it cannot be kept on
        // the dark one: the blue (0, 0, 192) has about 12 to 1 against white, but only about 1.2
        // to 1 against the dark window (45, 45, 45).
        if (!dark && design.isValid())
            QCOMPARE(text, design);
    }
}

// A desktop's dark scheme (qt6ct's "darker"), drawn: the caption's brightest pixel, with
// the smoothing a thin font gets, must still read on the window.
void TestLook::frameCaptionsReadAsDrawnOnADarkDesktop()
{
    // A fixed style, so that the captions are drawn the same way whatever desktop the test runs
    // on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette desktop(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
    desktop.setColor(QPalette::WindowText, Qt::white);
    desktop.setColor(QPalette::Text, Qt::white);
    desktop.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    QApplication::setPalette(desktop);
    // Built after the palette is set, so that it picks its caption colours for the dark window.
    Form1 form;
    form.show();
    for (const char *name : {"Frame1", "Frame3"}) {
        auto *frame = form.findChild<QGroupBox *>(QLatin1String(name));
        QVERIFY(frame);
        const QImage drawn = frame->grab().toImage();
        const QColor window = frame->palette().color(QPalette::Window);
        // 1 is the lowest contrast there is, so a caption that is not drawn at all fails.
        double best = 1;
        // Only the strip at the top that holds the caption is searched, one text line and two
        // pixels, so that light controls further down in the frame cannot pass for it. The second
        // bound keeps the search inside the picture when the frame is lower than that.
        for (int y = 0; y < QFontMetrics(frame->font()).height() + 2 && y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                best = std::max(best, contrast(drawn.pixelColor(x, y), window));
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(best)));
    }
}

void TestLook::captionsFitADesktopsLargerFont_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QLocale>("language");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("About") << "Form2" << english;
    QTest::newRow("Check for Upgrades") << "Form6" << english;
    QTest::newRow("Check for Upgrades, German") << "Form6" << german;
    QTest::newRow("Scan") << "Form4" << english;
    QTest::newRow("templates, German") << "foot" << german;
}

// qt6ct's own font when the user chose none: 12 points, against the design's 8.
void TestLook::captionsFitADesktopsLargerFont()
{
    QFETCH(QString, window);
    QFETCH(QLocale, language);
    // A default-made QLocale copies the current default, so this keeps the language to go back to.
    const QLocale languageBefore;
    // Language and font are both set before the window is built, as they are when the program
    // starts on such a desktop.
    QLocale::setDefault(language);
    Translations::install(QLocale());
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu LGC Sans"), 12));
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("Form2"))
        shown = std::make_unique<Form2>(programState().aboutTicks);
    else if (window == QLatin1String("Form6"))
        shown = std::make_unique<Form6>();
    else if (window == QLatin1String("Form4"))
        shown = std::make_unique<Form4>(nullptr, programState().scans);
    else
        shown = std::make_unique<foot>();
    shown->show();
    // Captions that do not fit are gathered and reported together at the end, once the font and
    // the language have been restored.
    QStringList cut;
    for (const QLabel *label : shown->findChildren<QLabel *>()) {
        // Labels that show a picture or nothing have no text to cut off. Hidden labels are not
        // left out, as they may be shown later.
        if (!label->pixmap().isNull() || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        // The height of 1 << 20 sets no limit, so the result is the room the text really needs.
        // Wrapping is only asked for where the label itself wraps.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 1 << 20), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
            label->text());
        // The width counts for every label, the height only for those that wrap. With room for 200
        // x 26, a wrapped text of three lines of 14 needs 42 in height and is reported.
        if (needed.width() > room.width() || (label->wordWrap() && needed.height() > room.height()))
            cut << QStringLiteral("%1 \"%2\" needs %3x%4 of %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
    }
    for (const QPushButton *button : shown->findChildren<QPushButton *>()) {
        // The access key's "&" takes no room on the button, so "&Close" is measured as "Close".
        // Six pixels are added for the button's edges.
        const int needed = button->fontMetrics().horizontalAdvance(shownCaption(button->text())) + 6;
        if (button->isVisibleTo(shown.get()) && needed > button->width())
            cut << QStringLiteral("%1 \"%2\" needs %3 of %4")
                       .arg(button->objectName(), button->text()).arg(needed).arg(button->width());
    }
    // Font and language apply to the whole application and cleanup() does not reset them, so they
    // go back here, before the check that may return early.
    QApplication::setFont(before);
    QLocale::setDefault(languageBefore);
    Translations::install(QLocale());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
